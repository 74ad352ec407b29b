/* SPDX-License-Identifier: MIT */
// Heap bytes in use, and their peak over a measured stretch, seen through an
// interposed malloc family: everything the process allocates counts, the
// library's tables and whatever else a call takes for itself.
#ifndef QZEFB_BENCH_PEAKHEAP_H
#define QZEFB_BENCH_PEAKHEAP_H

#include <stddef.h>

// Starts a stretch: from now on blocks are counted as they come and go.
void PeakHeapBegin();
// Bytes taken in the stretch and not yet given back, and their peak.
long long PeakHeapCurrent();
long long PeakHeapEnd();
// false when the interposition is not in effect (then the figures are 0).
bool PeakHeapActive();

#endif
