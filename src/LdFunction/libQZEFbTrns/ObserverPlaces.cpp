// Places in the file being read, found only when a report or the tables view
// asks: lines are counted forward from the place asked for last, as reports
// come in file order; a place behind it is found in an index of every line's
// start, built once per file at the first such place. Either way a call
// counts each byte a bounded number of times, however many reports it makes.
#include <stdlib.h>
#include <string.h>

#include "Observer.h"

namespace {

const QZEFbLocation kNowhere = {QZEFB_FILE_NONE, 0, 0};

void CountForward(HfsLinePlaces *lines, const char *to) {
    const char *p = lines->counted;
    while (p < to) {
        const char *lf = (const char *)memchr(p, '\n', (size_t)(to - p));
        if (lf == nullptr) break;
        ++lines->line;
        lines->lineStart = lf + 1;
        p = lf + 1;
    }
    lines->counted = to;
}

// The index of line starts; false when its memory cannot be had. Mapped files
// have a 32-bit size, so an offset is 32 bits.
bool BuildLineIndex(HfsLinePlaces *lines) {
    size_t room = 1024, count = 0;
    uint32_t *starts = (uint32_t *)calloc(room, sizeof *starts);
    if (starts == nullptr) return false;
    starts[count++] = 0;
    for (const char *p = lines->begin; p < lines->end;) {
        const char *lf = (const char *)memchr(p, '\n', (size_t)(lines->end - p));
        if (lf == nullptr) break;
        if (count == room) {
            uint32_t *grown = (uint32_t *)realloc(starts, 2 * room * sizeof *starts);
            if (grown == nullptr) {
                free(starts);
                return false;
            }
            starts = grown;
            room *= 2;
        }
        starts[count++] = (uint32_t)(lf + 1 - lines->begin);
        p = lf + 1;
    }
    lines->starts = starts;
    lines->startCount = (unsigned int)count;
    return true;
}

// The first byte of the line that at is in.
const char *LineStartOf(const HfsLinePlaces *lines, const char *at) {
    while (at > lines->begin && at[-1] != '\n') --at;
    return at;
}

// The end of the line that at is in, without its CR LF or LF.
const char *LineEndOf(const HfsLinePlaces *lines, const char *at) {
    const char *lf = (const char *)memchr(at, '\n', (size_t)(lines->end - at));
    const char *end = lf != nullptr ? lf : lines->end;
    if (end > at && end[-1] == '\r') --end;
    return end;
}

}  // namespace

QZEFbLocation LocateByte(HfsObservation *observation, const char *at) {
    HfsLinePlaces *lines = &observation->lines;
    if (observation->file == QZEFB_FILE_NONE || at == nullptr || at < lines->begin || at > lines->end)
        return kNowhere;
    if (at < lines->counted) {
        if (lines->starts == nullptr && !lines->indexFailed) lines->indexFailed = !BuildLineIndex(lines);
        if (lines->starts != nullptr) {
            // The last line start at or in front of at.
            const uint32_t offset = (uint32_t)(at - lines->begin);
            unsigned int low = 0, high = lines->startCount;
            while (high - low > 1) {
                const unsigned int middle = low + (high - low) / 2;
                if (lines->starts[middle] <= offset) low = middle; else high = middle;
            }
            return {observation->file, low + 1, offset - lines->starts[low] + 1};
        }
        lines->counted = lines->begin;  // the long way: from the first line
        lines->lineStart = lines->begin;
        lines->line = 1;
    }
    CountForward(lines, at);
    return {observation->file, lines->line, (unsigned int)(at - lines->lineStart) + 1};
}

namespace {

// The line that at stands in, when at is in the file being read: its first
// byte, and the line without its line end in *text and *length.
const char *LineAround(const HfsObservation *observation, const char *at, const char **text,
                       size_t *length) {
    const HfsLinePlaces *lines = &observation->lines;
    *text = nullptr;
    *length = 0;
    if (observation->file == QZEFB_FILE_NONE || at == nullptr || at < lines->begin || at > lines->end)
        return nullptr;
    const char *start = LineStartOf(lines, at);
    *text = start;
    *length = (size_t)(LineEndOf(lines, start) - start);
    return start;
}

}  // namespace

QZEFbLocation LocateHeader(HfsObservation *observation, const char *keys, const char **text,
                           size_t *length) {
    // The key lines begin behind the header's LF, or at the end of a file
    // whose last line is the header.
    const char *inHeader =
        keys != nullptr && keys > observation->lines.begin && keys[-1] == '\n' ? keys - 1 : keys;
    const char *start = LineAround(observation, inHeader, text, length);
    if (start == nullptr) return kNowhere;
    const char *bracket = start;
    while (bracket < inHeader && *bracket != '[') ++bracket;
    return LocateByte(observation, bracket < inHeader ? bracket : start);
}

QZEFbLocation LocateKeyLine(HfsObservation *observation, const char *value, const char **text,
                            size_t *length) {
    const char *key = LineAround(observation, value, text, length);
    if (key == nullptr) return kNowhere;
    while (key < value && (*key == ' ' || *key == '\t')) ++key;
    return LocateByte(observation, key);
}

void ReleaseLinePlaces(HfsLinePlaces *lines) {
    free(lines->starts);
    memset(lines, 0, sizeof *lines);
}

void KeepRowPlace(HfsRowPlaces *rows, size_t index, QZEFbLocation at) {
    if (rows->failed) return;
    if (index >= rows->room) {
        size_t room = rows->room != 0 ? rows->room : 64;
        while (room <= index) room *= 2;
        QZEFbLocation *grown = (QZEFbLocation *)realloc(rows->at, room * sizeof *grown);
        if (grown == nullptr) {
            free(rows->at);
            memset(rows, 0, sizeof *rows);
            rows->failed = true;
            return;
        }
        rows->at = grown;
        rows->room = room;
    }
    // Positions are kept in order; one left out has no place.
    for (; rows->count < index; ++rows->count) rows->at[rows->count] = kNowhere;
    rows->at[index] = at;
    if (rows->count <= index) rows->count = index + 1;
}

QZEFbLocation RowPlace(const HfsObservation *observation, int kind, unsigned int index) {
    if (kind == QZEFB_RECORD_PAIR_TERMINAL) kind = QZEFB_RECORD_HOST_TERMINAL;  // one table
    if (kind <= QZEFB_RECORD_NONE || kind >= QZEFB_RECORD_END_) return kNowhere;
    const HfsRowPlaces *rows = &observation->rows[kind];
    return index < rows->count ? rows->at[index] : kNowhere;
}
