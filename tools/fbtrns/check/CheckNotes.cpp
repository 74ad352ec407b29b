// SPDX-License-Identifier: MIT
#include "CheckNotes.h"

#include <stddef.h>

#include <string>
#include <vector>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "CheckReports.h"
#include "Names.h"
#include "StructHas.h"
#include "WrittenNames.h"

namespace {

// Each host file's section, and what its empty table leaves the record
// without, as the record shows it (or nothing to say).
struct TableFacts {
    int file;
    const char *section;
    bool (*recordHasNone)(const QZEEdtIOMFbusData &record);
    const char *without;
};

unsigned int DeviceSlots(const QZEEdtIOMFbusData &r) {
    return r.deviceCount < QZE_FB_MAX_DEVICE_SLOTS ? r.deviceCount : QZE_FB_MAX_DEVICE_SLOTS;
}
bool NoDevices(const QZEEdtIOMFbusData &r) { return r.deviceCount == 0; }
bool NoBlocks(const QZEEdtIOMFbusData &r) {
    for (unsigned int d = 0; d < DeviceSlots(r); ++d)
        if (r.devices[d].blockCount != 0) return false;
    return DeviceSlots(r) != 0;
}
bool NoVcrs(const QZEEdtIOMFbusData &r) {
    for (unsigned int d = 0; d < DeviceSlots(r); ++d)
        if (r.devices[d].vcrCount != 0) return false;
    return DeviceSlots(r) != 0;
}

const TableFacts kTables[] = {
    {QZEFB_FILE_DEVICE, "[Device n]", NoDevices, "the record has no devices"},
    {QZEFB_FILE_BLKINFO, "[Block n]", NoBlocks, "no device of the record has a block"},
    {QZEFB_FILE_BLKPARAM, "[Parameter n]", nullptr, nullptr},
    {QZEFB_FILE_TERMINAL, "[Terminal n]", nullptr, nullptr},
    {QZEFB_FILE_VCRUSAGE, "[VCR Usage n]", NoVcrs, "no device of the record has a VCR"},
    {QZEFB_FILE_VIEW, "[View n]", nullptr, nullptr},
};

std::string_view View(const char *text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Views name their block and device in any case; the other tables hold tags
// upper-cased already.
std::string Upper(const char *text) { return UpperTag(Str(text)); }

Diagnostic Note(const char *rule, const SourcePlace &at, const std::string &message) {
    Diagnostic d;
    d.kind = DIAGNOSTIC_NOTE;
    d.name = rule;
    d.at = at;
    d.message = message;
    return d;
}

// "block FI-101 names the device FT-101, which is not among the devices
// read", with the section left out that gave the tag; a run of them naming
// one tag is told by the first in the text. The tag as compared finds and
// folds them, as written tells it.
Diagnostic Unknown(const char *rule, const SourcePlace &at, const std::string &who, const char *kind,
                   const std::string &tag, const std::string &written, const DropCauses &drops,
                   const char *names = " names the ") {
    Diagnostic d = Note(rule, at, who + names + kind + " " + written + ", which is not among the " +
                                      kind + "s read");
    d.foldKey = std::string(rule) + " " + tag;
    d.foldRest = std::string("records name the ") + kind + " " + written;
    const LeftOutRecord *left =
        drops.ByTag(std::string(kind) == "block" ? QZEFB_RECORD_BLOCK : QZEFB_RECORD_DEVICE, tag);
    if (left != nullptr) d.related.push_back({left->at, DropCauses::CauseMessage(*left), RELATED_CAUSE});
    return d;
}

SourcePlace RowPlace(const CheckPlaces &places, const QZEFbLocation &at) {
    return HostPlace(places, at, nullptr, 0);
}

// The first row of each tag; a later row with the same tag gets a note,
// with what the library tells of the two (detail, or nothing), the tag as
// that row writes it.
template <typename Row>
void NoteRepeatedTags(const Row *rows, unsigned int count, const char *Row::*tag,
                      const std::function<std::string(unsigned int row)> &written,
                      const char *rule, const char *what, const CheckPlaces &places,
                      const std::function<std::string(unsigned int first, unsigned int row)> &detail,
                      const std::function<void(const Diagnostic &)> &emit) {
    std::unordered_map<std::string_view, unsigned int> first;
    for (unsigned int i = 0; i < count; ++i) {
        const char *text = rows[i].*tag;
        if (text == nullptr || *text == '\0') continue;
        auto seen = first.emplace(std::string_view(text), i);
        if (seen.second) continue;
        Diagnostic d = Note(rule, RowPlace(places, rows[i].at),
                            std::string(what) + " " + written(i) + " is repeated" + detail(seen.first->second, i));
        d.related.push_back({RowPlace(places, rows[seen.first->second].at), "the first one is here", RELATED_FIRST});
        d.foldKey = std::string(rule) + " " + text;
        d.foldRest = std::string("repeat ") + what + " " + written(i);
        emit(d);
    }
}

// The tables' facts of development, where the library's view has them.
bool HasDevelopmentFacts(const QZEFbTables &t) {
    return FBTRNS_HAS(t, wired);
}

// The wired terminals that development took up without a host terminal and
// gave an access method: "1, 2 and 4", or "".
std::string DevelopedWithoutHostTerminal(const QZEFbTables &t, const QZEEdtIOMFbusData &record) {
    if (!HasDevelopmentFacts(t) || t.wired == nullptr) return "";
    std::vector<unsigned int> terminals;
    for (unsigned int i = 0; i < t.wiredCount; ++i) {
        const QZEFbWiredTerminal &w = t.wired[i];
        if (w.hostTerminal == QZEFB_NO_ROW && w.terminal >= 1 && w.terminal <= QZE_FB_TERMINALS &&
            record.terminals[w.terminal - 1].accessMethod != 0)
            terminals.push_back(w.terminal);
    }
    std::string list;
    for (size_t i = 0; i < terminals.size(); ++i)
        list += (i == 0 ? "" : i + 1 == terminals.size() ? " and " : ", ") + std::to_string(terminals[i]);
    return list;
}

bool HasParamTags(const QZEFbTables &t) {
    return FBTRNS_HAS(t, blockParamTags) && t.blockParamTags != nullptr;
}

// The terminals that development found no view for while a view of their
// block whose parameter list was left out held their parameter, and that the
// record reads or writes through the parameter's own object.
bool HasEmptiedViews(const QZEFbTables &t) {
    return FBTRNS_HAS(t, emptiedViews) && t.emptiedViews != nullptr;
}

bool ObjectAccess(const QZEEdtIOMFbusAccess &a) { return !AccessUnused(a) && a.indexKind == QZE_FB_INDEX_PARAMETER; }

void NoteViewsPlanned(const QZEFbTables &t, const QZEEdtIOMFbusData &record, const CheckPlaces &places,
                      const std::function<void(const Diagnostic &)> &emit) {
    if (!HasDevelopmentFacts(t) || t.wired == nullptr || !HasEmptiedViews(t)) return;
    for (unsigned int i = 0; i < t.wiredCount; ++i) {
        const QZEFbWiredTerminal &w = t.wired[i];
        const unsigned int view = t.emptiedViews[i];
        const WiringRow *row = RowOfTerminal(places, w.terminal);
        if (view == QZEFB_NO_ROW || view >= t.viewCount || row == nullptr || w.terminal < 1 ||
            w.terminal > QZE_FB_TERMINALS)
            continue;
        const QZEEdtIOMFbusTerminal &entry = record.terminals[w.terminal - 1];
        std::string access;
        for (const QZEEdtIOMFbusAccess *a : {&entry.readAccess, &entry.writeAccess})
            if (ObjectAccess(*a)) access += (access.empty() ? "" : ", ") + AccessText(*a);
        if (access.empty()) continue;
        const QZEFbViewRow &v = t.views[view];
        Diagnostic d = Note("VIEW_ACCESS_LOST", WiringPlace(*row, WIRING_PARAMETER),
                            "terminal " + std::to_string(w.terminal) +
                                " has object access where view access was planned: view " +
                                std::to_string(v.sectionNumber) + " held its parameter " + row->parameter +
                                ", but the view's parameter list was left out; in the record it has " + access);
        d.related.push_back({RowPlace(places, v.at), RecordMessage({QZEFB_RECORD_VIEW, view, v.at}, &t),
                             RELATED_CAUSE});
        emit(d);
    }
}

// A terminal developed on a block past its device's slots: the library
// finds the block in its table, but no device of the record holds it.
void NoteBlocksLeftOut(const QZEFbTables &t, const QZEEdtIOMFbusData &record, const CheckPlaces &places,
                       const DropCauses &drops, const std::function<void(const Diagnostic &)> &emit) {
    if (!HasDevelopmentFacts(t) || t.wired == nullptr) return;
    for (unsigned int i = 0; i < t.wiredCount; ++i) {
        const QZEFbWiredTerminal &w = t.wired[i];
        const LeftOutRecord *left = w.block != QZEFB_NO_ROW ? drops.ByRow(QZEFB_RECORD_BLOCK, w.block) : nullptr;
        const WiringRow *row = RowOfTerminal(places, w.terminal);
        if (left == nullptr || row == nullptr || w.terminal < 1 || w.terminal > QZE_FB_TERMINALS ||
            record.terminals[w.terminal - 1].accessMethod == 0)
            continue;
        Diagnostic d = Note("BLOCK_NOT_IN_RECORD", WiringPlace(*row, WIRING_BLOCK_TAG),
                            "terminal " + std::to_string(w.terminal) + " is developed on block " + row->blockTag +
                                ", which no device of the record holds");
        d.related.push_back({left->at, DropCauses::CauseMessage(*left), RELATED_CAUSE});
        emit(d);
    }
}

}  // namespace

void AddTableNotes(const QZEFbTables &t, const QZEEdtIOMFbusData &record, const CheckPlaces &places,
                   bool viewFileOpened, const DropCauses &drops,
                   const std::function<void(const Diagnostic &)> &emit) {
    const unsigned int counts[] = {t.deviceCount,   t.blockCount,    t.blockParamCount,
                                   t.terminalCount, t.vcrUsageCount, t.viewCount};
    for (size_t i = 0; i < sizeof kTables / sizeof kTables[0]; ++i) {
        const TableFacts &facts = kTables[i];
        if (counts[i] != 0 || (facts.file == QZEFB_FILE_VIEW && !viewFileOpened)) continue;
        SourcePlace at;
        at.file = HostFilePath(places, facts.file);
        std::string message = std::string("no ") + facts.section + " section was read";
        if (facts.recordHasNone != nullptr && facts.recordHasNone(record)) message += std::string("; ") + facts.without;
        std::string developed = facts.file == QZEFB_FILE_TERMINAL ? DevelopedWithoutHostTerminal(t, record) : "";
        if (!developed.empty())
            message += "; development took up terminal" + std::string(developed.find(' ') == std::string::npos ? " " : "s ") +
                       developed + " without one, for access on demand";
        emit(Note("EMPTY_TABLE", at, message));
    }

    // As the library's view says: device rows fill the record's slots one
    // each whatever their tags, each slot taking every block and VCR usage
    // of the tag, and a lookup by tag finds the first row.
    const bool slots = HasDevelopmentFacts(t) && t.deviceSlots != nullptr;
    NoteRepeatedTags(t.devices, t.deviceCount, &QZEFbDeviceRow::PdTag,
                     [&t](unsigned int row) { return WrittenPdTag(t, QZEFB_RECORD_DEVICE, row); },
                     "REPEATED_PDTAG", "PdTag", places,
                     [&t, slots](unsigned int first, unsigned int row) {
                         if (!slots || t.deviceSlots[first] == 0 || t.deviceSlots[row] == 0) return std::string();
                         return "; device slots " + std::to_string(t.deviceSlots[first]) + " and " +
                                std::to_string(t.deviceSlots[row]) +
                                " of the record both have it, each with every block and VCR usage "
                                "of the tag, and a lookup by the tag finds the first";
                     },
                     emit);
    NoteRepeatedTags(t.blocks, t.blockCount, &QZEFbBlockRow::BlockTag,
                     [&t](unsigned int row) { return WrittenBlockTag(t, QZEFB_RECORD_BLOCK, row); },
                     "REPEATED_BLOCKTAG", "BlockTag", places,
                     [slots](unsigned int, unsigned int) {
                         return slots ? std::string("; a lookup by the tag (a terminal's block, a view's "
                                                    "block) finds the first")
                                      : std::string();
                     },
                     emit);

    NoteViewsPlanned(t, record, places, emit);
    NoteBlocksLeftOut(t, record, places, drops, emit);

    std::unordered_set<std::string_view> devices, blocks;
    for (unsigned int i = 0; i < t.deviceCount; ++i) devices.insert(View(t.devices[i].PdTag));
    for (unsigned int i = 0; i < t.blockCount; ++i) blocks.insert(View(t.blocks[i].BlockTag));

    for (unsigned int i = 0; i < t.blockCount; ++i) {
        const QZEFbBlockRow &b = t.blocks[i];
        if (devices.count(View(b.PdTag)) == 0)
            emit(Unknown("UNKNOWN_DEVICE", RowPlace(places, b.at), "block " + WrittenBlockTag(t, QZEFB_RECORD_BLOCK, i),
                         "device", Str(b.PdTag), WrittenPdTag(t, QZEFB_RECORD_BLOCK, i), drops));
    }
    // The tag each parameter's section gave, where the library tells it.
    const char *const *paramTags = HasParamTags(t) ? t.blockParamTags : nullptr;
    auto sameTag = [paramTags](unsigned int a, unsigned int b) {
        return paramTags == nullptr || View(paramTags[a]) == View(paramTags[b]);
    };
    for (unsigned int i = 0; i < t.blockParamCount; ++i) {
        if (t.blockParams[i].block != QZEFB_NO_ROW) continue;
        // One note for a run of parameters that name one block, or belong to
        // no block where their tags are not told.
        unsigned int end = i;
        while (end < t.blockParamCount && t.blockParams[end].block == QZEFB_NO_ROW && sameTag(i, end)) ++end;
        std::string who = "parameter " + WrittenParameterName(t, QZEFB_RECORD_BLOCK_PARAM, i);
        if (end - i > 1) who += " and the " + std::to_string(end - i - 1) + " after it";
        const SourcePlace at = RowPlace(places, t.blockParams[i].at);
        if (paramTags != nullptr)
            emit(Unknown("UNKNOWN_BLOCK", at, who, "block", Str(paramTags[i]),
                         WrittenBlockTag(t, QZEFB_RECORD_BLOCK_PARAM, i), drops,
                         end - i > 1 ? " name the " : " names the "));
        else
            emit(Note("UNKNOWN_BLOCK", at,
                      who + (end - i > 1 ? " belong" : " belongs") + " to no block among the blocks read"));
        i = end - 1;
    }
    for (unsigned int i = 0; i < t.vcrUsageCount; ++i) {
        const QZEFbVcrUsageRow &v = t.vcrUsages[i];
        if (devices.count(View(v.PdTag)) == 0)
            emit(Unknown("UNKNOWN_DEVICE", RowPlace(places, v.at),
                         "VCR usage " + std::to_string(v.sectionNumber), "device", Str(v.PdTag),
                         WrittenPdTag(t, QZEFB_RECORD_VCR_USAGE, i), drops));
    }
    for (unsigned int i = 0; i < t.viewCount; ++i) {
        const QZEFbViewRow &v = t.views[i];
        std::string view = "view " + std::to_string(v.sectionNumber);
        if (!Str(v.BlockTag).empty() && blocks.count(Upper(v.BlockTag)) == 0)
            emit(Unknown("UNKNOWN_BLOCK", RowPlace(places, v.at), view, "block", Upper(v.BlockTag), Str(v.BlockTag),
                         drops));
        if (!Str(v.PdTag).empty() && devices.count(Upper(v.PdTag)) == 0)
            emit(Unknown("UNKNOWN_DEVICE", RowPlace(places, v.at), view, "device", Upper(v.PdTag), Str(v.PdTag),
                         drops));
    }
}
