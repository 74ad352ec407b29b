/* SPDX-License-Identifier: MIT */
// What the bundled examples' records say a report must draw: the route of
// each developed terminal and the terminals left without access
// (examples/README.md tells why).
#ifndef QZEFB_TEST_EXAMPLEROUTES_H
#define QZEFB_TEST_EXAMPLEROUTES_H

#include <string>
#include <vector>

#include "FullSegment.h"

struct ExampleRoutes {
    std::string name;                  // the folder in examples/
    std::vector<ExpectedRoute> routes;
    std::vector<unsigned int> apart;
    unsigned int reports;
    std::vector<std::string> leftOut;  // the devices the drawing shows as left out
};

const std::vector<ExampleRoutes> &BundledExamples();

#endif
