// The default output: result, devices with their blocks and VCRs, the wired
// terminals, then the library's reports in the order it made them. Aligned
// columns that fit an 80-column terminal for tags and names of usual length.
#ifndef FBTRNS_HUMANOUTPUT_H
#define FBTRNS_HUMANOUTPUT_H

#include <ostream>

#include "ReadCall.h"

void WriteHuman(const ReadOutcome &outcome, std::ostream &out);

#endif
