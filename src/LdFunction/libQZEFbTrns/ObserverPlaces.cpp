// SPDX-License-Identifier: MIT
// Places in the file being read, found only when a report or the tables view
// asks: lines are counted forward from the place asked for last, as reports
// come in file order; a place behind it is found in an index of every line's
// start, built once per file at the first such place. Either way a call
// counts each byte a bounded number of times, however many reports it makes.
#include <stdlib.h>
#include <string.h>

#include "Observer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QZEFbLocation kNowhere = {QZEFB_FILE_NONE, 0, 0};
const size_t kBlock = 16;

// The LFs from p to to, sixteen bytes at a look, four looks at a time: each
// byte of a sum counts the LFs of its place, up to 63 steps of four, and the
// bytes are added up then. The last few bytes are looked at as a block too,
// the bytes from to on masked off, where sixteen can be read in front of
// limit.
unsigned int CountLineFeeds(const char *p, const char *to, const char *limit) {
    unsigned int count = 0;
#if defined(__SSE2__)
    const size_t kStepsPerSum = 63, kStep = 4 * kBlock;
    const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    while (to - p >= (ptrdiff_t)kBlock) {
        __m128i sum = zero;
        for (size_t n = 0; n < kStepsPerSum && to - p >= (ptrdiff_t)kStep; ++n, p += kStep) {
            const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)p), lf);
            const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + kBlock)), lf);
            const __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + 2 * kBlock)), lf);
            const __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + 3 * kBlock)), lf);
            sum = _mm_sub_epi8(sum, _mm_add_epi8(_mm_add_epi8(a, b), _mm_add_epi8(c, d)));
        }
        if (to - p < (ptrdiff_t)kStep) {  // at most three blocks left
            for (; to - p >= (ptrdiff_t)kBlock; p += kBlock)
                sum = _mm_sub_epi8(sum, _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)p), lf));
        }
        const __m128i halves = _mm_sad_epu8(sum, zero);
        count += (unsigned int)_mm_cvtsi128_si32(halves) + (unsigned int)_mm_extract_epi16(halves, 4);
    }
    if (to > p && limit - p >= (ptrdiff_t)kBlock) {
        const __m128i places = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i below = _mm_cmplt_epi8(places, _mm_set1_epi8((char)(to - p)));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)p), lf), below);
        const __m128i halves = _mm_sad_epu8(_mm_sub_epi8(zero, hits), zero);
        count += (unsigned int)_mm_cvtsi128_si32(halves) + (unsigned int)_mm_extract_epi16(halves, 4);
        p = to;
    }
#else
    (void)limit;
#endif
    for (; p < to; ++p) count += *p == '\n';
    return count;
}

// The first byte of the line that at is in, not in front of begin: behind
// the last LF in front of at, sought sixteen bytes at a look.
const char *LineStartBefore(const char *begin, const char *at) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at - begin >= (ptrdiff_t)kBlock; at -= kBlock) {
        const uint32_t bits =
            (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(at - kBlock)), lf));
        if (bits != 0) return at - kBlock + (31 - __builtin_clz(bits)) + 1;
    }
#endif
    while (at > begin && at[-1] != '\n') --at;
    return at;
}

const char *LineStartOf(const HfsLinePlaces *lines, const char *at) {
    return LineStartBefore(lines->begin, at);
}

void CountForward(HfsLinePlaces *lines, const char *to) {
    const unsigned int count = CountLineFeeds(lines->counted, to, lines->end);
    if (count != 0) {
        lines->line += count;
        lines->lineStart = LineStartOf(lines, to);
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
    // Room for the starts of the LFs of one more block, then the block's.
    for (const char *p = lines->begin; p < lines->end; p += kBlock) {
        if (count + kBlock > room) {
            uint32_t *grown = (uint32_t *)realloc(starts, 2 * room * sizeof *starts);
            if (grown == nullptr) {
                free(starts);
                return false;
            }
            starts = grown;
            room *= 2;
        }
        const uint32_t offset = (uint32_t)(p - lines->begin);
#if defined(__SSE2__)
        if (lines->end - p >= (ptrdiff_t)kBlock) {
            const __m128i bytes = _mm_loadu_si128((const __m128i *)p);
            for (uint32_t bits = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
                 bits != 0; bits &= bits - 1)
                starts[count++] = offset + (uint32_t)__builtin_ctz(bits) + 1;
            continue;
        }
#endif
        for (uint32_t i = 0; p + i < lines->end && i < kBlock; ++i) {
            if (p[i] == '\n') starts[count++] = offset + i + 1;
        }
    }
    lines->starts = starts;
    lines->startCount = (unsigned int)count;
    return true;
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
    // Once there is an index, a place far ahead is searched in it too: no
    // stretch is counted twice over.
    const ptrdiff_t kCountAheadMax = 4096;
    if (at < lines->counted || (lines->starts != nullptr && at - lines->counted > kCountAheadMax)) {
        if (lines->starts == nullptr && !lines->indexFailed) lines->indexFailed = !BuildLineIndex(lines);
        if (lines->starts != nullptr) {
            // The last line start at or in front of at.
            const uint32_t offset = (uint32_t)(at - lines->begin);
            unsigned int low = 0, high = lines->startCount;
            while (high - low > 1) {
                const unsigned int middle = low + (high - low) / 2;
                if (lines->starts[middle] <= offset) low = middle; else high = middle;
            }
            // Counted forward from here on, as the places asked for next
            // are mostly close behind it.
            lines->counted = at;
            lines->line = low + 1;
            lines->lineStart = lines->begin + lines->starts[low];
            return {observation->file, lines->line, offset - lines->starts[low] + 1};
        }
        if (at < lines->counted) {  // the long way: from the first line
            lines->counted = lines->begin;
            lines->lineStart = lines->begin;
            lines->line = 1;
        }
    }
    CountForward(lines, at);
    return {observation->file, lines->line, (unsigned int)(at - lines->lineStart) + 1};
}

namespace {

// The line that at stands in, when at is in the file being read: its first
// byte, and, where text is asked for, the line without its line end in *text
// and *length.
const char *LineAround(const HfsObservation *observation, const char *at, const char **text,
                       size_t *length) {
    const HfsLinePlaces *lines = &observation->lines;
    if (text != nullptr) {
        *text = nullptr;
        *length = 0;
    }
    if (observation->file == QZEFB_FILE_NONE || at == nullptr || at < lines->begin || at > lines->end)
        return nullptr;
    const char *start = LineStartOf(lines, at);
    if (text != nullptr) {
        *text = start;
        *length = (size_t)(LineEndOf(lines, start) - start);
    }
    return start;
}

}  // namespace

namespace {

// A byte of the header line of the section whose key lines begin at keys:
// its LF, or the end of a file whose last line is the header.
const char *InHeader(const HfsLinePlaces *lines, const char *keys) {
    return keys != nullptr && keys > lines->begin && keys[-1] == '\n' ? keys - 1 : keys;
}

// The column of the header's '[' in the line from start, which inHeader is in.
unsigned int BracketColumn(const char *start, const char *inHeader) {
    const char *bracket = start;
    while (bracket < inHeader && *bracket != '[') ++bracket;
    return bracket < inHeader ? (unsigned int)(bracket - start) + 1 : 1;
}

}  // namespace

QZEFbLocation LocateHeader(HfsObservation *observation, const char *keys, const char **text,
                           size_t *length) {
    const char *inHeader = InHeader(&observation->lines, keys);
    const char *start = LineAround(observation, inHeader, text, length);
    if (start == nullptr) return kNowhere;
    // Lines are counted to the line's start, where no line start is sought.
    QZEFbLocation at = LocateByte(observation, start);
    at.column = BracketColumn(start, inHeader);
    return at;
}

QZEFbLocation LocateKeyLine(HfsObservation *observation, const char *value, const char **text,
                            size_t *length) {
    const char *start = LineAround(observation, value, text, length);
    if (start == nullptr) return kNowhere;
    const char *key = start;
    while (key < value && (*key == ' ' || *key == '\t')) ++key;
    QZEFbLocation at = LocateByte(observation, start);
    at.column += (unsigned int)(key - start);
    return at;
}

void ReleaseLinePlaces(HfsLinePlaces *lines) {
    free(lines->starts);
    memset(lines, 0, sizeof *lines);
}

void BeginLineSweep(HfsObservation *observation) {
    observation->sweep = {observation->lines.begin, 1};
}

QZEFbLocation RowHeaderPlace(HfsObservation *observation, const char *keys) {
    const HfsLinePlaces *lines = &observation->lines;
    HfsLineSweep *sweep = &observation->sweep;
    const char *inHeader = InHeader(lines, keys);
    if (observation->file == QZEFB_FILE_NONE || sweep->at == nullptr || inHeader < sweep->at ||
        inHeader > lines->end)
        return LocateHeader(observation, keys, nullptr, nullptr);
    sweep->line += CountLineFeeds(sweep->at, inHeader, lines->end);
    sweep->at = inHeader;
    return {observation->file, sweep->line, BracketColumn(LineStartBefore(lines->begin, inHeader), inHeader)};
}

namespace {

// The file of each table, by QZEFbRecordKind.
const int kFileOfKind[QZEFB_RECORD_END_] = {
    QZEFB_FILE_NONE,     QZEFB_FILE_DEVICE,   QZEFB_FILE_BLKINFO,  QZEFB_FILE_BLKPARAM, QZEFB_FILE_TERMINAL,
    QZEFB_FILE_TERMINAL, QZEFB_FILE_VCRUSAGE, QZEFB_FILE_VIEW,     QZEFB_FILE_VIEW,
};
static_assert(QZEFB_RECORD_VIEW_PARAM + 1 == QZEFB_RECORD_END_, "a file for every kind");

}  // namespace

void HfsRowPlaces::AddColumn(unsigned int column) {
    columns.Add({(uint32_t)lines.count, column});
    if (columns.failed) lines.failed = true;  // no row without its column
}

QZEFbLocation HfsRowPlaces::At(int file, size_t row) const {
    if (row >= lines.count || lines.items[row] == 0) return kNowhere;
    size_t low = 0, high = columns.count;  // the first column of a row at or behind row
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (columns.items[middle].row < row) low = middle + 1; else high = middle;
    }
    const unsigned int column = low < columns.count && columns.items[low].row == row ? columns.items[low].column : 1;
    return {file, lines.items[row], column};
}

QZEFbLocation RowPlace(const HfsObservation *observation, int kind, unsigned int index) {
    if (kind == QZEFB_RECORD_PAIR_TERMINAL) kind = QZEFB_RECORD_HOST_TERMINAL;  // one table
    if (kind <= QZEFB_RECORD_NONE || kind >= QZEFB_RECORD_END_) return kNowhere;
    return observation->rows[kind].At(kFileOfKind[kind], index);
}

QZEFbLocation ViewParamPlace(const HfsObservation *observation, unsigned int view, unsigned int param,
                             size_t *start) {
    // Asked view by view in order: one walk along the starts serves them all.
    const HfsKeptList<HfsViewParamStart> &starts = observation->viewParamStarts;
    while (*start < starts.count && starts.items[*start].view < view) ++*start;
    if (*start >= starts.count || starts.items[*start].view != view) return kNowhere;
    return observation->viewParams.At(QZEFB_FILE_VIEW, (size_t)starts.items[*start].first + param);
}
