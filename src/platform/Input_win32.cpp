// SPDX-License-Identifier: MIT
// A file named on a command line, opened for reading on Windows: an open
// never waits there, and the open file is looked at before it is read.
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include "QZPlatform.h"

unsigned int QZPlatformOpenRegularFile(const char *path, FILE **file) {
    if (path == nullptr || file == nullptr) return EINVAL;
    *file = fopen(path, "rb");
    if (*file == nullptr) return (unsigned int)errno;
    struct stat info;
    unsigned int error = 0;
    if (fstat(_fileno(*file), &info) != 0)
        error = (unsigned int)errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = QZPLATFORM_NOT_REGULAR_FILE;
    if (error != 0) {
        fclose(*file);
        *file = nullptr;
    }
    return error;
}
