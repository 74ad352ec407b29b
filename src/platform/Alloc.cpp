// SPDX-License-Identifier: MIT
// The class library's allocator, with the fault seam that lets tests send an
// allocation failure through the code above it.
#include <stdlib.h>

#include <atomic>
#include <new>

#include "QZPlatform.h"
#include "QZPlatformAlloc.h"

// Allocations left until the injected failure; 0 when none is pending.
static std::atomic<unsigned long> g_failCountdown{0};

// True when this allocation is the one the pending fault falls on. The count
// is taken atomically, so concurrent allocations each consume one step.
static bool InjectedFailure() {
    unsigned long left = g_failCountdown.load();
    while (left != 0 && !g_failCountdown.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

void *QzAllocate(size_t size) {
    if (InjectedFailure()) throw std::bad_alloc();
    void *block = malloc(size != 0 ? size : 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void QzRelease(void *block) { free(block); }

void *AfxAllocMemory(size_t size) { return QzAllocate(size); }
void AfxFreeMemory(void *block) { QzRelease(block); }

extern "C" void QZPlatformFailAllocation(unsigned long n) { g_failCountdown.store(n); }
