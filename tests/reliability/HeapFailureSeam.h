/* SPDX-License-Identifier: MIT */
// The C library's calloc and realloc, stood in for by the test program that
// compiles HeapFailureSeam.cpp in (glibc allows it; the sanitizers' own
// allocators do not): while armed on this thread, one request fails, or each.
#ifndef QZEFB_TESTS_HEAPFAILURESEAM_H
#define QZEFB_TESTS_HEAPFAILURESEAM_H

// failAt for every request failing.
const unsigned long kHeapFailAll = ~0ul;

// Counts this thread's requests from now; the request failAt (from 1) fails,
// or each with kHeapFailAll; 0 fails none.
void HeapFailureArm(unsigned long failAt);
// Stops counting and failing; the requests made while armed.
unsigned long HeapFailureDisarm();

#endif
