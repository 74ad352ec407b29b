// SPDX-License-Identifier: MIT
// Blocks for memory written whole at once, on POSIX systems. On Linux a large
// block is made of whole huge pages and advised to take them: a fresh
// process, whose heap is new, then takes one page fault per 2 MiB of it
// instead of one per 4 KiB, and each fault costs far more than zeroing the
// bytes it brings.
//
// A thread keeps the large blocks it releases, up to a bound, and hands them
// out again: a call takes the same blocks as the call before it (its tables,
// a copy of each file, the one before's copy serving the next when it is
// large enough), and a block that stays in the process is neither unmapped
// nor faulted in again. Unmapping would take the process's memory-map lock
// and stop every core running its threads to flush their address
// translations, and fresh pages cost a fault and the kernel's zeroing each;
// calls on many threads had queued on both. Under AddressSanitizer nothing is
// kept, so that a use of a released block is still caught.
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#if defined(__linux__)
#include <malloc.h>  // malloc_usable_size
#endif

#include "QZPlatform.h"
#include "QZSanitizer.h"

namespace {
// The size of a huge page on the systems that have them (x86-64, arm64 with
// 4 KiB pages).
const size_t kHugePage = (size_t)2 << 20;
// From this size on a block takes huge pages: the rest of its last huge page,
// never touched, costs less than the small pages' faults.
const size_t kLargeBlock = kHugePage / 2;

#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(QZ_ASAN)
#define QZ_KEEP_BLOCKS 1
// What a thread keeps between calls: blocks from this size on (below it the
// C library's heap reuses memory well), as many as a call holds at once (six
// tables, a file's copy, slabs), and no more bytes than a large project's
// call holds. Keeping blocks the C library would have freed also keeps it
// from trimming its heap at every call and faulting the pages in again.
const size_t kKeptLeast = (size_t)64 << 10;
const int kKeptBlocks = 16;
const size_t kKeptBytes = (size_t)64 << 20;
// What the C library adds to a small block's size (its header, its rounding).
const size_t kSlack = 64;

struct KeptBlocks {
    void *block[kKeptBlocks];
    size_t size[kKeptBlocks];  // usable bytes of each
    int count;
    size_t bytes;
};

// Takes the block at `at` out of the kept ones.
void *Remove(KeptBlocks *kept, int at) {
    void *block = kept->block[at];
    kept->bytes -= kept->size[at];
    --kept->count;
    kept->block[at] = kept->block[kept->count];
    kept->size[at] = kept->size[kept->count];
    return block;
}

void FreeAllKept(KeptBlocks *kept) {
    while (kept->count > 0) free(Remove(kept, kept->count - 1));
}

void EndThread(void *value) {
    FreeAllKept((KeptBlocks *)value);
    free(value);
}

// The slot of each thread's kept blocks; 0 when the system has none left, and
// then nothing is kept.
unsigned long KeptSlot() {
    static const unsigned long slot = QZPlatformThreadSlot(EndThread);
    return slot;
}

KeptBlocks *ThreadKept(bool make) {
    const unsigned long slot = KeptSlot();
    if (slot == 0) return nullptr;
    KeptBlocks *kept = (KeptBlocks *)QZPlatformThreadValue(slot);
    if (kept == nullptr && make) {
        kept = (KeptBlocks *)calloc(1, sizeof *kept);
        if (kept != nullptr) QZPlatformSetThreadValue(slot, kept);
    }
    return kept;
}

// The smallest kept block of at least size bytes and at most twice that, give
// or take the C library's slack (a larger one is left for a larger block),
// taken out; or null.
void *TakeKept(size_t size) {
    KeptBlocks *kept = ThreadKept(false);
    if (kept == nullptr) return nullptr;
    // A large block may hold up to a huge page more than was asked for: the
    // C library's aligned blocks keep what their alignment left over.
    const size_t slack = size >= kLargeBlock ? kHugePage : kSlack;
    int best = -1;
    for (int i = 0; i < kept->count; ++i)
        if (kept->size[i] >= size && kept->size[i] - slack <= 2 * size &&
            (best < 0 || kept->size[i] < kept->size[best]))
            best = i;
    return best >= 0 ? Remove(kept, best) : nullptr;
}

// Keeps a block for the thread's next ones; false when it is too small or
// too large to keep, and the caller frees it. The smallest kept blocks go
// first to make room.
bool Keep(void *block) {
    const size_t size = malloc_usable_size(block);
    if (size < kKeptLeast || size > kKeptBytes) return false;
    KeptBlocks *kept = ThreadKept(true);
    if (kept == nullptr) return false;
    while (kept->count == kKeptBlocks || kept->bytes + size > kKeptBytes) {
        int smallest = 0;
        for (int i = 1; i < kept->count; ++i)
            if (kept->size[i] < kept->size[smallest]) smallest = i;
        free(Remove(kept, smallest));
    }
    kept->block[kept->count] = block;
    kept->size[kept->count] = size;
    ++kept->count;
    kept->bytes += size;
    return true;
}
#endif
}  // namespace

extern "C" void *QZPlatformAllocateBlock(size_t size) {
#if defined(MADV_HUGEPAGE)
    if (size >= kLargeBlock && size <= SIZE_MAX - kHugePage) {
        const size_t whole = (size + kHugePage - 1) & ~(kHugePage - 1);
        void *block = nullptr;
#if defined(QZ_KEEP_BLOCKS)
        block = TakeKept(whole);
        if (block != nullptr) return block;
#endif
        if (posix_memalign(&block, kHugePage, whole) != 0) return nullptr;
        (void)madvise(block, whole, MADV_HUGEPAGE);  // advice only: refused, it changes nothing
        return block;
    }
#endif
#if defined(QZ_KEEP_BLOCKS)
    if (size >= kKeptLeast) {
        void *block = TakeKept(size);
        if (block != nullptr) return block;
    }
#endif
    return malloc(size != 0 ? size : 1);
}

extern "C" void QZPlatformFreeBlock(void *block) {
#if defined(QZ_KEEP_BLOCKS)
    if (block != nullptr && Keep(block)) return;
#endif
    free(block);
}

extern "C" void QZPlatformReleaseKeptBlocks(void) {
#if defined(QZ_KEEP_BLOCKS)
    if (KeptBlocks *kept = ThreadKept(false)) FreeAllKept(kept);
#endif
}
