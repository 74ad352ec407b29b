/* SPDX-License-Identifier: MIT */
// What changes from one side of fbtrns diff to the other, item by item, each
// item known by its identity rather than its place: a terminal by its
// number, a device by its PdTag, a block by its BlockTag within its device, a
// VCR by its number within its device, a fault by its names and texts.
#ifndef FBTRNS_DIFFCHANGES_H
#define FBTRNS_DIFFCHANGES_H

#include <string>
#include <vector>

#include "DiffSide.h"

// The kinds of item, in the order the changes are told, with their names.
#define DIFF_KINDS(X)           \
    X(RESULT, "result")         \
    X(TERMINAL, "terminal")     \
    X(DEVICE, "device")         \
    X(BLOCK, "block")           \
    X(VCR, "vcr")               \
    X(REPORT, "report")

#define DIFF_KIND_ENUM_(name, text) DIFF_##name,
enum DiffKind { DIFF_KINDS(DIFF_KIND_ENUM_) };
#undef DIFF_KIND_ENUM_

enum DiffChangeKind { DIFF_ADDED, DIFF_REMOVED, DIFF_CHANGED };

// "terminal" ...; "added", "removed", "changed".
const char *DiffKindName(DiffKind kind);
const char *DiffChangeName(DiffChangeKind change);

struct DiffChange {
    DiffKind kind;
    DiffChangeKind change;
    Json identity = Json::object();   // {"terminal": 3}, {"PdTag", "BlockTag"}, {"name", "texts"} ...
    std::string field;                // of a changed item, as read --json names it: "readAccess.offset"
    Json oldValue, newValue;          // the field's values; an added or removed item whole;
                                      // a fault's reports, the error last
    const Json *oldItem = nullptr;    // the item on each side, where it is (not a fault's)
    const Json *newItem = nullptr;
    const Json *device = nullptr;     // a block's or VCR's device, the newer side's where it is
};

// The changes from old to new: the result, terminals by number, each device
// with its blocks and VCRs in the newer side's order (removed ones behind),
// then the faults gone and the faults new.
std::vector<DiffChange> DiffSides(const DiffSide &oldSide, const DiffSide &newSide);

#endif
