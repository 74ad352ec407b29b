/* SPDX-License-Identifier: MIT */
// The lock that every report holds shared and a reset holds alone. A shared
// mutex counts its holders in one word, which every report on every thread
// writes twice: at 15 threads making reports that word's cache line went from
// core to core and the lock took 6 % of the processor time. Here a report
// counts itself in a stripe of its thread, each stripe on a cache line of its
// own, and a reset raises its flag and waits until every stripe is empty.
// Resets are rare and reports short, so both waits give way instead of
// sleeping. A thread that holds the lock shared may take it so again, without
// waiting for a reset that waits for it.
#ifndef QZE_RESETLOCK_H
#define QZE_RESETLOCK_H

#include <stddef.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ThreadStripe.h"

class ResetLock {
public:
    void lock_shared() {
        if (Depth()++ != 0) return;
        std::atomic<unsigned> &mine = stripes_[QzeThreadStripe()].holders;
        for (;;) {
            // Marked first and the flag looked at next, while a reset raises
            // the flag first and looks at the marks next: one sees the other.
            mine.fetch_add(1, std::memory_order_seq_cst);
            if (!resetting_.load(std::memory_order_seq_cst)) return;
            mine.fetch_sub(1, std::memory_order_release);
            while (resetting_.load(std::memory_order_acquire)) std::this_thread::yield();
        }
    }
    void unlock_shared() {
        if (--Depth() != 0) return;
        stripes_[QzeThreadStripe()].holders.fetch_sub(1, std::memory_order_release);
    }
    void lock() {
        resets_.lock();
        resetting_.store(true, std::memory_order_seq_cst);
        for (Stripe &stripe : stripes_) {
            while (stripe.holders.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
        }
    }
    void unlock() {
        resetting_.store(false, std::memory_order_release);
        resets_.unlock();
    }

private:
    struct alignas(kQzeCacheLine) Stripe {
        std::atomic<unsigned> holders{0};
    };

    // How many times the thread holds the lock shared: only the first marks it.
    static unsigned &Depth() {
        static thread_local unsigned depth = 0;
        return depth;
    }

    Stripe stripes_[kQzeStripes];
    alignas(kQzeCacheLine) std::atomic<bool> resetting_{false};
    std::mutex resets_;  // one reset at a time
};

#endif
