// SPDX-License-Identifier: MIT
#include "CheckNotes.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Names.h"

namespace {

// What an empty table of each host file leaves the record without.
struct TableFacts {
    int file;
    const char *section;
    const char *without;
};

const TableFacts kTables[] = {
    {QZEFB_FILE_DEVICE, "[Device n]", "the record gets no devices"},
    {QZEFB_FILE_BLKINFO, "[Block n]", "the devices get no blocks"},
    {QZEFB_FILE_BLKPARAM, "[Parameter n]", "no terminal can reach a parameter"},
    {QZEFB_FILE_TERMINAL, "[Terminal n]", "no terminal can be developed"},
    {QZEFB_FILE_VCRUSAGE, "[VCR Usage n]", "the devices get no VCRs"},
    {QZEFB_FILE_VIEW, "[View n]", "the blocks have no views"},
};

std::string Str(const char *text) { return text != nullptr ? text : ""; }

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

SourcePlace RowPlace(const CheckPlaces &places, const QZEFbLocation &at) {
    return HostPlace(places, at, nullptr, 0);
}

// The first row of each tag; a later row with the same tag gets a note.
template <typename Row>
void NoteRepeatedTags(const Row *rows, unsigned int count, const char *Row::*tag,
                      const char *rule, const char *what, const CheckPlaces &places,
                      std::vector<Diagnostic> *notes) {
    std::unordered_map<std::string, unsigned int> first;
    for (unsigned int i = 0; i < count; ++i) {
        std::string text = Str(rows[i].*tag);
        if (text.empty()) continue;
        auto seen = first.emplace(text, i);
        if (seen.second) continue;
        Diagnostic d = Note(rule, RowPlace(places, rows[i].at),
                            std::string(what) + " " + text + " is repeated; the first one wins");
        d.related.push_back({RowPlace(places, rows[seen.first->second].at), "the first one is here"});
        notes->push_back(d);
    }
}

}  // namespace

void AddTableNotes(const QZEFbTables &t, const CheckPlaces &places, bool viewFileOpened,
                   std::vector<Diagnostic> *notes) {
    const unsigned int counts[] = {t.deviceCount,   t.blockCount,    t.blockParamCount,
                                   t.terminalCount, t.vcrUsageCount, t.viewCount};
    for (size_t i = 0; i < sizeof kTables / sizeof kTables[0]; ++i) {
        if (counts[i] != 0 || (kTables[i].file == QZEFB_FILE_VIEW && !viewFileOpened)) continue;
        SourcePlace at;
        at.file = HostFilePath(places, kTables[i].file);
        notes->push_back(Note("EMPTY_TABLE", at,
                              std::string("no ") + kTables[i].section + " section was read; " +
                                  kTables[i].without));
    }

    NoteRepeatedTags(t.devices, t.deviceCount, &QZEFbDeviceRow::PdTag, "REPEATED_PDTAG",
                     "PdTag", places, notes);
    NoteRepeatedTags(t.blocks, t.blockCount, &QZEFbBlockRow::BlockTag, "REPEATED_BLOCKTAG",
                     "BlockTag", places, notes);

    std::unordered_set<std::string> devices, blocks;
    for (unsigned int i = 0; i < t.deviceCount; ++i) devices.insert(Str(t.devices[i].PdTag));
    for (unsigned int i = 0; i < t.blockCount; ++i) blocks.insert(Str(t.blocks[i].BlockTag));

    for (unsigned int i = 0; i < t.blockCount; ++i) {
        const QZEFbBlockRow &b = t.blocks[i];
        if (devices.count(Str(b.PdTag)) == 0)
            notes->push_back(Note("UNKNOWN_DEVICE", RowPlace(places, b.at),
                                  "block " + Str(b.BlockTag) + " names the device " + Str(b.PdTag) +
                                      ", which is not among the devices read"));
    }
    for (unsigned int i = 0; i < t.blockParamCount; ++i) {
        if (t.blockParams[i].block != QZEFB_NO_ROW) continue;
        // One note for a run of parameters that belong to no block.
        unsigned int end = i;
        while (end < t.blockParamCount && t.blockParams[end].block == QZEFB_NO_ROW) ++end;
        std::string message = "parameter " + Str(t.blockParams[i].ParameterName);
        if (end - i > 1) message += " and the " + std::to_string(end - i - 1) + " after it";
        message += std::string(end - i > 1 ? " belong" : " belongs") +
                   " to no block among the blocks read";
        notes->push_back(Note("UNKNOWN_BLOCK", RowPlace(places, t.blockParams[i].at), message));
        i = end - 1;
    }
    for (unsigned int i = 0; i < t.vcrUsageCount; ++i) {
        const QZEFbVcrUsageRow &v = t.vcrUsages[i];
        if (devices.count(Str(v.PdTag)) == 0)
            notes->push_back(Note("UNKNOWN_DEVICE", RowPlace(places, v.at),
                                  "VCR usage " + std::to_string(v.sectionNumber) + " names the device " +
                                      Str(v.PdTag) + ", which is not among the devices read"));
    }
    for (unsigned int i = 0; i < t.viewCount; ++i) {
        const QZEFbViewRow &v = t.views[i];
        std::string view = "view " + std::to_string(v.sectionNumber);
        if (!Str(v.BlockTag).empty() && blocks.count(Upper(v.BlockTag)) == 0)
            notes->push_back(Note("UNKNOWN_BLOCK", RowPlace(places, v.at),
                                  view + " names the block " + Str(v.BlockTag) +
                                      ", which is not among the blocks read"));
        if (!Str(v.PdTag).empty() && devices.count(Upper(v.PdTag)) == 0)
            notes->push_back(Note("UNKNOWN_DEVICE", RowPlace(places, v.at),
                                  view + " names the device " + Str(v.PdTag) +
                                      ", which is not among the devices read"));
    }
}
