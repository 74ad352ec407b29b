/* SPDX-License-Identifier: MIT */
// The report's graph for Graphviz (fbtrns report --format dot): the I/O
// module and each device as a table node, a port per terminal and per
// block, an edge per developed terminal coloured by its access method, and
// the terminals drawn apart with the reports that name them.
#ifndef FBTRNS_DOTWRITER_H
#define FBTRNS_DOTWRITER_H

#include <ostream>

#include "ReportModel.h"

void WriteDot(const SegmentPicture &picture, std::ostream &out);

#endif
