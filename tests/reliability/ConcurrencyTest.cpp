// SPDX-License-Identifier: MIT
// Calls on different records run on different threads: eight threads, each
// with its own record, call over the example sets in turn, and every result
// must equal a single-threaded run. The journal is shared by all threads, so
// its totals are compared instead of its lines.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LibQZCCommon.h"
#include "QZEEnvObserve.h"
#include "libqzecommon.h"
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

// A message goes into the message buffer and the journal under one hold of
// the reports' lock: while threads report, a thread resets over and over, and
// once they are done both stores hold the same messages. A reset that came
// between the two halves of a report would leave one of them behind.
TEST(ConcurrencyTest, AResetWaitsForTheReportsInProgress) {
    const int kReports = 4000;  // all threads' together stay below the stores' bound
    QZEEnvReset();
    std::atomic<int> reporting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kReports; ++i)
                QZEEngPutMsgBuf(("WRN:" + std::to_string(t) + ":" + std::to_string(i)).c_str());
            --reporting;
        });
    }
    unsigned long resets = 0;
    while (reporting.load() != 0) {
        QZEEnvReset();
        ++resets;
    }
    for (std::thread &thread : threads) thread.join();

    char line[64];
    std::vector<std::string> messages, journal;
    for (size_t i = 0; i < QZEEnvMsgBufCount(); ++i) {
        QZEEnvMsgBufLine(i, line, sizeof line);
        messages.push_back(std::string("MSG ") + line);
    }
    for (size_t i = 0; i < QZEEnvJournalCount(); ++i) {
        QZEEnvJournalLine(i, line, sizeof line);
        journal.push_back(line);
    }
    std::sort(messages.begin(), messages.end());
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, messages);
    EXPECT_GT(resets, 0u);
}

// A record is written over in place while no log entry holds it: threads
// record error after error while another reads the recorded error, and every
// read is one whole record, its text telling its numbers.
TEST(ConcurrencyTest, TheRecordedErrorIsReadWholeWhileThreadsRecord) {
    const int kErrors = 20000;
    QZEEnvReset();
    std::atomic<int> recording{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 1; i <= kErrors; ++i) {
                const std::string text = std::to_string(t) + ":" + std::to_string(i);
                _QZCSetError((unsigned short)t, "ConcurrencyTest", (unsigned int)i, (unsigned int)i,
                             text.c_str());
            }
            --recording;
        });
    }
    unsigned long reads = 0, torn = 0;
    while (recording.load() != 0) {
        unsigned int module = 0, line = 0, code = 0;
        char text[32];
        if (QZEEnvRecordedError(&module, &line, &code, nullptr, 0, text, sizeof text) == 0) continue;
        ++reads;
        if (line != code || std::to_string(module) + ":" + std::to_string(code) != text) ++torn;
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
    QZEEnvReset();
}

}  // namespace
