/* SPDX-License-Identifier: MIT */
// The file view's reading, inside the platform layer: the portable part
// (FileSnapshot.cpp) takes a file's bytes between two looks at the file, and
// each system's half gives it the looks and the reads.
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

// The system's half: the stamp of the open file, and up to size bytes read
// from offset (fewer only at the file's end; 0 there). Each returns 0 or an
// errno number.
unsigned int QzStampFile(QzFileHandle file, QzFileStamp *stamp);
unsigned int QzReadFileAt(QzFileHandle file, uint64_t offset, void *buffer, size_t size,
                          size_t *got);
// Waits, where the file system offers a way, until no write of the file is
// in progress (one that has begun is let finish first).
void QzAwaitWriters(QzFileHandle file);
// The time now on the clock the file system stamps changes with, in the unit
// of QzFileStamp::changed.
uint64_t QzFileClock();
// QzFileStamp::changed units in a second.
extern const uint64_t kQzFileClockPerSecond;

// A copy of the file's bytes from its start, up to limit of them or its end,
// read (QzReadFileAt) into a block of private memory that copy then shows
// (copy->size the bytes copied, a zero behind them, handle null), released by
// QzReleaseCopy. 0 or an errno number.
unsigned int QzCopyFile(QzFileHandle file, size_t limit, QZFileView *copy);
void QzReleaseCopy(QZFileView *copy);

// How the system's half opened the file: writersRefused when no other
// program may write it while the handle is open (a share mode).
enum QzFileSharing { kQzWritersAllowed, kQzWritersRefused };

// Reads the whole open file into private memory, the bytes of one moment:
// when the file changes while it is copied, it is copied again, and a file
// changed shortly before is copied until two copies agree. 0 and the view,
// or an errno number (EAGAIN when it could not be settled, EFBIG when it is
// larger than a host file set can be).
unsigned int QzReadSnapshot(QzFileHandle file, QzFileSharing sharing, QZFileView *view);

#endif
