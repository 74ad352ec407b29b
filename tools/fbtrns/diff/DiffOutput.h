/* SPDX-License-Identifier: MIT */
// fbtrns diff's three forms of one list of changes:
//   text      a summary line, then a line per change, by terminal and by
//             device: "terminal 3 FIC-101.RESET in: read access view
//             1033+6 vcr 3 → view 1033+10 vcr 3"
//   markdown  the two sides and a table per group, for a change request
//   json      {"version", "old", "new", "changes": [{"kind", "change",
//             identity..., "field", "old", "new"}]}, fields and values as
//             fbtrns read --json writes them
#ifndef FBTRNS_DIFFOUTPUT_H
#define FBTRNS_DIFFOUTPUT_H

#include <ostream>
#include <string>
#include <vector>

#include "DiffChanges.h"
#include "DiffSide.h"

#define DIFF_FORMATS(X) \
    X(TEXT, "text")     \
    X(JSON, "json")     \
    X(MARKDOWN, "markdown")

#define DIFF_FORMAT_ENUM_(name, text) DIFF_FORMAT_##name,
enum DiffFormat { DIFF_FORMATS(DIFF_FORMAT_ENUM_) };
#undef DIFF_FORMAT_ENUM_

// The JSON document's format, as read --json has its own.
const int kDiffJsonVersion = 1;

// The format of a --format value; false for none.
bool DiffFormatOf(const std::string &name, DiffFormat *format);

// "3 terminals changed, 1 device added, 2 faults gone, 1 new"; "no change".
std::string DiffSummary(const std::vector<DiffChange> &changes);

void WriteDiff(const DiffSide &oldSide, const DiffSide &newSide,
               const std::vector<DiffChange> &changes, DiffFormat format, std::ostream &out);

#endif
