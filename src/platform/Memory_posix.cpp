// SPDX-License-Identifier: MIT
// Blocks for memory written whole at once, on POSIX systems. On Linux a large
// block is made of whole huge pages and advised to take them: a fresh
// process, whose heap is new, then takes one page fault per 2 MiB of it
// instead of one per 4 KiB, and each fault costs far more than zeroing the
// bytes it brings.
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>

#include "QZPlatform.h"

namespace {
// The size of a huge page on the systems that have them (x86-64, arm64 with
// 4 KiB pages).
const size_t kHugePage = (size_t)2 << 20;
// From this size on a block takes huge pages: the rest of its last huge page,
// never touched, costs less than the small pages' faults.
const size_t kLargeBlock = kHugePage / 2;
}  // namespace

extern "C" void *QZPlatformAllocateBlock(size_t size) {
#if defined(MADV_HUGEPAGE)
    if (size >= kLargeBlock && size <= SIZE_MAX - kHugePage) {
        const size_t whole = (size + kHugePage - 1) & ~(kHugePage - 1);
        void *block = nullptr;
        if (posix_memalign(&block, kHugePage, whole) != 0) return nullptr;
        (void)madvise(block, whole, MADV_HUGEPAGE);  // advice only: refused, it changes nothing
        return block;
    }
#endif
    return malloc(size != 0 ? size : 1);
}

extern "C" void QZPlatformFreeBlock(void *block) { free(block); }
