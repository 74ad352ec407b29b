// SPDX-License-Identifier: MIT
// The readers keep scratch indexes (where sections begin, block tags, view
// parameter headers) in memory of the C library, outside the engineering
// allocator and its fault seam; when that memory cannot be had they fall
// back to seeking. This program stands in for calloc and realloc to fail the
// n-th such request of a call, for every n, and for all of them at once: the
// call must end as it does with memory, to the byte and the report.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "CallChecks.h"
#include "HeapFailureSeam.h"
#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "ReliabilitySupport.h"

namespace {

struct ScratchRun {
    CallOutcome outcome;
    std::vector<std::string> journal;
    unsigned long requests;
};

ScratchRun Call(const HostFileSetCase &set, unsigned long failAt) {
    QZEEnvReset();
    HeapFailureArm(failAt);
    ScratchRun run;
    run.outcome = CheckedCall(set.folder, set.wiring, 1, /*keepEnvironment=*/true);
    run.requests = HeapFailureDisarm();
    run.journal = Journal();
    return run;
}

// A set of more sections than the first room of each index: 300 block
// parameters, 150 terminals and 100 views with their parameters.
void WriteManySections(const ProjectFolder &project) {
    project.WriteMinimalSet();
    std::string blkparam, terminal, view;
    for (int i = 1; i <= 300; ++i) {
        blkparam += "[Parameter " + std::to_string(i) + "]\nBlockTag=" + (i % 2 ? "FIC100" : "RS-1") +
                    "\nParameterName=P_" + std::to_string(i) + "\nParameterIndex=" + std::to_string(i) + "\n";
    }
    for (int i = 1; i <= 150; ++i) {
        terminal += "[Terminal " + std::to_string(i) + "]\nBlockTag=FIC100\nParameterName=P_" +
                    std::to_string(2 * i - 1) + "\nAccess=" + (i % 2 ? "SUB" : "PUB") +
                    "\nVcrNumber=5\nPairTerminalNumber=" + std::to_string(i % 7) + "\nIndex=" +
                    std::to_string(300 + i) + "\n";
    }
    for (int i = 1; i <= 100; ++i) {
        std::string n = std::to_string(i % 40 + 1);
        view += "[View " + n + "]\nViewType=VIEW" + std::to_string(i % 4 + 1) + "\nBlockType=AI\n";
        view += "[View " + n + " Parameter 1]\nParameterName=P_" + std::to_string(i) + "\nDataSize=" +
                std::to_string(i % 9 + 1) + "\n";
    }
    project.Write("Blkparam.hfs", blkparam);
    project.Write("Terminal.hfs", terminal);
    project.Write("View.hfs", view);
}

TEST(ScratchFailureTest, EveryScratchRequestFailingGivesTheSameCall) {
    HostFileSets sets;
    std::vector<HostFileSetCase> cases = sets.cases();
    ProjectFolder many;
    WriteManySections(many);
    cases.push_back({"many sections", many.path(), cases.back().wiring});

    unsigned long injected = 0;
    for (const HostFileSetCase &set : cases) {
        SCOPED_TRACE(set.name);
        ScratchRun clean = Call(set, 0);
        ASSERT_EQ(clean.outcome.fault, "");
        if (clean.requests == 0) {
            // calloc and realloc are someone else's here (valgrind replaces them).
            GTEST_SKIP() << "the C library's allocator is replaced; no scratch request can fail";
        }
        std::vector<unsigned long> faults = {kHeapFailAll};
        for (unsigned long n = 1; n <= clean.requests; ++n) faults.push_back(n);
        for (unsigned long n : faults) {
            SCOPED_TRACE(n == kHeapFailAll ? std::string("every request")
                                       : "request " + std::to_string(n) + " of " +
                                             std::to_string(clean.requests));
            ScratchRun run = Call(set, n);
            ++injected;
            EXPECT_EQ(run.outcome.fault, "");
            EXPECT_EQ(run.outcome.result, clean.outcome.result);
            EXPECT_EQ(run.journal, clean.journal);
            EXPECT_EQ(memcmp(run.outcome.after.get(), clean.outcome.after.get(), sizeof(GuardedRecord)), 0);
        }
    }
    RecordProperty("scratch_faults_injected", (int)injected);
}

}  // namespace
