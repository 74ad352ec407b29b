// SPDX-License-Identifier: MIT
// Engineering memory: the counters, the injected failure from the API and from
// the environment variable, and the services under concurrent use.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Journal.h"
#include "LibQZCCommon.h"
#include "QZEEnvObserve.h"
#include "libqzecommon.h"

namespace {

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
    void TearDown() override { QZEEnvReset(); }
};

TEST_F(MemoryTest, CountersFollowCallsAndLiveBlocks) {
    void *a = QZEEngMalloc(16, "t", 1);
    void *b = QZEEngMalloc(0, "t", 2);  // a zero size still gives a block
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    memset(a, 0xAB, 16);
    EXPECT_EQ(QZEEnvMallocCalls(), 2u);
    EXPECT_EQ(QZEEnvLiveBlocks(), 2u);
    QZEEngFree(a, "t", 3);
    EXPECT_EQ(QZEEnvLiveBlocks(), 1u);
    QZEEngFree(b, "t", 4);
    EXPECT_EQ(QZEEnvMallocCalls(), 2u);
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    EXPECT_EQ(QZEEnvJournalCount(), 0u);  // memory is not a report
}

// Small and large blocks side by side, more than one slab's worth, each
// filled whole: none overlaps another or loses its bytes, they come back from
// another thread, and the memory serves again after.
TEST_F(MemoryTest, BlocksOfEverySizeStayApartAndComeBackFromAnyThread) {
    const unsigned int kSizes[] = {1, 8, 16, 24, 100, 4080, 4096, 4097, 70000, 1u << 21};
    for (int round = 0; round < 2; ++round) {
        std::vector<void *> blocks;
        std::vector<unsigned int> sizes, fills;
        for (unsigned int i = 0; i < 3000; ++i) {
            const unsigned int size = kSizes[i % (sizeof kSizes / sizeof kSizes[0])];
            void *block = QZEEngMalloc(size, "t", i);
            ASSERT_NE(block, nullptr);
            ASSERT_EQ((uintptr_t)block % alignof(max_align_t), 0u) << size;
            if (size > 4097 && i > 50) {  // a few large ones are enough
                QZEEngFree(block, "t", i);
                continue;
            }
            memset(block, (int)(i & 0xFF), size);
            blocks.push_back(block);
            sizes.push_back(size);
            fills.push_back(i & 0xFF);
        }
        std::thread([&] {
            for (size_t b = 0; b < blocks.size(); ++b) {
                const unsigned char *bytes = (const unsigned char *)blocks[b];
                for (unsigned int at = 0; at < sizes[b]; ++at)
                    ASSERT_EQ(bytes[at], fills[b]) << "block " << b << " of " << sizes[b];
                QZEEngFree(blocks[b], "t", 0);
            }
        }).join();
        EXPECT_EQ(QZEEnvLiveBlocks(), 0u) << "round " << round;
    }
}

// A reset starts the counts afresh: blocks from before it, released after it
// on whichever thread, no longer count, and those after it count whichever
// thread releases them.
TEST_F(MemoryTest, BlocksFromBeforeAResetNoLongerCountOnAnyThread) {
    void *here = QZEEngMalloc(16, "t", 1), *there = nullptr;
    std::thread([&] { there = QZEEngMalloc(16, "t", 2); }).join();
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(QZEEnvLiveBlocks(), 2u);
    QZEEnvReset();
    void *after = QZEEngMalloc(16, "t", 3);
    EXPECT_EQ(QZEEnvMallocCalls(), 1u);
    EXPECT_EQ(QZEEnvLiveBlocks(), 1u);
    std::thread([&] { QZEEngFree(here, "t", 4); }).join();
    QZEEngFree(there, "t", 5);
    EXPECT_EQ(QZEEnvLiveBlocks(), 1u);
    std::thread([&] { QZEEngFree(after, "t", 6); }).join();
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    EXPECT_EQ(QZEEnvMallocCalls(), 1u);
}

TEST_F(MemoryTest, TheNthAllocationFailsOnceAndCountsAsACall) {
    QZEEnvFailAllocation(3);
    std::vector<void *> blocks;
    std::string pattern;
    for (int i = 0; i < 5; ++i) {
        void *block = QZEEngMalloc(8, "t", (unsigned int)i);
        pattern += block != nullptr ? '1' : '0';
        if (block != nullptr) blocks.push_back(block);
    }
    EXPECT_EQ(pattern, "11011");
    EXPECT_EQ(QZEEnvMallocCalls(), 5u);
    EXPECT_EQ(QZEEnvLiveBlocks(), 4u);
    for (void *block : blocks) QZEEngFree(block, "t", 9);

    QZEEnvFailAllocation(1);
    QZEEnvFailAllocation(0);  // turned off again
    void *block = QZEEngMalloc(8, "t", 10);
    EXPECT_NE(block, nullptr);
    QZEEngFree(block, "t", 11);
}

// QZE_FAIL_ALLOC arms the same fault in a program that asks for it, and in
// none that merely loads the stand-in.
TEST_F(MemoryTest, EnvironmentVariableArmsTheFaultWhereAsked) {
    struct Case {
        const char *value;  // null: unset
        bool asked;         // the program calls QZEEnvFailAllocationFromEnvironment
        const char *pattern;
    } cases[] = {{nullptr, true, "1111"}, {"1", true, "0111"}, {"3", true, "1101"},
                 {"0", true, "1111"},     {"abc", true, "1111"}, {"-1", true, "1111"},
                 {"1", false, "1111"},    {"3", false, "1111"}};
    for (const Case &c : cases) {
        std::string command = c.value != nullptr
                                  ? std::string("env QZE_FAIL_ALLOC=") + c.value + " "
                                  : std::string("env -u QZE_FAIL_ALLOC ");
        command += std::string("'") + QZE_FAIL_ALLOC_PROBE + "'" + (c.asked ? " arm" : "");
        FILE *probe = popen(command.c_str(), "r");
        ASSERT_NE(probe, nullptr) << command;
        char output[16] = {};
        ASSERT_NE(fgets(output, sizeof output, probe), nullptr) << command;
        EXPECT_EQ(pclose(probe), 0) << command;
        EXPECT_STREQ(output, (std::string(c.pattern) + "\n").c_str()) << command;
    }
}

// Eight threads allocate, report and free at once; every call is counted and
// every journal line stays whole.
TEST_F(MemoryTest, ConcurrentCallsKeepCountsAndLinesConsistent) {
    const int kThreads = 8, kRounds = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            char text[32];
            for (int i = 0; i < kRounds; ++i) {
                void *block = QZEEngMalloc(32, "t", (unsigned int)i);
                ASSERT_NE(block, nullptr);
                snprintf(text, sizeof text, "WRN:%d:%d", t, i);
                QZEEngPutMsgBuf(text);
                _QZCSetError(9313, "f", (unsigned int)t, (unsigned int)i, text);
                _QZCPutErrorLog("FbTrns", "m", (unsigned int)t);
                QZEEngFree(block, "t", (unsigned int)i);
            }
        });
    }
    for (std::thread &thread : threads) thread.join();

    const size_t total = (size_t)kThreads * kRounds;
    EXPECT_EQ(QZEEnvMallocCalls(), total);
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    EXPECT_EQ(QZEEnvMsgBufCount(), total);
    EXPECT_EQ(QZEEnvErrorLogCount(), total);
    std::vector<std::string> journal = Journal();
    ASSERT_EQ(journal.size(), 3 * total);
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kRounds; ++i) {
            char line[96];
            snprintf(line, sizeof line, "MSG WRN:%d:%d", t, i);
            expected.insert(line);
            snprintf(line, sizeof line, "ERR 9313 f %d 0x%08X WRN:%d:%d", t, (unsigned)i, t, i);
            expected.insert(line);
        }
        expected.insert("LOG FbTrns m " + std::to_string(t));
    }
    for (const std::string &line : journal)
        ASSERT_EQ(expected.count(line), 1u) << "unexpected journal line: " << line;
    EXPECT_EQ(std::set<std::string>(journal.begin(), journal.end()).size(),
              expected.size());  // every MSG and ERR line is there
}

// Threads reporting past the bound at once: the journal keeps exactly its
// first lines, each whole and once, and counts every other.
TEST_F(MemoryTest, ConcurrentReportsPastTheBoundAreKeptOnceAndCounted) {
    const int kThreads = 8;
    static const size_t kEach = QZE_ENV_KEPT_LINES / 4;  // twice the bound in all
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (size_t i = 0; i < kEach; ++i)
                QZEEngPutMsgBuf(("WRN:" + std::to_string(t) + ":" + std::to_string(i)).c_str());
        });
    }
    for (std::thread &thread : threads) thread.join();

    const size_t total = kThreads * kEach;
    EXPECT_EQ(QZEEnvJournalDropped(), total - QZE_ENV_KEPT_LINES);
    EXPECT_EQ(QZEEnvMsgBufDropped(), total - QZE_ENV_KEPT_LINES);
    std::vector<std::string> journal = Journal();
    ASSERT_EQ(journal.size(), QZE_ENV_KEPT_LINES + 1);
    EXPECT_EQ(journal.back(), "CUT " + std::to_string(total - QZE_ENV_KEPT_LINES));
    journal.pop_back();
    std::set<std::string> distinct(journal.begin(), journal.end());
    EXPECT_EQ(distinct.size(), journal.size());
    std::vector<size_t> next(kThreads, 0);  // each thread's lines come in its order
    for (const std::string &line : journal) {
        int t = -1;
        size_t i = 0;
        ASSERT_EQ(sscanf(line.c_str(), "MSG WRN:%d:%zu", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_GE(i, next[t]) << line;
        next[t] = i + 1;
    }
}

// Allocation never waits for the reports: while a report is held up in the
// journal's sink (under the reports' lock), another thread allocates, frees
// and reads the counters. Were the lock on the allocation path, it would wait
// for the report, which waits for it.
TEST_F(MemoryTest, AllocationDoesNotWaitForAReportInProgress) {
    struct Gate {
        std::atomic<bool> entered{false}, open{false};
        static void Hold(void *context, const char *, size_t) {
            Gate *gate = static_cast<Gate *>(context);
            gate->entered = true;
            while (!gate->open) std::this_thread::yield();
        }
    } gate;
    QZEEnvSetJournalSink(&Gate::Hold, &gate);
    std::thread reporter([] { QZEEngPutMsgBuf("WRN:7711 held"); });
    while (!gate.entered) std::this_thread::yield();

    std::future<unsigned long> allocator = std::async(std::launch::async, [] {
        void *block = QZEEngMalloc(8, "t", 1);
        unsigned long live = QZEEnvLiveBlocks();
        QZEEngFree(block, "t", 2);
        return live * 10 + QZEEnvMallocCalls();
    });
    bool done = allocator.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    gate.open = true;  // let the report through either way
    reporter.join();
    QZEEnvSetJournalSink(nullptr, nullptr);
    ASSERT_TRUE(done) << "the allocation waited for the report";
    EXPECT_EQ(allocator.get(), 11u);  // one live block, one call
    EXPECT_EQ(Messages(), std::vector<std::string>{"WRN:7711 held"});
}

}  // namespace
