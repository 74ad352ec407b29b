/* SPDX-License-Identifier: MIT */
// The floor: one pass over a file's bytes in memory that finds every line
// start and its first non-blank byte, the least any line reader must do.
#ifndef QZEFB_BENCH_FLOORPASS_H
#define QZEFB_BENCH_FLOORPASS_H

#include <string.h>

// The sum of the first non-blank byte of every line, so that the pass
// cannot be left out.
inline unsigned long FloorPass(const char *p, const char *end) {
    unsigned long firsts = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (p < end) firsts += (unsigned char)*p;
        const char *lf = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (lf == nullptr) break;
        p = lf + 1;
    }
    return firsts;
}

#endif
