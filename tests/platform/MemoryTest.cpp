// SPDX-License-Identifier: MIT
// Blocks a thread releases are handed out to it again: the same memory for a
// request it can hold and that is not far smaller, nothing of it to another
// thread. Under AddressSanitizer every block is the sanitizer's own.
#include <gtest/gtest.h>
#include <malloc.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "QZPlatform.h"
#include "QZSanitizer.h"

namespace {

const size_t kMiB = (size_t)1 << 20;
const size_t kKiB = (size_t)1 << 10;

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(QZ_ASAN)
        GTEST_SKIP() << "blocks are not kept under AddressSanitizer";
#endif
    }
};

TEST_F(MemoryTest, AReleasedBlockServesTheThreadsNextRequestItCanHold) {
    struct Case {
        size_t released, requested;
        bool same;
    } cases[] = {
        {3 * kMiB, 3 * kMiB, true},    // the call after takes the same table
        {5 * kMiB, 3 * kMiB, true},    // the copy of a smaller file
        {3 * kMiB, 5 * kMiB, false},   // too small
        {16 * kMiB, 1 * kMiB, false},  // left for a large request
        {200 * kKiB, 150 * kKiB, true},
        {200 * kKiB, 20 * kKiB, false},
    };
    for (const Case &c : cases) {
        // Each case on a thread of its own, which starts with nothing kept.
        void *block = nullptr, *next = nullptr;
        std::thread([&] {
            block = QZPlatformAllocateBlock(c.released);
            if (block == nullptr) return;
            memset(block, 0x5A, c.released);
            QZPlatformFreeBlock(block);
            next = QZPlatformAllocateBlock(c.requested);
            if (next != nullptr) memset(next, 0xA5, c.requested);
            QZPlatformFreeBlock(next);
        }).join();
        ASSERT_NE(block, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next == block, c.same) << c.released << " then " << c.requested;
    }
}

TEST_F(MemoryTest, AnotherThreadGetsNoneOfThem) {
    void *block = QZPlatformAllocateBlock(4 * kMiB);
    ASSERT_NE(block, nullptr);
    QZPlatformFreeBlock(block);
    void *other = nullptr;
    std::thread([&] {
        other = QZPlatformAllocateBlock(4 * kMiB);
        QZPlatformFreeBlock(other);
    }).join();
    EXPECT_NE(other, block);
    void *again = QZPlatformAllocateBlock(4 * kMiB);
    EXPECT_EQ(again, block);
    QZPlatformFreeBlock(again);
}

// The C library's bytes in use, mapped blocks included.
size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// On the main thread, whose blocks come from the arena that mallinfo2 tells.
TEST_F(MemoryTest, TheThreadsKeptBlocksAreFreedOnRequest) {
    const size_t before = HeapInUse();
    void *volatile probe = malloc(4 * kMiB);  // volatile: kept, not optimised away
    const bool seen = HeapInUse() >= before + 4 * kMiB;
    free(probe);
    if (!seen) GTEST_SKIP() << "the C library's allocator is replaced (valgrind): no figures";
    QZPlatformFreeBlock(QZPlatformAllocateBlock(4 * kMiB));
    const size_t kept = HeapInUse();
    QZPlatformReleaseKeptBlocks();
    EXPECT_GE(kept, HeapInUse() + 4 * kMiB);
}

#if defined(__linux__)
// Pages of the size bytes at block that are in memory, and all of them.
size_t ResidentPages(void *block, size_t size, size_t *pages) {
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    char *from = (char *)((uintptr_t)block & ~(uintptr_t)(page - 1));
    const size_t length = (char *)block + size - from;
    std::vector<unsigned char> in((length + page - 1) / page);
    *pages = in.size();
    if (mincore(from, length, in.data()) != 0) return 0;
    size_t resident = 0;
    for (unsigned char bit : in) resident += bit & 1;
    return resident;
}

// Taken as if every huge page were slow, a fresh block is faulted in whole
// by helpers before it is handed out; calls on many threads that do so at
// once each get their whole block.
TEST(FreshBlockTest, IsInMemoryWholeWhenFaultedInByHelpers) {
    QZPlatformSetSlowFaultTime(1);
    const size_t kBlock = 16 * kMiB;
    const int kThreads = 6;
    std::vector<size_t> resident(kThreads), pages(kThreads);
    std::vector<int> intact(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {  // a thread of its own keeps nothing yet
            void *block = QZPlatformAllocateBlock(kBlock);
            if (block == nullptr) return;
            resident[t] = ResidentPages(block, kBlock, &pages[t]);
            memset(block, t + 1, kBlock);
            intact[t] = ((unsigned char *)block)[kBlock - 1] == t + 1;
            QZPlatformFreeBlock(block);
            QZPlatformReleaseKeptBlocks();
        });
    }
    for (std::thread &thread : threads) thread.join();
    QZPlatformSetSlowFaultTime(0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_GT(pages[t], 0u) << "thread " << t;
        EXPECT_EQ(resident[t], pages[t]) << "thread " << t;
        EXPECT_TRUE(intact[t]) << "thread " << t;
    }
}
#endif

}  // namespace
