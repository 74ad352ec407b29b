// SPDX-License-Identifier: MIT
// Blocks for memory written whole at once, on Windows: large pages are given
// only to processes that hold the privilege to lock memory, which an
// engineering tool does not, so a block is a plain heap block.
#include <stdlib.h>

#include "QZPlatform.h"

extern "C" void *QZPlatformAllocateBlock(size_t size) { return malloc(size != 0 ? size : 1); }

extern "C" void QZPlatformFreeBlock(void *block) { free(block); }

extern "C" void QZPlatformReleaseKeptBlocks(void) {}  // nothing is kept

extern "C" void QZPlatformSetSlowFaultTime(unsigned long) {}  // blocks are not faulted in ahead
