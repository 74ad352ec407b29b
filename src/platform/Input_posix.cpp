// SPDX-License-Identifier: MIT
// A file named on a command line, opened for reading on POSIX systems. The
// open of a FIFO waits for a writer, so it is made without waiting, and the
// file looked at through the open descriptor, which no rename can swap.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QZPlatform.h"

unsigned int QZPlatformOpenRegularFile(const char *path, FILE **file) {
    if (path == nullptr || file == nullptr) return EINVAL;
    *file = nullptr;
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (unsigned int)errno;
    struct stat info;
    unsigned int error = 0;
    int flags;
    if (fstat(fd, &info) != 0)
        error = (unsigned int)errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = QZPLATFORM_NOT_REGULAR_FILE;
    else if ((flags = fcntl(fd, F_GETFL)) < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = (unsigned int)errno;
    else if ((*file = fdopen(fd, "rb")) == nullptr)
        error = (unsigned int)errno;
    if (error != 0) close(fd);
    return error;
}
