/* SPDX-License-Identifier: MIT */
// The class library's one allocation path, inside the platform layer: every
// CString buffer, CUIntArray store and AfxAllocMemory block comes from here,
// so that the fault seam of QZPlatformFailAllocation sees all of them.
#ifndef QZPLATFORMALLOC_H
#define QZPLATFORMALLOC_H

#include <stddef.h>

// A block of size bytes (never null); throws std::bad_alloc when there is no
// memory or the pending injected fault falls on this allocation.
void *QzAllocate(size_t size);
// Releases a block of QzAllocate; null is allowed.
void QzRelease(void *block);

#endif
