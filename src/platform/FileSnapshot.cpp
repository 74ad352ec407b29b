// SPDX-License-Identifier: MIT
// A file view is a copy of the file's bytes in private memory, not a mapping
// of the file: another program may truncate or rewrite a host file while a
// call reads it (an editor saving it truncates first), and a mapping's pages
// past the new end would then fault in the caller's process. The copy is
// taken between two stamps of the file; when they differ, or the file ends
// early or goes on, the bytes may mix two contents and are copied again.
//
// The stamps cannot see a save in place that began before the first of them:
// the system moves a file's times when a write starts, before its bytes land,
// and a save of the same size leaves the size as it was. So a file changed
// shortly before its copy began is read once more and compared with the copy
// byte for byte; only a copy that the file reads as again is one moment of
// it. A writer that stalls half-way through one save for longer than that
// window, and stays stalled through both reads, cannot be told from a file
// at rest.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "QZPlatformFiles.h"

namespace {
// Copies of a file that keeps changing before the view gives up.
const int kSnapshotAttempts = 8;
// The largest host file a view takes, refused by its size before a byte is
// copied: a full segment's largest file is well under a megabyte and a set of
// many segments some tens of megabytes, while the copy of a larger file (a
// sparse one costs its writer no disk) would take that much memory.
const uint64_t kLargestView = (uint64_t)1 << 30;
// A change this recent when a copy begins may belong to a save still being
// written: many times what a save of the largest file takes.
const uint64_t kRecentChangeSeconds = 2;
// The second read compares the file with the copy a piece at a time.
const size_t kComparePiece = (size_t)64 << 10;

bool SameStamp(const QzFileStamp &a, const QzFileStamp &b) {
    return a.size == b.size && a.written == b.written && a.changed == b.changed;
}

// Whether the file's last change (either time; one in the future too) lies
// within the recent window before now.
bool ChangedRecently(const QzFileStamp &stamp, uint64_t now) {
    const uint64_t last = stamp.changed > stamp.written ? stamp.changed : stamp.written;
    const uint64_t window = kRecentChangeSeconds * kQzFileClockPerSecond;
    return now < window || last >= now - window;
}

// Sets *same to whether the file, read again from its start, holds exactly
// the copy's bytes and ends where the copy ends.
unsigned int ReadsAsCopy(QzFileHandle file, const QZFileView &copy, bool *same) {
    char *piece = (char *)malloc(kComparePiece);
    if (piece == nullptr) return ENOMEM;
    const char *bytes = (const char *)copy.address;
    uint64_t at = 0;
    unsigned int error = 0;
    *same = true;
    for (;;) {
        size_t got = 0;
        error = QzReadFileAt(file, at, piece, kComparePiece, &got);
        if (error != 0 || got == 0) break;
        if (got > copy.size - at || memcmp(piece, bytes + at, got) != 0) {
            *same = false;
            break;
        }
        at += got;
    }
    if (at != copy.size) *same = false;
    free(piece);
    return error;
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

unsigned int QzReadSnapshot(QzFileHandle file, QzFileSharing sharing, QZFileView *view) {
    for (int attempt = 0; attempt < kSnapshotAttempts; ++attempt) {
        QzFileStamp before, after;
        unsigned int error = QzStampFile(file, &before);
        if (error != 0) return error;
        if (before.size > kLargestView) return EFBIG;
        const bool recent = sharing == kQzWritersAllowed && ChangedRecently(before, QzFileClock());
        if (recent) QzAwaitWriters(file);
        // One byte more than the file has: a copy that takes it saw the file
        // grow.
        QZFileView copy = {nullptr, 0, nullptr};
        error = QzCopyFile(file, (size_t)before.size + 1, &copy);
        if (error != 0) return error;
        error = QzStampFile(file, &after);
        bool settled = error == 0 && copy.size == before.size && SameStamp(before, after);
        if (settled && recent) {
            error = ReadsAsCopy(file, copy, &settled);
            if (error == 0) error = QzStampFile(file, &after);
            settled = settled && error == 0 && SameStamp(before, after);
        }
        if (settled) {
            *view = copy;
            return 0;
        }
        QzReleaseCopy(&copy);
        if (error != 0) return error;
    }
    return EAGAIN;
}
