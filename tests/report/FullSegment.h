/* SPDX-License-Identifier: MIT */
// A full segment for the report's tests: 31 devices of 34 blocks each, every
// device with its VCRs, and 32 terminals wired so that every access method
// is met on devices all over the segment.
#ifndef QZEFB_TEST_FULLSEGMENT_H
#define QZEFB_TEST_FULLSEGMENT_H

#include <string>
#include <vector>

#include "HostFileFixture.h"

// A route that the record must show: terminal, access method, device, block.
struct ExpectedRoute {
    unsigned int terminal;
    int accessMethod;
    std::string device;
    std::string block;
};

struct FullSegment {
    std::vector<std::string> terminals;   // --terminal N,TAG,PARAM,DIR arguments
    std::vector<ExpectedRoute> routes;
};

// Writes the six host files into the folder.
FullSegment WriteFullSegment(const ProjectFolder &folder);

#endif
