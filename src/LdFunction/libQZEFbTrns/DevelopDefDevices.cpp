// SPDX-License-Identifier: MIT
// DevelopDef: devices, their blocks and their VCRs into the record's device
// slots. The record's capacities are reported when exceeded; the excess is
// left out and development goes on.
#include <string.h>

#include "DevelopDef.h"
#include "Message.h"
#include "Observer.h"

// Copies the device, block and VCR tables of a HostFileSet into set->fbusData, one slot per
// device. DevelopDevices must run first: it fills slot d from device d and stores deviceCount,
// which DevelopBlocks and DevelopVcrs use as their bound and to pair a slot with its PdTag. Those
// two walk their table once per device and take the rows with that PdTag, so entries keep table
// order. set->step is kept pointing at the row in hand. A full array leads to warnings, error
// reports and observer calls, while the return code stays QZEFB_OK.
static const char kSourceFile[] = QZE_SRC_DEVELOPDEF;

// The record keeps the resource block's type in this short form.
static const char kResourceBlockType[] = "RESOURCE";
static const char kResourceBlockShortType[] = "R_B";

static bool HasRecord(const HostFileSet *set) {
    return set != nullptr && set->fbusData != nullptr;
}

unsigned int DevelopDevices(HostFileSet *set) {
    if (!HasRecord(set)) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    QZEEdtIOMFbusData *record = set->fbusData;
    unsigned int n = 0;
    for (unsigned int i = 0; i < set->deviceCount; ++i) {
        // Set before the capacity check, so the step already names the first device that does not
        // fit when the reports go out.
        set->step.device = &set->devices[i];
        // Checked before the slot address is taken, so no slot past the array is touched. n equals
        // i here, as each device that gets through fills one slot.
        if (n == QZE_FB_MAX_DEVICES) {
            const unsigned int reportsBefore = ObservedReports();
            PutWarning(QZEFB_W_DEVICE_OVER, (unsigned char)QZE_FB_MAX_DEVICES,
                       (unsigned char)(QZE_FB_MAX_DEVICES + 1));
            ReportError(QZE_HERE, QZE_ERR(DEVICE_OVER));
            // Starts at i, the device that found no slot: with a table two devices longer than the
            // record, the last two are passed on one by one, while the warning and the error above
            // come once.
            for (unsigned int left = i; left < set->deviceCount; ++left)
                ObserveRecordDropped(QZEFB_DROP_DEVICE_OVER, QZEFB_RECORD_DEVICE, left, reportsBefore);
            break;
        }
        const HfsDevice *device = &set->devices[i];
        QZEEdtIOMFbusDevice *slot = &record->devices[n];
        slot->deviceNumber = device->deviceNumber;
        CopyRecordText(slot->PdTag, sizeof slot->PdTag, device->PdTag);
        slot->NodeAddress = device->NodeAddress;
        ++n;
    }
    // Also reached after an early end of the loop, and then holds QZE_FB_MAX_DEVICES.
    record->deviceCount = (uint8_t)n;
    return QZEFB_OK;
}

unsigned int DevelopBlocks(HostFileSet *set) {
    if (!HasRecord(set)) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    QZEEdtIOMFbusData *record = set->fbusData;
    // Slot d was filled from device record d.
    for (unsigned int d = 0; d < record->deviceCount && d < set->deviceCount; ++d) {
        QZEEdtIOMFbusDevice *slot = &record->devices[d];
        const char *pdTag = set->devices[d].PdTag;
        // 0 stands for no terminal, as DevelopTerminals counts its terminals from 1.
        BeginDevelopStep(set, 0);
        set->step.device = &set->devices[d];
        unsigned int k = 0;
        bool warned = false;
        // The key is unfolded because the blockPdTags keys are built unfolded; a folded one would
        // miss tags with lower-case letters.
        const HfsKeyFilter filter =
            KeyFilter(set, &HfsLookupKeys::blockPdTags, TextKey(pdTag, false));
        for (unsigned int i = 0; i < set->blockCount; ++i) {
            if (!filter.MayMatch(i)) continue;
            const HfsBlock *block = &set->blocks[i];
            // The filter only rules rows out: a key covers the first 16 characters and is cut to
            // 32 bits, so different tags can share one. The full comparison decides.
            if (strcmp(block->PdTag, pdTag) != 0) continue;
            set->step.block = block;
            if (k == QZE_FB_MAX_BLOCKS) {
                const unsigned int reportsBefore = ObservedReports();
                if (!warned) {
                    PutWarning(QZEFB_W_BLOCK_OVER, block->PdTag, (unsigned char)QZE_FB_MAX_BLOCKS,
                               (unsigned char)(QZE_FB_MAX_BLOCKS + 1));
                    warned = true;
                }
                PutWarning(QZEFB_W_BLOCK_DROPPED, block->BlockTag);
                ReportError(QZE_HERE, QZE_ERR(BLOCK_OVER), block->PdTag, block->BlockTag);
                ObserveRecordDropped(QZEFB_DROP_BLOCK_OVER, QZEFB_RECORD_BLOCK, i, reportsBefore);
                // Goes on instead of leaving the loop, so that each further block of this device
                // is reported by its own tag; only the capacity warning is held to one per device.
                continue;
            }
            QZEEdtIOMFbusFuncBlock *entry = &slot->blocks[k];
            // Numbers start at 1 within each device: the entry at blocks[0] gets 1.
            entry->blockNumber = (uint8_t)(k + 1);
            entry->BlockIndex = block->BlockIndex;
            CopyRecordText(entry->BlockTag, sizeof entry->BlockTag, block->BlockTag);
            const char *type = strcmp(block->BlockType, kResourceBlockType) == 0
                                   ? kResourceBlockShortType
                                   : block->BlockType;
            CopyRecordText(entry->BlockType, sizeof entry->BlockType, type);
            ++k;
        }
        slot->blockCount = (uint8_t)k;
    }
    return QZEFB_OK;
}

// Usage texts without a dot that name a kind; any other such text is kind 0.
static const struct {
    const char *usage;
    uint8_t kind;
} kVcrUsageKinds[] = {
    {"FM", QZE_FB_VCR_FM},
    {"ALERT_ACK", QZE_FB_VCR_ALERT_ACK},
    {"ALERT_RECIEVE", 0},
    {"ON_DEMAND", QZE_FB_VCR_ON_DEMAND},
    {"TREND", 0},
    {"FREE", 0},
};

// A usage text with a dot names a publisher or a subscriber by its part from
// the first underscore behind the dot.
static const char kPublisherSuffix[] = "_PUB";
static const char kSubscriberSuffix[] = "_SUB";

// Kind 0 is a normal result with QZEFB_OK; only null arguments fail. "A_B.C_PUB" gives a
// publisher, since the search for the underscore starts at the dot and finds "_PUB". "A.B_C_PUB"
// gives 0, because the text from the first underscore is "_C_PUB", and ".C_PUB" gives 0 because
// nothing precedes the dot.
unsigned int ClassifyVcrUsage(const char *usage, uint8_t *kind) {
    if (usage == nullptr || kind == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    *kind = 0;
    const char *dot = strchr(usage, '.');
    if (dot != nullptr) {
        if (dot == usage) return QZEFB_OK;
        const char *underscore = strchr(dot, '_');
        if (underscore == nullptr) return QZEFB_OK;
        if (strcmp(underscore, kPublisherSuffix) == 0) {
            *kind = QZE_FB_VCR_PUBLISHER;
        } else if (strcmp(underscore, kSubscriberSuffix) == 0) {
            *kind = QZE_FB_VCR_SUBSCRIBER;
        }
        return QZEFB_OK;
    }
    for (const auto &entry : kVcrUsageKinds) {
        if (strcmp(usage, entry.usage) == 0) {
            *kind = entry.kind;
            break;
        }
    }
    return QZEFB_OK;
}

unsigned int DevelopVcrs(HostFileSet *set) {
    if (!HasRecord(set)) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    QZEEdtIOMFbusData *record = set->fbusData;
    for (unsigned int d = 0; d < record->deviceCount && d < set->deviceCount; ++d) {
        QZEEdtIOMFbusDevice *slot = &record->devices[d];
        const char *pdTag = set->devices[d].PdTag;
        BeginDevelopStep(set, 0);
        set->step.device = &set->devices[d];
        unsigned int m = 0;
        const HfsKeyFilter filter =
            KeyFilter(set, &HfsLookupKeys::vcrUsagePdTags, TextKey(pdTag, false));
        for (unsigned int i = 0; i < set->vcrUsageCount; ++i) {
            if (!filter.MayMatch(i)) continue;
            const HfsVcrUsage *usage = &set->vcrUsages[i];
            if (strcmp(usage->PdTag, pdTag) != 0) continue;
            set->step.vcrUsage = usage;
            uint8_t kind = 0;
            unsigned int code = ClassifyVcrUsage(usage->VcrUsage, &kind);
            if (code != QZEFB_OK) return code;
            // Skipped ahead of the capacity test, so such a usage neither takes an entry nor
            // counts as excess.
            if (kind == 0) continue;  // not a VCR the I/O module uses
            if (m == QZE_FB_MAX_VCRS) {
                const unsigned int reportsBefore = ObservedReports();
                PutWarning(QZEFB_W_VCR_OVER, usage->PdTag, (unsigned char)QZE_FB_MAX_VCRS,
                           (unsigned char)(QZE_FB_MAX_VCRS + 1));
                ReportError(QZE_HERE, QZE_ERR(VCR_OVER), usage->PdTag);
                ObserveVcrUsagesDropped(set, i, reportsBefore);
                // Unlike the block pass, this one stops at the first usage that does not fit and
                // hands its index to the observer once; vcrCount is still stored below.
                break;
            }
            slot->vcrs[m].vcrNumber = usage->sectionNumber;
            slot->vcrs[m].vcrKind = kind;
            ++m;
        }
        slot->vcrCount = (uint8_t)m;
    }
    return QZEFB_OK;
}
