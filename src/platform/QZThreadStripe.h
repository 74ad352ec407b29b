/* SPDX-License-Identifier: MIT */
// Counters and marks that threads write at every allocation, report or text
// lookup are kept in stripes, each on a cache line of its own, a thread
// writing in one of them: one word that every thread wrote went from core to
// core at every write. Internal to the platform layer and the stand-ins.
#ifndef QZ_THREADSTRIPE_H
#define QZ_THREADSTRIPE_H

#include <stddef.h>

#include <atomic>

const int kQzStripes = 32;
const size_t kQzCacheLine = 64;

// The calling thread's stripe, from 0 to kQzStripes - 1: the threads take the
// stripes in turn.
inline unsigned QzThreadStripe() {
    static std::atomic<unsigned> next{0};
    static thread_local unsigned mine = next.fetch_add(1, std::memory_order_relaxed) % kQzStripes;
    return mine;
}

#endif
