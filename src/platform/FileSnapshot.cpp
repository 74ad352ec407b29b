// SPDX-License-Identifier: MIT
// A file view is a copy of the file's bytes in private memory, not a mapping
// of the file: another program may truncate or rewrite a host file while a
// call reads it (an editor saving it truncates first), and a mapping's pages
// past the new end would then fault in the caller's process. The copy is
// taken between two stamps of the file; when they differ, or the file ends
// early or goes on, the bytes may mix two contents and are copied again.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "QZPlatformFiles.h"

namespace {
// Copies of a file that keeps changing before the view gives up.
const int kSnapshotAttempts = 8;
// The largest file a view takes: its bytes are copied whole, and the file map
// that offers them counts its size in 32 bits.
const uint64_t kLargestView = 0xFFFFFFFFu;

bool SameStamp(const QzFileStamp &a, const QzFileStamp &b) {
    return a.size == b.size && a.written == b.written && a.changed == b.changed;
}
}  // namespace

unsigned int QzCopyFile(QzFileHandle file, size_t limit, QZFileView *copy) {
    char *bytes = (char *)QZPlatformAllocateBlock(limit + 1);
    if (bytes == nullptr) return ENOMEM;
    size_t total = 0;
    while (total < limit) {
        size_t got = 0;
        unsigned int error = QzReadFileAt(file, total, bytes + total, limit - total, &got);
        if (error != 0) {
            QZPlatformFreeBlock(bytes);
            return error;
        }
        if (got == 0) break;
        total += got;
    }
    bytes[total] = '\0';
    copy->address = bytes;
    copy->size = total;
    copy->handle = nullptr;
    return 0;
}

void QzReleaseCopy(QZFileView *copy) {
    QZPlatformFreeBlock((void *)copy->address);
    copy->address = nullptr;
    copy->size = 0;
    copy->handle = nullptr;
}

unsigned int QzReadSnapshot(QzFileHandle file, QZFileView *view) {
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        QzFileStamp before, after;
        unsigned int error = QzStampFile(file, &before);
        if (error != 0) return error;
        if (before.size > kLargestView || before.size >= (uint64_t)PTRDIFF_MAX - 1) return EFBIG;
        // One byte more than the file has: a copy that takes it saw the file
        // grow.
        QZFileView copy = {nullptr, 0, nullptr};
        error = QzCopyFile(file, (size_t)before.size + 1, &copy);
        if (error != 0) return error;
        error = QzStampFile(file, &after);
        if (error == 0 && copy.size == before.size && SameStamp(before, after)) {
            *view = copy;
            return 0;
        }
        QzReleaseCopy(&copy);
        if (error != 0) return error;
    }
    return EAGAIN;
}
