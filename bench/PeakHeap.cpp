// SPDX-License-Identifier: MIT
// The malloc family, counted. The program's definitions take the place of the
// C library's for every shared library too; the real work is glibc's.
#include "PeakHeap.h"

#include <errno.h>
#include <malloc.h>
#include <string.h>

#include <atomic>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *block);
}

namespace {

std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};
std::atomic<bool> g_tracking{false};
std::atomic<bool> g_seen{false};

// Counted only while a stretch is measured, so that the timed runs pay one
// relaxed load per call. A block freed in a stretch counts as it leaves even
// when it came before (the library frees nothing of its caller's).
void Added(void *block) {
    if (block == nullptr || !g_tracking.load(std::memory_order_relaxed)) return;
    g_seen.store(true, std::memory_order_relaxed);
    const long long size = (long long)malloc_usable_size(block);
    const long long now = g_inUse.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void Removed(void *block) {
    if (block == nullptr || !g_tracking.load(std::memory_order_relaxed)) return;
    g_inUse.fetch_sub((long long)malloc_usable_size(block), std::memory_order_relaxed);
}

}  // namespace

#define QZEFB_INTERPOSE extern "C" __attribute__((visibility("default")))

QZEFB_INTERPOSE void *malloc(size_t size) {
    void *block = __libc_malloc(size);
    Added(block);
    return block;
}

QZEFB_INTERPOSE void *calloc(size_t count, size_t size) {
    void *block = __libc_calloc(count, size);
    Added(block);
    return block;
}

QZEFB_INTERPOSE void *realloc(void *block, size_t size) {
    const bool tracking = g_tracking.load(std::memory_order_relaxed);
    const long long before =
        tracking && block != nullptr ? (long long)malloc_usable_size(block) : 0;
    void *moved = __libc_realloc(block, size);
    if (moved == nullptr) return nullptr;  // the old block stands, or size was 0
    if (tracking) g_inUse.fetch_sub(before, std::memory_order_relaxed);
    Added(moved);
    return moved;
}

QZEFB_INTERPOSE void free(void *block) {
    Removed(block);
    __libc_free(block);
}

QZEFB_INTERPOSE void *memalign(size_t alignment, size_t size) {
    void *block = __libc_memalign(alignment, size);
    Added(block);
    return block;
}

QZEFB_INTERPOSE void *aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

QZEFB_INTERPOSE int posix_memalign(void **out, size_t alignment, size_t size) {
    if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void *block = memalign(alignment, size);
    if (block == nullptr) return ENOMEM;
    *out = block;
    return 0;
}

void PeakHeapBegin() {
    g_inUse.store(0);
    g_peak.store(0);
    g_tracking.store(true);
}

long long PeakHeapCurrent() { return g_inUse.load(); }

long long PeakHeapEnd() {
    g_tracking.store(false);
    return g_peak.load();
}

bool PeakHeapActive() {
    const bool tracking = g_tracking.exchange(true);
    void *volatile probe = malloc(16);  // volatile: the pair must not be folded away
    free(probe);
    g_tracking.store(tracking);
    return g_seen.load();
}
