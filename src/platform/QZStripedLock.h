/* SPDX-License-Identifier: MIT */
// A lock that many threads hold shared at once, often, and one thread rarely
// alone: the reports hold the stand-in's reset lock shared and a reset alone;
// text lookups hold the resource chain shared and a module that loads or
// unloads alone. A shared mutex counts its holders in one word, which every
// holder on every thread writes twice: at 15 threads making reports that
// word's cache line went from core to core and the lock took 6 % of the
// processor time. Here a holder counts itself in a stripe of its thread, each
// stripe on a cache line of its own, and the one that takes the lock alone
// raises its flag and waits until every stripe is empty. Holding it alone is
// rare and holding it shared short, so both waits give way instead of
// sleeping. A thread that holds a lock shared may take it so again, without
// waiting for one that waits for it; each Tag is a lock of its own in that
// count. Internal to the platform layer and the stand-ins.
#ifndef QZ_STRIPEDLOCK_H
#define QZ_STRIPEDLOCK_H

#include <stddef.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "QZThreadStripe.h"

template <typename Tag>
class QzStripedLock {
public:
    void lock_shared() {
        if (Depth()++ != 0) return;
        std::atomic<unsigned> &mine = stripes_[QzThreadStripe()].holders;
        for (;;) {
            // Marked first and the flag looked at next, while the one alone
            // raises the flag first and looks at the marks next: one sees the
            // other.
            mine.fetch_add(1, std::memory_order_seq_cst);
            if (!alone_.load(std::memory_order_seq_cst)) return;
            mine.fetch_sub(1, std::memory_order_release);
            while (alone_.load(std::memory_order_acquire)) std::this_thread::yield();
        }
    }
    void unlock_shared() {
        if (--Depth() != 0) return;
        stripes_[QzThreadStripe()].holders.fetch_sub(1, std::memory_order_release);
    }
    void lock() {
        one_.lock();
        alone_.store(true, std::memory_order_seq_cst);
        for (Stripe &stripe : stripes_) {
            while (stripe.holders.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
        }
    }
    void unlock() {
        alone_.store(false, std::memory_order_release);
        one_.unlock();
    }

private:
    struct alignas(kQzCacheLine) Stripe {
        std::atomic<unsigned> holders{0};
    };

    // How many times the thread holds a lock of this Tag shared: only the
    // first marks it.
    static unsigned &Depth() {
        static thread_local unsigned depth = 0;
        return depth;
    }

    Stripe stripes_[kQzStripes];
    alignas(kQzCacheLine) std::atomic<bool> alone_{false};
    std::mutex one_;  // one holder alone at a time
};

#endif
