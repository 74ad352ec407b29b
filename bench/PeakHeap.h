// Heap bytes in use, and their peak over a measured stretch, seen through an
// interposed malloc family: everything the process allocates counts, the
// library's tables and whatever else a call takes for itself.
#ifndef QZEFB_BENCH_PEAKHEAP_H
#define QZEFB_BENCH_PEAKHEAP_H

#include <stddef.h>

// Starts a stretch: the peak is reset to the bytes in use now.
void PeakHeapBegin();
// Bytes in use now, and the peak since PeakHeapBegin, both less the bytes in
// use at PeakHeapBegin.
long long PeakHeapCurrent();
long long PeakHeapEnd();
// false when the interposition is not in effect (then the figures are 0).
bool PeakHeapActive();

#endif
