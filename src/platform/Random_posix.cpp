// SPDX-License-Identifier: MIT
// Random bytes on POSIX systems: getrandom, which waits only until the system's
// pool is first seeded, early in boot.
#include <errno.h>
#include <sys/random.h>

#include "QZPlatform.h"

unsigned int QZPlatformRandomBytes(void *buffer, size_t size) {
    unsigned char *at = (unsigned char *)buffer;
    while (size != 0) {
        const ssize_t got = getrandom(at, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return (unsigned int)errno;
        }
        at += got;
        size -= (size_t)got;
    }
    return 0;
}
