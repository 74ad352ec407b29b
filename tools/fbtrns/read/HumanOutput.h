/* SPDX-License-Identifier: MIT */
// The default output: result, devices with their blocks and VCRs, the wired
// terminals, then the library's reports in the order it made them. Aligned
// columns that fit an 80-column terminal for tags and names of usual length.
#ifndef FBTRNS_HUMANOUTPUT_H
#define FBTRNS_HUMANOUTPUT_H

#include <ostream>

#include <string>

#include "Diagnostic.h"
#include "ReadCall.h"

// A report's line in the output, check's sentence and the text the library
// reported ("  error    0x20000108 [Device 3] has no NodeAddress; the device
// is left out [READ_FILE Device Address]  at .../Device.hfs:13:1"): a
// ReportLineForm.
std::string HumanReportLine(const Diagnostic &report);

// The call made with HumanReportLine for its reports.
void WriteHuman(const ReadOutcome &outcome, std::ostream &out);

#endif
