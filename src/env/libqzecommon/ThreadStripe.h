/* SPDX-License-Identifier: MIT */
// Counters that threads write at every allocation or report are kept in
// stripes, each on a cache line of its own, a thread writing in one of them:
// one counter that every thread wrote went from core to core at every write.
#ifndef QZE_THREADSTRIPE_H
#define QZE_THREADSTRIPE_H

#include <stddef.h>

#include <atomic>

const int kQzeStripes = 32;
const size_t kQzeCacheLine = 64;

// The calling thread's stripe, from 0 to kQzeStripes - 1: the threads take
// the stripes in turn.
inline unsigned QzeThreadStripe() {
    static std::atomic<unsigned> next{0};
    static thread_local unsigned mine = next.fetch_add(1, std::memory_order_relaxed) % kQzeStripes;
    return mine;
}

#endif
