// SPDX-License-Identifier: MIT
// Small engineering blocks (a call takes thousands, one parameter list per
// view) are cut one after the other from a slab of the calling thread, the
// slabs doubling (1 MiB skipped: the platform gives it a whole huge page) up
// to four huge pages of the platform's: in a fresh process the
// C library's heap would take a page fault for every 4 KiB of them, and a
// small call keeps to a small slab. A slab counts its holders, its
// blocks and the thread while it cuts from it; the last to let go frees it,
// and a thread whose every block came back starts its slab over, so repeated
// calls cut from the same memory. Under AddressSanitizer every block is a
// block of its own, so that a write past one is still caught.
#include <stdint.h>

#include <atomic>
#include <new>

#include "EngBlocks.h"
#include "QZPlatform.h"
#include "QZSanitizer.h"

namespace {

#if defined(QZ_ASAN)
const size_t kSmallBlock = 0;
#else
// Blocks up to this size are cut from slabs.
const size_t kSmallBlock = 4096;
#endif
const size_t kFirstSlab = (size_t)64 << 10;
// Four huge pages: a fresh platform block of several is faulted in by several
// threads at once.
const size_t kLargestSlab = (size_t)8 << 20;
// The platform gives a block from 1 MiB on in whole huge pages of 2 MiB: the
// slab behind one of 512 KiB is a whole huge page.
const size_t kLastSmallSlab = (size_t)512 << 10;
const size_t kHugePageSlab = (size_t)2 << 20;

const size_t kAlignment = alignof(max_align_t);

struct Slab {
    std::atomic<size_t> holders;  // its blocks, and its thread while it cuts from it
    size_t used;                  // bytes cut, this header included
    size_t size;
};

size_t Aligned(size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

size_t NextSlabSize(const Slab *current) {
    if (current == nullptr) return kFirstSlab;
    if (current->size == kLastSmallSlab) return kHugePageSlab;
    return current->size < kLargestSlab ? 2 * current->size : kLargestSlab;
}

void Release(Slab *slab) {
    if (slab != nullptr && slab->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        slab->~Slab();
        QZPlatformFreeBlock(slab);
    }
}

void EndThread(void *slab) { Release((Slab *)slab); }

// The slot of each thread's slab, let go when the thread ends; 0 when the
// system has no slot left, and then no block is cut from a slab.
unsigned long SlabSlot() {
    static const unsigned long slot = QZPlatformThreadSlot(EndThread);
    return slot;
}

}  // namespace

void *QzeEngBlockAllocate(size_t size, void **slab) {
    *slab = nullptr;
    const unsigned long slot = size <= kSmallBlock ? SlabSlot() : 0;
    if (slot == 0) return QZPlatformAllocateBlock(size);
    size = Aligned(size != 0 ? size : 1);
    Slab *current = (Slab *)QZPlatformThreadValue(slot);
    // Only the thread holds it: every block cut from it came back.
    if (current != nullptr && current->holders.load(std::memory_order_acquire) == 1)
        current->used = Aligned(sizeof(Slab));
    if (current == nullptr || current->used + size > current->size) {
        const size_t slabSize = NextSlabSize(current);
        void *memory = QZPlatformAllocateBlock(slabSize);
        if (memory == nullptr) return nullptr;
        Release(current);
        current = new (memory) Slab;
        current->holders.store(1, std::memory_order_relaxed);
        current->used = Aligned(sizeof(Slab));
        current->size = slabSize;
        QZPlatformSetThreadValue(slot, current);
    }
    void *block = (char *)current + current->used;
    current->used += size;
    current->holders.fetch_add(1, std::memory_order_relaxed);
    *slab = current;
    return block;
}

void QzeEngBlockRelease(void *block, void *slab) {
    if (slab == nullptr) {
        QZPlatformFreeBlock(block);
    } else {
        Release((Slab *)slab);
    }
}
