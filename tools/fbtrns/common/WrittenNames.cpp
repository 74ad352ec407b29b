// SPDX-License-Identifier: MIT
#include "WrittenNames.h"

#include <stddef.h>

#include "Names.h"
#include "StructHas.h"

namespace {

// Finds the BlockTag, PdTag and ParameterName of a table row for display. WrittenNamesOf picks the
// table by record kind, HeldNames lays out the row's own names as one triple, and NamesOfRow
// replaces each with its written form where there is one; Either falls back on null alone, so an
// empty written name stays empty. The pointers in the triple lead into the tables' data and last
// no longer than it does, while the three text functions return strings of their own.
const char *Either(const char *written, const char *held) { return written != nullptr ? written : held; }

// The names a row holds, in the places of its written ones.
QZEFbWrittenNames HeldNames(const QZEFbDeviceRow &r) { return {nullptr, r.PdTag, nullptr}; }
// The places are BlockTag, PdTag, ParameterName, with null for a name this kind of row does not
// give. Swapping two would still compile and show the wrong name.
QZEFbWrittenNames HeldNames(const QZEFbBlockRow &r) { return {r.BlockTag, r.PdTag, nullptr}; }
QZEFbWrittenNames HeldNames(const QZEFbBlockParamRow &r) { return {nullptr, nullptr, r.ParameterName}; }
QZEFbWrittenNames HeldNames(const QZEFbTerminalRow &r) { return {r.BlockTag, nullptr, r.ParameterName}; }
QZEFbWrittenNames HeldNames(const QZEFbVcrUsageRow &r) { return {nullptr, r.PdTag, nullptr}; }
QZEFbWrittenNames HeldNames(const QZEFbViewRow &r) { return {r.BlockTag, r.PdTag, nullptr}; }

// Each name as written where the library tells it (written may be null),
// else as held.
template <typename Row>
QZEFbWrittenNames NamesOfRow(const Row *rows, unsigned int count, const QZEFbWrittenNames *written,
                             unsigned int row) {
    // Covers an absent table and a row number at or past its count, so callers need not check
    // first.
    if (rows == nullptr || row >= count) return {nullptr, nullptr, nullptr};
    const QZEFbWrittenNames held = HeldNames(rows[row]);
    if (written == nullptr) return held;
    // The written names run parallel to the rows: one index serves both, and count bounds both.
    const QZEFbWrittenNames &w = written[row];
    return {Either(w.BlockTag, held.BlockTag), Either(w.PdTag, held.PdTag),
            Either(w.ParameterName, held.ParameterName)};
}

}  // namespace

// A field past the library's size is absent.
#define FBTRNS_WRITTEN_(t, field) (FBTRNS_HAS(t, field) ? (t).field : nullptr)

QZEFbWrittenNames WrittenNamesOf(const QZEFbTables &t, int kind, unsigned int row) {
    switch (kind) {
    case QZEFB_RECORD_DEVICE:
        // A null here, from a library whose struct ends before writtenDevices, makes NamesOfRow
        // return the held names.
        return NamesOfRow(t.devices, t.deviceCount, FBTRNS_WRITTEN_(t, writtenDevices), row);
    case QZEFB_RECORD_BLOCK: return NamesOfRow(t.blocks, t.blockCount, FBTRNS_WRITTEN_(t, writtenBlocks), row);
    case QZEFB_RECORD_BLOCK_PARAM:
        return NamesOfRow(t.blockParams, t.blockParamCount, FBTRNS_WRITTEN_(t, writtenBlockParams), row);
    // Both terminal kinds index the one terminal table.
    case QZEFB_RECORD_HOST_TERMINAL:
    case QZEFB_RECORD_PAIR_TERMINAL:
        return NamesOfRow(t.terminals, t.terminalCount, FBTRNS_WRITTEN_(t, writtenTerminals), row);
    case QZEFB_RECORD_VCR_USAGE:
        return NamesOfRow(t.vcrUsages, t.vcrUsageCount, FBTRNS_WRITTEN_(t, writtenVcrUsages), row);
    case QZEFB_RECORD_VIEW:   // held as written
        return NamesOfRow(t.views, t.viewCount, (const QZEFbWrittenNames *)nullptr, row);
    default: return {nullptr, nullptr, nullptr};
    }
}

#undef FBTRNS_WRITTEN_

std::string WrittenBlockTag(const QZEFbTables &t, int kind, unsigned int row) {
    return Str(WrittenNamesOf(t, kind, row).BlockTag);
}

std::string WrittenPdTag(const QZEFbTables &t, int kind, unsigned int row) {
    return Str(WrittenNamesOf(t, kind, row).PdTag);
}

std::string WrittenParameterName(const QZEFbTables &t, int kind, unsigned int row) {
    return Str(WrittenNamesOf(t, kind, row).ParameterName);
}
