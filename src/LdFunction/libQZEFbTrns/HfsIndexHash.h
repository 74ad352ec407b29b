/* SPDX-License-Identifier: MIT */
// The hash of the readers' scratch indexes: SipHash-1-3 under a key drawn once
// per process from the system's random bytes. A host file cannot choose tags
// or numbers that share slots without knowing the key, so an index probes a
// few slots a lookup whatever the file holds; under a fixed hash, a crafted
// file made every lookup pass over all that it had filled before.
#ifndef QZEFB_HFSINDEXHASH_H
#define QZEFB_HFSINDEXHASH_H

#include <stddef.h>
#include <stdint.h>

#include "HostFileSet.h"

uint64_t HfsIndexHash(const void *bytes, size_t length);

inline uint32_t HfsIndexHashNumber(int32_t number) {
    return (uint32_t)HfsIndexHash(&number, sizeof number);
}

inline void HfsAddIndexCounts(HfsIndexCounts *to, const HfsIndexCounts &from) {
    to->lookups += from.lookups;
    to->probes += from.probes;
}

#endif
