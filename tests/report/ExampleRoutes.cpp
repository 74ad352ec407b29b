// SPDX-License-Identifier: MIT
#include "ExampleRoutes.h"

// Keeps the expected outcome of each bundled example in one table, built on the first call and
// shared by later callers. Routes stand in terminal order because the tests compare them as
// sequences; a terminal listed as apart, such as 5 in faulty-segment, has no route.
const std::vector<ExampleRoutes> &BundledExamples() {
    static const std::vector<ExampleRoutes> kExamples = {
        {"clean-segment",
         {{1, 1, "FT-101", "FI-101"},
          {2, 4, "TT-102", "TI-102"},
          {3, 6, "FT-101", "FIC-101"},
          {4, 4, "TT-102", "TB-TT102"},   // wired as tb-tt102
          {5, 3, "FT-101", "FIC-101"},
          {6, 2, "FV-101", "FV-101"},
          {7, 5, "FV-101", "FV-101"},
          {8, 7, "FT-101", "FIC-101"},
          {9, 5, "FV-101", "RB-FV101"}},
         {},
         0,
         {"[Device 1]"}},
        {"faulty-segment",
         {{1, 1, "FT-201", "FI-201"},
          {2, 4, "FT-201", "FI-201"},
          {3, 5, "FT-201", "FIC-201"},
          {4, 4, "TT-203-INLET-TEM", "TI-203"}},   // the record holds 16 bytes of its tag
         {5, 6, 7},
         20,
         {"[Device 1]", "[Device 3]", "PT-202"}},
    };
    return kExamples;
}
