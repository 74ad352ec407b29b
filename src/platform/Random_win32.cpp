// SPDX-License-Identifier: MIT
// Random bytes on Windows: the C library's rand_s, which draws on the system's
// generator, 32 bits a call.
#define _CRT_RAND_S
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "QZPlatform.h"

unsigned int QZPlatformRandomBytes(void *buffer, size_t size) {
    unsigned char *at = (unsigned char *)buffer;
    while (size != 0) {
        unsigned int word;
        if (rand_s(&word) != 0) return EIO;
        const size_t n = size < sizeof word ? size : sizeof word;
        memcpy(at, &word, n);
        at += n;
        size -= n;
    }
    return 0;
}
