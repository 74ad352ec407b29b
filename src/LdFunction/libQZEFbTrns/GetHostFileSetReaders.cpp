// SPDX-License-Identifier: MIT
// The Device, Blkinfo, Blkparam, Terminal and Vcrusage readers: what each
// file's sections hold and the few rules of its own. The shared reading
// procedure is in GetHostFileSet.cpp.
#include <string.h>

#include "DevelopDef.h"
#include "GetHostFileSetReader.h"
#include "HfsIndexHash.h"
#include "Message.h"

// Binds five kinds of section to the shared reading procedure: for each there is a table of key
// rules and a reader definition that names the count, the way to attach the finished table and the
// hooks the kind needs, and a short entry point hands that definition over. Blkparam does more: it
// first builds a hash index over the blocks already in the set, then hangs each stored parameter
// on the list of the block with its tag. The blocks therefore have to be read before the
// parameters, or the parameters end up in no block's list.
static const char kSourceFile[] = QZE_SRC_GETHOSTFILESET;

// The section number of Terminal and Vcrusage records: its low 8 bits.
static void KeepLowSectionNumber(uint8_t *field, int32_t sectionNumber) {
    *field = (uint8_t)((uint32_t)sectionNumber & 0xFFu);
}

// ---------------------------------------------------------------------------
// Device.hfs

static const HfsKeyRule kDeviceKeys[] = {
    HFS_TEXT(HFS_KEY_PDTAG, record.device.PdTag, 0, HFS_UPPER, QZEFB_W_DEVICE_TAG_LONG),
    HFS_NUMBER(HFS_KEY_NODEADDRESS, record.device.NodeAddress, 1, 1, 255),
    HFS_TEXT(HFS_KEY_DEVICECLASS, record.device.DeviceClass, 2, HFS_AS_WRITTEN, 0),
};

// Hands back the address rather than the value, so that one signature lets the caller both read
// and change the count in the set.
static unsigned int *DeviceCount(HostFileSet *set) { return &set->deviceCount; }
// The table comes untyped so that all kinds share one signature; its elements must have the size
// the definition gives, here sizeof(HfsDevice).
static void AttachDevices(HostFileSet *set, void *table) { set->devices = (HfsDevice *)table; }

// The host's own interface is not a device of the segment.
static bool IsHostInterface(const HfsReading *reading) {
    // The comparison is exact, case included: a stored class of "HostInterface" would not match.
    return strcmp(reading->record.device.DeviceClass, "HOSTINTERFACE") == 0;
}

// The number comes from the position in the table, not from the section's number in the file:
// position 0 becomes device 1, position 4 device 5.
static unsigned int NumberDevice(HfsReading *reading, unsigned int k) {
    reading->set->devices[k].deviceNumber = (uint8_t)(k + 1);
    return QZEFB_OK;
}

// The initialisers go by position. The last three are hooks: one given the section's number, one
// that tests the record read, one given the position of a stored record. A nullptr means the kind
// has no such hook, so a hook must not slide into its neighbour's place.
static const HfsReaderDef kDeviceFile = {
    "Device", HFS_SECTION_DEVICE, sizeof(HfsDevice),
    kDeviceKeys, sizeof kDeviceKeys / sizeof kDeviceKeys[0], QZEFB_D_DEVICE_DEVICETAG, 3,
    false, DeviceCount, AttachDevices, nullptr, IsHostInterface, NumberDevice,
};

unsigned int ReadDeviceFile(HostFileSet *set) { return ReadHostFile(set, &kDeviceFile); }

// ---------------------------------------------------------------------------
// Blkinfo.hfs

static const HfsKeyRule kBlkinfoKeys[] = {
    HFS_TEXT(HFS_KEY_BLOCKTAG, record.block.BlockTag, 0, HFS_UPPER, QZEFB_W_BLOCK_TAG_LONG),
    HFS_TEXT(HFS_KEY_BLOCKTYPE, record.block.BlockType, 1, HFS_REJECT_LONGER, 0),
    HFS_NUMBER(HFS_KEY_BLOCKINDEX, record.block.BlockIndex, 2, 1, 65535),
    HFS_TEXT(HFS_KEY_PDTAG, record.block.PdTag, 3, HFS_UPPER, 0),
    HFS_NUMBER(HFS_KEY_VIEW1INDEX, record.block.View1Index, 4, 1, 65535),
    HFS_NUMBER(HFS_KEY_VIEW2INDEX, record.block.View2Index, 5, 1, 65535),
    HFS_NUMBER(HFS_KEY_VIEW3INDEX, record.block.View3Index, 6, 1, 65535),
    HFS_NUMBER(HFS_KEY_VIEW4INDEX, record.block.View4Index, 7, 1, 65535),
};

static unsigned int *BlockCount(HostFileSet *set) { return &set->blockCount; }
static void AttachBlocks(HostFileSet *set, void *table) { set->blocks = (HfsBlock *)table; }

// No hooks: the blocks' parameter lists are filled later, when the Blkparam file is read.
static const HfsReaderDef kBlkinfoFile = {
    "Blkinfo", HFS_SECTION_BLOCK, sizeof(HfsBlock),
    kBlkinfoKeys, sizeof kBlkinfoKeys / sizeof kBlkinfoKeys[0], QZEFB_D_BLKINFO_BLOCKTAG, 8,
    false, BlockCount, AttachBlocks, nullptr, nullptr, nullptr,
};

unsigned int ReadBlkinfoFile(HostFileSet *set) { return ReadHostFile(set, &kBlkinfoFile); }

// ---------------------------------------------------------------------------
// Blkparam.hfs

static const HfsKeyRule kBlkparamKeys[] = {
    HFS_TEXT(HFS_KEY_PARAMETERNAME, record.blockParam.ParameterName, 0, HFS_SEPARATOR_FREE, 0),
    HFS_NUMBER(HFS_KEY_PARAMETERINDEX, record.blockParam.ParameterIndex, 1, 1, 65535),
    HFS_TEXT(HFS_KEY_BLOCKTAG, blockTag, 2, HFS_UPPER, 0),
};

static unsigned int *BlockParamCount(HostFileSet *set) { return &set->blockParamCount; }
// firstParam and nextParam point into this table, so it has to be attached before the first
// parameter is linked and must not move afterwards.
static void AttachBlockParams(HostFileSet *set, void *table) {
    set->blockParams = (HfsBlockParam *)table;
}

// The blocks by tag, for linking: each tag leads to the first block that has
// it, as FindBlock finds it, and each block to the last parameter of its
// list, so that a parameter whose block comes back is appended at once.
// Built once per reading of the file; O(blocks) memory.
struct BlockIndex {
    // While this is false, LinkStoredParam leaves the index alone and takes the slower
    // LinkBlockParam.
    bool ready;
    // Lets an AND stand for the remainder: with 16 slots the mask is 15, and hash 35 starts at
    // slot 3.
    uint32_t mask;                      // slots - 1, slots a power of two
    HfsScratch<uint32_t> slots;         // block position + 1; 0 free
    // Null until this reading has put a parameter on the block's list.
    HfsScratch<HfsBlockParam *> tails;  // by block position
    // Saves a lookup while consecutive parameters carry the same tag; -1 also when that tag has no
    // block.
    long lastBlock;                     // block of the parameter accepted last, or -1
    HfsIndexCounts counts;
};

static uint32_t HashTag(const char *tag) { return (uint32_t)HfsIndexHash(tag, strlen(tag)); }

static bool BuildBlockIndex(const HostFileSet *set, BlockIndex *index) {
    index->ready = false;
    index->lastBlock = -1;
    // Cleared before the first return, because ReadBlkparamFile adds the counts to the set even
    // when no index was built.
    index->counts = HfsIndexCounts{0, 0};
    if (set == nullptr || set->blockCount == 0 || set->blocks == nullptr) return false;
    // At least twice as many slots as blocks: 20 blocks take 64, since 32 is below 40. At least
    // half the slots stay free, so every probe sequence meets a free slot or its tag and the
    // endless loops below do end.
    size_t slots = 16;
    while (slots < 2 * (size_t)set->blockCount) slots *= 2;
    if (!index->slots.Allocate(slots) || !index->tails.Allocate(set->blockCount)) return false;
    index->mask = (uint32_t)(slots - 1);
    // Going up in table order is what makes the first block with a repeated tag the one that is
    // kept.
    for (unsigned int i = 0; i < set->blockCount; ++i) {
        const char *tag = set->blocks[i].BlockTag;
        ++index->counts.lookups;
        // A taken slot with another tag sends the search to the next one, and the mask wraps it
        // from the last slot to slot 0.
        for (uint32_t slot = HashTag(tag) & index->mask;; slot = (slot + 1) & index->mask) {
            ++index->counts.probes;
            const uint32_t held = index->slots[slot];
            if (held == 0) {
                index->slots[slot] = i + 1;
                break;
            }
            if (strcmp(set->blocks[held - 1].BlockTag, tag) == 0) break;  // the first one stays
        }
    }
    index->ready = true;
    return true;
}

// The position of the first block with the tag, or -1.
static long FindIndexedBlock(const HostFileSet *set, BlockIndex *index, const char *tag) {
    ++index->counts.lookups;
    // Must start and step just as BuildBlockIndex does. Nothing is ever removed from the slots, so
    // the first free one proves that the tag is absent.
    for (uint32_t slot = HashTag(tag) & index->mask;; slot = (slot + 1) & index->mask) {
        ++index->counts.probes;
        const uint32_t held = index->slots[slot];
        if (held == 0) return -1;
        if (strcmp(set->blocks[held - 1].BlockTag, tag) == 0) return (long)held - 1;
    }
}

// LinkBlockParam with the index: the same lists, in constant time. The
// previous tag becomes this one's where they differ.
static unsigned int LinkIndexedParam(HostFileSet *set, BlockIndex *index, const char *blockTag,
                                     char *previousBlockTag, unsigned int k) {
    // The count must already include record k when this is called: k equal to the count is
    // refused.
    if (set->blockParams == nullptr || k >= set->blockParamCount) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HfsBlockParam *param = &set->blockParams[k];
    // Both tags are zero to the end of their room, so their bytes compare as
    // their texts do.
    if (k > 0 && memcmp(blockTag, previousBlockTag, HFS_TAG_SIZE) == 0) {
        // Done even if the tag has no block; the run is then chained together, but no block leads
        // to it.
        set->blockParams[k - 1].nextParam = param;
        // The tail moves along with the run, so that a later return to this block appends behind
        // its newest parameter.
        if (index->lastBlock >= 0) index->tails[(size_t)index->lastBlock] = param;
        return QZEFB_OK;
    }
    // Copied before the lookup, so that a tag without a block is remembered too and its next
    // parameter needs no search. The whole room is copied because the comparison above covers all
    // of it.
    memcpy(previousBlockTag, blockTag, HFS_TAG_SIZE);
    const long position = FindIndexedBlock(set, index, blockTag);
    // Stored even when it is -1; otherwise the next parameter of an unknown tag would move the
    // tail of an earlier block.
    index->lastBlock = position;
    if (position < 0) return QZEFB_OK;  // no such block: kept, in no list
    HfsBlock *block = &set->blocks[position];
    if (block->firstParam == nullptr) {
        block->firstParam = param;
    } else {
        // With tags A, A, B, A the fourth parameter finds the second one here and becomes its
        // successor, without a walk through the list.
        HfsBlockParam *last = index->tails[(size_t)position];
        // The walk is needed at most once a block, as the tail is recorded below.
        if (last == nullptr) {  // a list this reading did not start
            last = block->firstParam;
            while (last->nextParam != nullptr) last = last->nextParam;
        }
        last->nextParam = param;
    }
    index->tails[(size_t)position] = param;
    return QZEFB_OK;
}

static unsigned int LinkStoredParam(HfsReading *reading, unsigned int k) {
    // The context is the index ReadBlkparamFile passes in; it is null when the reading was started
    // without one.
    BlockIndex *index = (BlockIndex *)reading->context;
    char *previous = reading->previousBlockTag;
    if (index != nullptr && index->ready)
        return LinkIndexedParam(reading->set, index, reading->blockTag, previous, k);
    unsigned int code = LinkBlockParam(reading->set, reading->blockTag, previous, k);
    if (code != QZEFB_OK) return code;
    // LinkBlockParam only reads the previous tag, so it is brought up to date here;
    // LinkIndexedParam does this itself.
    memcpy(previous, reading->blockTag, HFS_TAG_SIZE);
    return QZEFB_OK;
}

static const HfsReaderDef kBlkparamFile = {
    "Blkparam", HFS_SECTION_PARAMETER, sizeof(HfsBlockParam),
    kBlkparamKeys, sizeof kBlkparamKeys / sizeof kBlkparamKeys[0], QZEFB_D_BLKPARAM_PARAM, 3,
    false, BlockParamCount, AttachBlockParams, nullptr, nullptr, LinkStoredParam,
};

unsigned int ReadBlkparamFile(HostFileSet *set) {
    // Lives on the stack for this one call, so nothing may keep the pointer after the reading
    // ends.
    BlockIndex index;
    BuildBlockIndex(set, &index);  // without it the lists are linked the long way
    const unsigned int code = ReadHostFileWith(set, &kBlkparamFile, &index);
    if (set != nullptr) HfsAddIndexCounts(&set->indexCounts, index.counts);
    return code;
}

// Links by searching with FindBlock and walking the list from its head. It must build the same
// lists as LinkIndexedParam, so a change to the linking rule belongs in both. The caller keeps the
// previous tag.
unsigned int LinkBlockParam(HostFileSet *set, const char *blockTag, const char *previousBlockTag,
                            unsigned int k) {
    if (set == nullptr || blockTag == nullptr || previousBlockTag == nullptr ||
        set->blockParams == nullptr || k >= set->blockParamCount) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HfsBlockParam *param = &set->blockParams[k];
    // A parameter of the same block as the one before it follows that one.
    if (k > 0 && strcmp(blockTag, previousBlockTag) == 0) {
        set->blockParams[k - 1].nextParam = param;
        return QZEFB_OK;
    }
    HfsBlock *block = nullptr;
    unsigned int code = FindBlock(set, blockTag, &block);
    // Only a bad argument is passed on; with any other code a block still null counts as an
    // unknown tag.
    if (code == QZEFB_E_INV_ARG) return code;
    if (block == nullptr) return QZEFB_OK;  // no such block: kept, in no list
    if (block->firstParam == nullptr) {
        block->firstParam = param;
        return QZEFB_OK;
    }
    HfsBlockParam *last = block->firstParam;
    while (last->nextParam != nullptr) last = last->nextParam;
    last->nextParam = param;
    return QZEFB_OK;
}

// ---------------------------------------------------------------------------
// Terminal.hfs

static const HfsKeyRule kTerminalKeys[] = {
    HFS_TEXT(HFS_KEY_BLOCKTAG, record.terminal.BlockTag, 0, HFS_UPPER, 0),
    HFS_TEXT(HFS_KEY_PARAMETERNAME, record.terminal.ParameterName, 1, HFS_SEPARATOR_FREE, 0),
    HFS_TEXT(HFS_KEY_ACCESS, record.terminal.Access, 2, HFS_AS_WRITTEN, 0),
    HFS_NUMBER(HFS_KEY_VCRNUMBER, record.terminal.VcrNumber, 3, 1, 255),
    HFS_NUMBER(HFS_KEY_PAIRTERMINALNUMBER, record.terminal.PairTerminalNumber, 4, 0, 255),
    HFS_NUMBER(HFS_KEY_INDEX, record.terminal.Index, 5, 1, 65535),
};

static unsigned int *TerminalCount(HostFileSet *set) { return &set->terminalCount; }
static void AttachTerminals(HostFileSet *set, void *table) {
    set->terminals = (HfsTerminal *)table;
}
static void BeginTerminal(HfsReading *reading, int32_t sectionNumber) {
    // Section 258 is kept as 2, for instance.
    KeepLowSectionNumber(&reading->record.terminal.sectionNumber, sectionNumber);
}

static const HfsReaderDef kTerminalFile = {
    "Terminal", HFS_SECTION_TERMINAL, sizeof(HfsTerminal),
    kTerminalKeys, sizeof kTerminalKeys / sizeof kTerminalKeys[0], QZEFB_D_TERMINAL_BLOCKTAG, 6,
    false, TerminalCount, AttachTerminals, BeginTerminal, nullptr, nullptr,
};

unsigned int ReadTerminalFile(HostFileSet *set) { return ReadHostFile(set, &kTerminalFile); }

// ---------------------------------------------------------------------------
// Vcrusage.hfs

static const HfsKeyRule kVcrusageKeys[] = {
    HFS_TEXT(HFS_KEY_PDTAG, record.vcrUsage.PdTag, 0, HFS_UPPER, 0),
    HFS_TEXT(HFS_KEY_VCRUSAGE, record.vcrUsage.VcrUsage, 1, HFS_AS_WRITTEN, 0),
};

static unsigned int *VcrUsageCount(HostFileSet *set) { return &set->vcrUsageCount; }
static void AttachVcrUsages(HostFileSet *set, void *table) {
    set->vcrUsages = (HfsVcrUsage *)table;
}
static void BeginVcrUsage(HfsReading *reading, int32_t sectionNumber) {
    KeepLowSectionNumber(&reading->record.vcrUsage.sectionNumber, sectionNumber);
}

static const HfsReaderDef kVcrusageFile = {
    "Vcrusage", HFS_SECTION_VCR_USAGE, sizeof(HfsVcrUsage),
    kVcrusageKeys, sizeof kVcrusageKeys / sizeof kVcrusageKeys[0], QZEFB_D_VCRUSAGE_DEVICETAG, 2,
    false, VcrUsageCount, AttachVcrUsages, BeginVcrUsage, nullptr, nullptr,
};

unsigned int ReadVcrusageFile(HostFileSet *set) { return ReadHostFile(set, &kVcrusageFile); }

// ---------------------------------------------------------------------------

const HfsReaderDef *ReaderOfSection(HfsSectionKind kind) {
    // The definitions are static: they last as long as the program and are not the caller's to
    // free.
    switch (kind) {
    case HFS_SECTION_DEVICE: return &kDeviceFile;
    case HFS_SECTION_BLOCK: return &kBlkinfoFile;
    case HFS_SECTION_PARAMETER: return &kBlkparamFile;
    case HFS_SECTION_TERMINAL: return &kTerminalFile;
    case HFS_SECTION_VCR_USAGE: return &kVcrusageFile;
    // The View reader knows two more kinds and answers nullptr for the rest, so a caller has to be
    // ready for null.
    default: return ViewReaderOfSection(kind);
    }
}
