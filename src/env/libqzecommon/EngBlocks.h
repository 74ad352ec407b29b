/* SPDX-License-Identifier: MIT */
// Where the stand-in's engineering blocks come from: small ones are cut from
// slabs of the calling thread, large ones are the platform's blocks.
#ifndef QZE_ENGBLOCKS_H
#define QZE_ENGBLOCKS_H

#include <stddef.h>

// A block of at least size bytes, aligned as malloc aligns, or null. *slab
// is set to what QzeEngBlockRelease needs back (null for a platform block).
void *QzeEngBlockAllocate(size_t size, void **slab);
void QzeEngBlockRelease(void *block, void *slab);

#endif
