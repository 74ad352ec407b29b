/* SPDX-License-Identifier: MIT */
// Host files crafted against fixed hash functions and against a byte search
// that restarts at every zero, beside ordinary files of the same size, for the
// tests and the benchmark that show the readers stay linear on any input.
#ifndef QZEFB_BENCH_HFSCRAFTED_H
#define QZEFB_BENCH_HFSCRAFTED_H

#include <stddef.h>

#include <string>

// View.hfs with views [View n] and one [View n Parameter 1] section each.
// Crafted: the numbers n share a few slots under the multiplicative hash
// (n * 2654435761 >> 7) of a table of at least 2 * views slots; ordinary:
// n = 1, 2, 3 ...
std::string CraftedViewFile(unsigned int views, bool crafted);

// Blkinfo.hfs with blocks of one device, and Blkparam.hfs with
// paramsPerBlock parameters for each block, the blocks taken in turn so that
// every parameter looks its block up. Crafted: the tags share a few slots
// under FNV-1a in a table of at least 2 * blocks slots; ordinary: B1, B2 ...
void CraftedBlockFiles(unsigned int blocks, unsigned int paramsPerBlock, bool crafted,
                       std::string *blkinfo, std::string *blkparam);

// Device.hfs with one device whose PdTag value is followed, in its line, by
// filler bytes of fill ('\0' for the crafted run of zero bytes, a letter for
// the ordinary one); about bytes long.
std::string CraftedValueRunFile(size_t bytes, char fill);

#endif
