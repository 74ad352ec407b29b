// SPDX-License-Identifier: MIT
// What an observation keeps (row places, the line index, paths, the tables
// view) comes from the C library's heap. This program stands in for calloc
// and realloc to fail the n-th request of an observed call, for every n and
// for all at once: the call must end as the entry's does, to the byte, and
// the observer must still be told of every report.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "HeapFailureSeam.h"
#include "HfsGen.h"
#include "HostFileFixture.h"
#include "ObserverSupport.h"
#include "ReliabilitySupport.h"

namespace {

struct ObservedRun {
    CallSeen call;
    size_t reports = 0;
    unsigned long requests = 0;
};

ObservedRun ArmedRun(CallEntry entry, const HostFileSetCase &set, unsigned long failAt) {
    KeepingObserver keeping;
    HeapFailureArm(failAt);
    ObservedRun run;
    run.call = RunCall(entry, set.folder, set.wiring, entry == CALL_OBSERVED ? keeping.get() : nullptr);
    run.requests = HeapFailureDisarm();
    run.reports = keeping.reports.size();
    return run;
}

TEST(HeapFailureTest, EveryRequestFailingLeavesTheCallAsTheEntryMakesIt) {
    HostFileSets sets;
    std::vector<HostFileSetCase> cases = sets.cases();
    ProjectFolder generated(false);
    HfsGenOptions faults;
    faults.faults = true;
    faults.paramsFirst = true;
    std::string error;
    ASSERT_TRUE(HfsGenWrite(HfsGenerate(faults), generated.path(), &error)) << error;
    cases.push_back({"generated with faults", generated.path(), {}});

    for (const HostFileSetCase &set : cases) {
        SCOPED_TRACE(set.name);
        const ObservedRun entry = ArmedRun(CALL_ENTRY, set, 0);
        const ObservedRun clean = ArmedRun(CALL_OBSERVED, set, 0);
        ASSERT_EQ(CallDifference(entry.call, clean.call), "");
        if (clean.requests == 0) GTEST_SKIP() << "the C library's allocator is replaced here";
        EXPECT_GT(clean.requests, entry.requests);  // the observation's own among them
        std::vector<unsigned long> failures = {kHeapFailAll};
        for (unsigned long n = 1; n <= clean.requests; ++n) failures.push_back(n);
        for (unsigned long n : failures) {
            SCOPED_TRACE(n == kHeapFailAll ? std::string("every request") : "request " + std::to_string(n));
            const ObservedRun run = ArmedRun(CALL_OBSERVED, set, n);
            EXPECT_EQ(CallDifference(entry.call, run.call), "");
            EXPECT_EQ(run.reports, clean.reports);
        }
    }
}

}  // namespace
