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
//
// A fresh block of huge pages is faulted in before it is handed out, a page at
// a time while the pages come fast; from the first slow one on, the rest by
// several threads at once. On a virtual machine a fresh huge page costs what
// the host makes it cost: about 0.05 ms when the host still backs it (another
// process has just freed it), 5 to 8 ms once the host has taken it back, and
// the host backs the pages of several processors at once. Helpers from the
// start would not do: a thread on another processor than the one that freed
// the pages finds pages the host has taken back more often.
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#if defined(__linux__)
#include <malloc.h>  // malloc_usable_size
#endif

#include <atomic>

#include "QZPlatform.h"
#include "QZSanitizer.h"

namespace {
// The size of a huge page on the systems that have them (x86-64, arm64 with
// 4 KiB pages).
const size_t kHugePage = (size_t)2 << 20;
// From this size on a block takes huge pages: the rest of its last huge page,
// never touched, costs less than the small pages' faults.
const size_t kLargeBlock = kHugePage / 2;

#if defined(__linux__)
#define QZ_FAULT_IN_PARALLEL 1
// Threads that fault in one block, the caller's among them, at most one a
// huge page and one a processor: each thread's pages come one after the other.
const int kFaultThreads = 16;
// A helper's stack: it only writes.
const size_t kFaultStack = (size_t)64 << 10;
// The smallest page: one write each faults a share in whether or not the
// system gave it huge pages.
const size_t kSmallPage = 4096;
// A huge page whose fault takes longer was taken back by the host: many times
// the zeroing of 2 MiB, a fraction of what the host then takes.
const uint64_t kSlowFaultNanoseconds = 1000000;
std::atomic<uint64_t> gSlowFault{kSlowFaultNanoseconds};

struct FaultShare {
    char *from;
    size_t size;
};

// A zero written into each page: the block's content is the caller's to
// write, and a write faults a page in at once, where the system's populate
// advice took two to four times as long on the virtual machine.
void *FaultShareIn(void *share) {
    const FaultShare *s = (const FaultShare *)share;
    volatile char *bytes = s->from;
    for (size_t at = 0; at < s->size; at += kSmallPage) bytes[at] = 0;
    return nullptr;
}

// The processors the process may run on: helpers beyond them would wait.
size_t CountProcessors() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return (size_t)CPU_COUNT(&allowed);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? (size_t)online : 1;
}

size_t Processors() {
    static const size_t processors = CountProcessors();
    return processors;
}

// Helpers running in the process: calls on many threads that fault in their
// first blocks at once share the processors instead of each taking them all.
std::atomic<size_t> gFaultHelpers{0};

// Takes up to wanted helpers of what the processors leave; returns how many.
size_t TakeHelpers(size_t wanted) {
    size_t running = gFaultHelpers.load(std::memory_order_relaxed);
    for (;;) {
        const size_t free = running < Processors() ? Processors() - running : 0;
        const size_t taken = wanted < free ? wanted : free;
        if (taken == 0) return 0;
        if (gFaultHelpers.compare_exchange_weak(running, running + taken)) return taken;
    }
}

uint64_t Nanoseconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
}

// Faults in the size bytes at block, a whole number of huge pages, each thread
// a run of whole pages. A helper that cannot start, or that the processors
// leave no room for, leaves its share to the caller. The helpers take no
// signal: a handler of the program must not run on a thread of ours.
void FaultInParallel(char *block, size_t size) {
    const size_t pages = size / kHugePage;
    if (pages == 0) return;
    const size_t wanted = pages < (size_t)kFaultThreads ? pages : (size_t)kFaultThreads;
    const size_t helpers = TakeHelpers(wanted - 1);
    const size_t threads = helpers + 1;
    const size_t pagesEach = (pages + threads - 1) / threads;
    FaultShare share[kFaultThreads];
    pthread_t helper[kFaultThreads];
    bool started[kFaultThreads] = {};
    pthread_attr_t attributes;
    const bool attributed = helpers != 0 && pthread_attr_init(&attributes) == 0;
    if (attributed) (void)pthread_attr_setstacksize(&attributes, kFaultStack);
    sigset_t all, before;
    sigfillset(&all);
    const bool masked = helpers != 0 && pthread_sigmask(SIG_SETMASK, &all, &before) == 0;
    size_t at = 0;
    for (size_t i = 0; i < threads; ++i) {
        const size_t bytes = pagesEach * kHugePage < size - at ? pagesEach * kHugePage : size - at;
        share[i] = FaultShare{block + at, bytes};
        at += bytes;
        if (i > 0 && masked && bytes != 0)
            started[i] = pthread_create(&helper[i], attributed ? &attributes : nullptr, FaultShareIn,
                                        &share[i]) == 0;
    }
    if (masked) (void)pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (attributed) (void)pthread_attr_destroy(&attributes);
    for (size_t i = 0; i < threads; ++i)
        if (!started[i]) FaultShareIn(&share[i]);
    for (size_t i = 1; i < threads; ++i)
        if (started[i]) (void)pthread_join(helper[i], nullptr);
    gFaultHelpers.fetch_sub(helpers, std::memory_order_relaxed);
}

// Faults in a fresh block of whole huge pages: one after the other while
// they come fast, the rest in parallel once one is slow.
void FaultIn(char *block, size_t size) {
    volatile char *bytes = block;
    for (size_t at = 0; at < size; at += kHugePage) {
        const uint64_t began = Nanoseconds();
        bytes[at] = 0;
        if (Nanoseconds() - began >= gSlowFault.load(std::memory_order_relaxed)) {
            FaultInParallel(block + at, size - at);
            return;
        }
    }
}
#endif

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
#if defined(QZ_FAULT_IN_PARALLEL)
        FaultIn((char *)block, whole);
#endif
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

extern "C" void QZPlatformSetSlowFaultTime(unsigned long nanoseconds) {
#if defined(QZ_FAULT_IN_PARALLEL)
    gSlowFault.store(nanoseconds != 0 ? nanoseconds : kSlowFaultNanoseconds, std::memory_order_relaxed);
#else
    (void)nanoseconds;
#endif
}

extern "C" void QZPlatformReleaseKeptBlocks(void) {
#if defined(QZ_KEEP_BLOCKS)
    if (KeptBlocks *kept = ThreadKept(false)) FreeAllKept(kept);
#endif
}
