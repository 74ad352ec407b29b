// SPDX-License-Identifier: MIT
// Makes four engineering allocations straight after load and prints one
// character each: 1 for a block, 0 for null.
#include <stdio.h>

#include "libqzecommon.h"

int main() {
    for (int i = 0; i < 4; ++i) {
        void *block = QZEEngMalloc(8, "probe", 1);
        putchar(block != nullptr ? '1' : '0');
        if (block != nullptr) QZEEngFree(block, "probe", 2);
    }
    putchar('\n');
    return 0;
}
