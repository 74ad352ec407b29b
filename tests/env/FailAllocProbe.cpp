// SPDX-License-Identifier: MIT
// Makes four engineering allocations straight after load and prints one
// character each: 1 for a block, 0 for null; with the argument "arm", first
// arms the fault that QZE_FAIL_ALLOC names.
#include <stdio.h>

#include <string.h>

#include "QZEEnvObserve.h"

int main(int argc, char **argv) {
    if (argc > 1 && strcmp(argv[1], "arm") == 0) QZEEnvFailAllocationFromEnvironment();
    for (int i = 0; i < 4; ++i) {
        void *block = QZEEngMalloc(8, "probe", 1);
        putchar(block != nullptr ? '1' : '0');
        if (block != nullptr) QZEEngFree(block, "probe", 2);
    }
    putchar('\n');
    return 0;
}
