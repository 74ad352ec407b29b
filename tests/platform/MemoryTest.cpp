// SPDX-License-Identifier: MIT
// Blocks a thread releases are handed out to it again: the same memory for a
// request it can hold and that is not far smaller, nothing of it to another
// thread. Under AddressSanitizer every block is the sanitizer's own.
#include <gtest/gtest.h>
#include <malloc.h>
#include <string.h>

#include <thread>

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

}  // namespace
