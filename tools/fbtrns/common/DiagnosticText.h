/* SPDX-License-Identifier: MIT */
// fbtrns check's text: a diagnostic per report in the form compilers use,
//   Hfs/Device.hfs:13:1: error: [Device 3] has no NodeAddress; ... [READ_FILE 0x20000108, detail DEVICE_ADDRESS]
//      13 | [Device 3]
//         | ^
// then a note line at each related place, and each folder's summary line.
#ifndef FBTRNS_DIAGNOSTICTEXT_H
#define FBTRNS_DIAGNOSTICTEXT_H

#include <memory>
#include <ostream>

#include "Diagnostic.h"

std::unique_ptr<DiagnosticWriter> MakeTextWriter(std::ostream &out);

// "path:line:column: " as far as the place is known; "" for no place.
std::string PlacePrefix(const SourcePlace &place);

#endif
