/* SPDX-License-Identifier: MIT */
// fbtrns check's text: a diagnostic per report in the form compilers use,
//   Hfs/Device.hfs:13:1: error: [Device 3] has no NodeAddress; ... [READ_FILE 0x20000108, detail DEVICE_ADDRESS]
//      13 | [Device 3]
//         | ^~~~~~~~~~
// then a note line at each related place, with its line where it is known,
// the knock-on faults folded under their cause, and each folder's summary.
#ifndef FBTRNS_DIAGNOSTICTEXT_H
#define FBTRNS_DIAGNOSTICTEXT_H

#include <memory>
#include <ostream>

#include "Diagnostic.h"

struct TextOptions {
    bool colour = false;               // ANSI colours, as compilers use them on a terminal
    unsigned long maxDiagnostics = 0;  // at most so many written (folded ones not counted); 0 all
};

std::unique_ptr<DiagnosticWriter> MakeTextWriter(std::ostream &out,
                                                 const TextOptions &options = TextOptions());

// "path:line:column: " as far as the place is known; "" for no place.
std::string PlacePrefix(const SourcePlace &place);

// A source line as the text shows it: escaped (Escape.h), and a line wider
// than kShownLineWidth cut to a window around the column, "..." where cut;
// caret is its line of '^' under the column and '~' to the end column.
void ShownSourceLine(const SourcePlace &at, std::string *line, std::string *caret);

const size_t kShownLineWidth = 120;

#endif
