// The file view's reading, inside the platform layer: the portable part
// (FileSnapshot.cpp) takes a file's bytes between two looks at the file, and
// each system's half gives it the looks and the copy.
#ifndef QZPLATFORMFILES_H
#define QZPLATFORMFILES_H

#include <stddef.h>
#include <stdint.h>

#include "QZPlatform.h"

// What a file shows of its last change: two stamps are equal only when the
// file was not written, truncated or grown between them (as far as the file
// system's times tell).
struct QzFileStamp {
    uint64_t size;
    uint64_t written;   // modification time, in the system's own unit
    uint64_t changed;   // status change time (or 0 where the system has none)
};

// One open file of the system's half: a descriptor or a handle.
typedef intptr_t QzFileHandle;

// The system's half: the stamp of the open file; up to size bytes read from
// offset (fewer only at the file's end; 0 there); and a copy of the file's
// bytes from its start, up to limit of them or its end, into private memory
// that copy then shows (copy->size the bytes copied, a zero behind them),
// released by QzReleaseCopy. Each returns 0 or an errno number.
unsigned int QzStampFile(QzFileHandle file, QzFileStamp *stamp);
unsigned int QzReadFileAt(QzFileHandle file, uint64_t offset, void *buffer, size_t size,
                          size_t *got);
unsigned int QzCopyFile(QzFileHandle file, size_t limit, QZFileView *copy);
void QzReleaseCopy(QZFileView *copy);

// A copy of the systems without a better one: the bytes read into a block of
// the heap (QzReadFileAt), released by QzReleaseHeapCopy. handle is null.
unsigned int QzCopyIntoHeap(QzFileHandle file, size_t limit, QZFileView *copy);
void QzReleaseHeapCopy(QZFileView *copy);

// Reads the whole open file into private memory, the bytes of one moment:
// when the file changes while it is copied, it is copied again. 0 and the
// view, or an errno number (EAGAIN when it kept changing, EFBIG when it does
// not fit in memory).
unsigned int QzReadSnapshot(QzFileHandle file, QZFileView *view);

#endif
