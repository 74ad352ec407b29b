// SPDX-License-Identifier: MIT
// Calls on different records run on different threads: eight threads, each
// with its own record, call over the example sets in turn, and every result
// must equal a single-threaded run. The journal is shared by all threads, so
// its totals are compared instead of its lines.
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "ReliabilitySupport.h"

namespace {

const int kThreads = 8;
const int kCallsPerThread = 300;

struct Reference {
    unsigned int result;
    std::unique_ptr<GuardedRecord> record;
    unsigned long allocations;
    size_t journalLines;
    size_t errorLogEntries;
};

TEST(ConcurrencyTest, EightThreadsMatchASingleThreadedRun) {
    HostFileSets sets;
    const std::vector<HostFileSetCase> &cases = sets.cases();

    std::vector<Reference> references;
    for (size_t i = 0; i < cases.size(); ++i) {
        CallOutcome outcome = CheckedCall(cases[i].folder, cases[i].wiring, (uint32_t)i + 1);
        ASSERT_EQ(outcome.fault, "") << cases[i].name;
        references.push_back({outcome.result, std::move(outcome.after), outcome.allocations,
                              QZEEnvJournalCount(), QZEEnvErrorLogCount()});
    }

    QZEEnvReset();
    std::atomic<int> mismatches{0};
    std::vector<unsigned long> expectedAllocations(kThreads, 0);
    std::vector<size_t> expectedLines(kThreads, 0), expectedLogs(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int call = 0; call < kCallsPerThread; ++call) {
                size_t i = (size_t)(call + t) % cases.size();
                std::unique_ptr<GuardedRecord> record = PreparedRecord(cases[i].wiring, (uint32_t)i + 1);
                unsigned int result = QZEFbReadHostFileSet(cases[i].folder.c_str(), (unsigned)t, &record->record);
                if (result != references[i].result ||
                    memcmp(record.get(), references[i].record.get(), sizeof *record) != 0)
                    ++mismatches;
                expectedAllocations[t] += references[i].allocations;
                expectedLines[t] += references[i].journalLines;
                expectedLogs[t] += references[i].errorLogEntries;
            }
        });
    }
    for (std::thread &thread : threads) thread.join();

    unsigned long allocations = 0;
    size_t lines = 0, logs = 0;
    for (int t = 0; t < kThreads; ++t) {
        allocations += expectedAllocations[t];
        lines += expectedLines[t];
        logs += expectedLogs[t];
    }
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(QZEEnvMallocCalls(), allocations);
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    EXPECT_EQ(QZEEnvJournalCount(), lines);
    EXPECT_EQ(QZEEnvErrorLogCount(), logs);
    RecordProperty("calls", kThreads * kCallsPerThread);
}

}  // namespace
