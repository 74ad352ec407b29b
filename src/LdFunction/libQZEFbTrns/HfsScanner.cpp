// SPDX-License-Identifier: MIT
// The host file scanner. It walks the mapped bytes in place with forward
// searches bounded by end: a mapped file carries no terminating zero.
#include "HfsScanner.h"
#include "HfsKeyLook.h"

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace hfs;

namespace {

struct SectionName {
    HfsSectionKind kind;
    const char *name1;
    const char *name2;  // "" when the header has one word
    size_t length1, length2;
};

#define HFS_SECTION_NAME_(kind, name1, name2) \
    {kind, name1, name2, sizeof(name1) - 1, sizeof(name2) - 1}

constexpr SectionName kSectionNames[] = {  // in the order of the kinds
    HFS_SECTION_NAME_(HFS_SECTION_DEVICE, "Device", ""),
    HFS_SECTION_NAME_(HFS_SECTION_BLOCK, "Block", ""),
    HFS_SECTION_NAME_(HFS_SECTION_PARAMETER, "Parameter", ""),
    HFS_SECTION_NAME_(HFS_SECTION_TERMINAL, "Terminal", ""),
    HFS_SECTION_NAME_(HFS_SECTION_VCR_USAGE, "VCR", "Usage"),
    HFS_SECTION_NAME_(HFS_SECTION_VIEW, "View", ""),
    HFS_SECTION_NAME_(HFS_SECTION_VIEW_PARAMETER, "View", "Parameter"),
    HFS_SECTION_NAME_(HFS_SECTION_TYPE, "Type", ""),
};

#undef HFS_SECTION_NAME_

constexpr size_t kSectionKinds = sizeof kSectionNames / sizeof kSectionNames[0];

constexpr bool InKindOrder() {
    for (size_t i = 0; i < kSectionKinds; ++i) {
        if (kSectionNames[i].kind != (HfsSectionKind)(i + 1)) return false;
    }
    return true;
}
static_assert(InKindOrder(), "the row of kind k is kSectionNames[k - 1]");

const SectionName *SectionRow(HfsSectionKind kind) {
    return kind >= 1 && kind <= kSectionKinds ? &kSectionNames[kind - 1] : nullptr;
}


const size_t kHeaderDigitsMax = 10;

// The first byte from p on that is a, b or c, or end. Lines are short: one
// 16-byte compare usually finds it where a byte loop would stumble on every
// byte, and a library call would cost more than the search.
inline const char *FindFirstOf(const char *p, const char *end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128((const __m128i *)p);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_cmpeq_epi8(v, vc));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz((unsigned int)mask);
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c) ++p;
    return p;
}

// The same for four bytes.
inline const char *FindFirstOf4(const char *p, const char *end, char a, char b, char c, char d) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c),
                  vd = _mm_set1_epi8(d);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128((const __m128i *)p);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz((unsigned int)mask);
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c && *p != d) ++p;
    return p;
}

// The key of the line from p to its '=': at one look when the text in front
// of it is a whole key name and 32 bytes can be read from p; else along the
// chain.
inline HfsKeyKind FindLineKey(const char *p, const char *equals, const char *end) {
    const size_t length = (size_t)(equals - p);
    if (length < kWholeNameMax && end - p >= (ptrdiff_t)kWholeNameMax) {
        const HfsKeyKind kind = WholeKeyAt(p, (uint32_t)length);
        if (kind != HFS_KEY_NONE) return kind;
    }
    const KeyName *key = FindKey(p, equals);
    return key != nullptr ? key->kind : HFS_KEY_NONE;
}

// The first '[' from p on, or null. Headers stand a few lines apart: a
// 32-byte compare in line finds the next one sooner than a library call,
// which is left the long stretches.
inline const char *FindBracket(const char *p, const char *end) {
#if defined(__SSE2__)
    const __m128i bracket = _mm_set1_epi8('[');
    for (int block = 0; block < 4 && end - p >= 32; ++block, p += 32) {
        const __m128i low = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)p), bracket);
        const __m128i high = _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i *)(p + 16)), bracket);
        const uint32_t hits = LookBits(low, high);
        if (hits != 0) return p + __builtin_ctz(hits);
    }
#endif
    return (const char *)memchr(p, '[', (size_t)(end - p));
}

// The next '[' from lineStart on that is the first non-blank byte of its line;
// lineStart begins a line, as does every byte behind an LF. end when none. A
// header line is found by its bracket, so the lines between are passed over
// at the speed of one byte search.
const char *NextHeaderBracket(const char *lineStart, const char *end) {
    if (lineStart < end && *lineStart == '[') return lineStart;  // the reading pass stands on it
    const char *from = lineStart;
    while (from < end) {
        const char *bracket = FindBracket(from, end);
        if (bracket == nullptr) return end;
        const char *p = bracket;
        while (p > lineStart && IsBlank(p[-1])) --p;
        if (p == lineStart || p[-1] == '\n') return bracket;
        from = bracket + 1;
    }
    return end;
}

// Copies the length bytes at from into the value buffer, which holds the last
// value zero-terminated with zeros behind it: clearing as far as that one
// reached keeps it so. A short value, with the file going on behind it, moves
// as one 32-byte block with the bytes behind it cleared on the way.
void StoreValue(char *buffer, const char *from, size_t length, const char *end) {
    const size_t kBlock = 32;
#if defined(__SSE2__)
    if (length < kBlock && (size_t)(end - from) >= kBlock) {
        const __m128i room = _mm_set1_epi8((char)length);
        const __m128i low = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i high = _mm_add_epi8(low, _mm_set1_epi8(16));
        const __m128i a = _mm_loadu_si128((const __m128i *)from);
        const __m128i b = _mm_loadu_si128((const __m128i *)(from + 16));
        _mm_storeu_si128((__m128i *)buffer, _mm_and_si128(a, _mm_cmpgt_epi8(room, low)));
        _mm_storeu_si128((__m128i *)(buffer + 16), _mm_and_si128(b, _mm_cmpgt_epi8(room, high)));
        if (buffer[kBlock] != '\0') {
            memset(buffer + kBlock, 0, strnlen(buffer + kBlock, HFS_VALUE_SIZE - kBlock));
        }
        return;
    }
#endif
    (void)end;
    (void)kBlock;
    memcpy(buffer, from, length);
    if (buffer[length] != '\0') {
        char *behind = buffer + length;
        memset(behind, 0, strnlen(behind, HFS_VALUE_SIZE - length));
    }
}

// The start of the line behind p: one past the next LF, or end.
const char *NextLine(const char *p, const char *end) {
    if (p >= end) return end;
    // Mostly the LF stands right there, behind a CR.
    if (*p == '\n') return p + 1;
    if (end - p >= 2 && p[1] == '\n') return p + 2;
    if (end - p >= 3 && p[2] == '\n') return p + 3;  // "]\r\n" behind a header
    const char *lf;
    SkipLine(p, &lf, (size_t)(end - p));
    return lf < end ? lf + 1 : end;
}

}  // namespace

void SkipBlanks(const char *from, const char *end, const char **to) {
    while (from < end && IsBlank(*from)) ++from;
    *to = from;
}

void SkipLine(const char *from, const char **to, size_t length) {
    const char *lf = (const char *)memchr(from, '\n', length);
    *to = lf != nullptr ? lf : from + length;
}

const char *SkipByteOrderMark(const char *begin, const char *end) {
    static const char kMark[] = "\xEF\xBB\xBF";
    const size_t length = sizeof kMark - 1;
    if ((size_t)(end - begin) >= length && memcmp(begin, kMark, length) == 0) return begin + length;
    return begin;
}

namespace {

// The first byte from p on that is no blank, or end.
inline const char *PastBlanks(const char *p, const char *end) {
    while (p < end && IsBlank(*p)) ++p;
    return p;
}

// Up to ten decimal digits from p on, their value modulo 2^32 (read as a
// signed 32-bit number by the caller); none gives 0. A longer run is left for
// the caller to trip over.
inline const char *PastNumber(const char *p, const char *end, uint32_t *value) {
    const char *last = (size_t)(end - p) > kHeaderDigitsMax ? p + kHeaderDigitsMax : end;
    uint32_t number = 0;
    while (p < last && *p >= '0' && *p <= '9') number = number * 10u + (uint32_t)(*p++ - '0');
    *value = number;
    return p;
}

// The word of length bytes at p, or null when the text there does not begin with it.
inline const char *PastWord(const char *p, const char *end, const char *word, size_t length) {
    return (size_t)(end - p) >= length && SameBytes(p, word, length) ? p + length : nullptr;
}

// MatchSectionHeader; with anyViewNumber a kind-7 header matches whatever its
// view number, which goes to *viewNumber.
int MatchHeader(int mode, HfsScanner *scanner, bool anyViewNumber, int32_t *viewNumber) {
    const char *end = scanner->end;
    // A failed match leaves the cursor on the first non-blank byte, but the
    // last step's, which leaves it where the ']' was looked for.
    const char *p = PastBlanks(scanner->cursor, end);
    scanner->cursor = p;
    const SectionName *row = SectionRow(scanner->sectionKind);
    if (row == nullptr) return HFS_NO_MATCH;
    const bool viewParameter = row->kind == HFS_SECTION_VIEW_PARAMETER;
    const bool twoWords = !viewParameter && row->length2 != 0;

    p = PastWord(p, end, row->name1, row->length1);
    if (p == nullptr) return HFS_NO_MATCH;
    if (twoWords) {
        p = PastWord(PastBlanks(p, end), end, row->name2, row->length2);
        if (p == nullptr) return HFS_NO_MATCH;
    }
    uint32_t number;
    p = PastBlanks(PastNumber(PastBlanks(p, end), end, &number), end);

    if (viewParameter) {
        p = PastWord(p, end, row->name2, row->length2);
        if (p == nullptr) return HFS_NO_MATCH;
        p = PastBlanks(p, end);
        if (anyViewNumber) {
            *viewNumber = (int32_t)number;
        } else if ((int32_t)number != scanner->viewNumber) {
            return HFS_NO_MATCH;
        }
        uint32_t parameterNumber;  // not kept
        p = PastBlanks(PastNumber(p, end, &parameterNumber), end);
    }

    scanner->cursor = p;
    if (p >= end || *p != ']') return HFS_NO_MATCH;
    // Only a whole header sets the number: a torn one leaves the last kept.
    if (mode == HFS_SEEK_NEXT) scanner->sectionNumber = (int32_t)number;
    return HFS_MATCH;
}

}  // namespace

int MatchSectionHeader(int mode, HfsScanner *scanner) {
    return MatchHeader(mode, scanner, false, nullptr);
}

HfsSectionKind HeaderKindAt(const char *bracket, const char *end, int32_t *viewNumber) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.end = end;
    for (size_t k = 1; k <= kSectionKinds; ++k) {
        scanner.sectionKind = (HfsSectionKind)k;
        scanner.cursor = bracket + 1;
        if (MatchHeader(HFS_SEEK_COUNT, &scanner, true, viewNumber) == HFS_MATCH)
            return scanner.sectionKind;
    }
    return HFS_SECTION_NONE;
}

HfsKeyKind KeyOfLine(const char *p, const char *equals, const char *end) {
    return p < equals ? FindLineKey(p, equals, end) : HFS_KEY_NONE;
}

namespace {

enum { HFS_USUAL_NO_MATCH = 0, HFS_USUAL_MATCH = 1, HFS_USUAL_UNSURE = 2 };

const ptrdiff_t kUsualHeaderLook = 64;  // holds "View n Parameter m]" with ten-digit numbers

// The number at p, when a digit stands there; else unsure.
inline bool UsualNumber(const char **p, const char *end, uint32_t *number) {
    if (**p < '0' || **p > '9') return false;
    *p = PastNumber(*p, end, number);
    return true;
}

// The header behind a '[' at p, when it is written as host files write it:
// its name, one blank and its number, for kind 7 then one blank, "Parameter",
// one blank and the parameter's number, each number of up to ten digits,
// right in front of the ']'. Such a header is matched at once, with the
// results of MatchHeader; any other is unsure, for the general steps.
// *number is the header's, for kind 7 its view number; *close its ']'.
inline int MatchUsualHeader(const char *p, const char *end, const SectionName *row,
                            uint32_t *number, const char **close) {
    if (row == nullptr || end - p < kUsualHeaderLook) return HFS_USUAL_UNSURE;
    const bool viewParameter = row->kind == HFS_SECTION_VIEW_PARAMETER;
    if (!viewParameter && row->length2 != 0) return HFS_USUAL_UNSURE;  // "VCR Usage"
    if (p[row->length1] != ' ' || !SameBytes(p, row->name1, row->length1)) return HFS_USUAL_UNSURE;
    const char *q = p + row->length1 + 1;
    if (!UsualNumber(&q, end, number)) return HFS_USUAL_UNSURE;
    if (!viewParameter) {
        if (*q == ']') {
            *close = q;
            return HFS_USUAL_MATCH;
        }
        // The ']' is not where it must be, behind the blanks that may follow
        // the number ("[View n Parameter m]" read as a view's header).
        if (*q == ' ' && !IsBlank(q[1]) && q[1] != ']') return HFS_USUAL_NO_MATCH;
        return IsBlank(*q) ? HFS_USUAL_UNSURE : HFS_USUAL_NO_MATCH;
    }
    if (*q == ']') return HFS_USUAL_NO_MATCH;  // "[View n]": no "Parameter" in front of the ']'
    if (*q != ' ' || q[row->length2 + 1] != ' ' || !SameBytes(q + 1, row->name2, row->length2))
        return HFS_USUAL_UNSURE;
    q += row->length2 + 2;
    uint32_t parameterNumber;  // not kept
    if (!UsualNumber(&q, end, &parameterNumber) || *q != ']') return HFS_USUAL_UNSURE;
    *close = q;
    return HFS_USUAL_MATCH;
}

// SeekSection; in mode 1, true when a header was passed.
bool Seek(int mode, HfsScanner *scanner) {
    scanner->sectionCount = 0;
    const char *end = scanner->end;
    const SectionName *row = SectionRow(scanner->sectionKind);
    // Only a line whose first non-blank byte is '[' can be a header; the
    // cursor begins a line, and after a header the scan goes on behind its LF.
    while (scanner->cursor < end) {
        const char *bracket = NextHeaderBracket(scanner->cursor, end);
        if (bracket == end) break;
        uint32_t number;
        const char *close;
        const int usual = MatchUsualHeader(bracket + 1, end, row, &number, &close);
        if (usual == HFS_USUAL_MATCH &&
            (row->kind != HFS_SECTION_VIEW_PARAMETER || (int32_t)number == scanner->viewNumber)) {
            if (mode == HFS_SEEK_NEXT) {
                scanner->sectionNumber = (int32_t)number;
                scanner->cursor = NextLine(close, end);
                return true;
            }
            ++scanner->sectionCount;
            scanner->cursor = NextLine(close, end);
            continue;
        }
        scanner->cursor = bracket + 1;
        if (usual != HFS_USUAL_UNSURE) {  // no match; the cursor stays in the line
            scanner->cursor = NextLine(scanner->cursor, end);
            continue;
        }
        if (MatchSectionHeader(mode, scanner) == HFS_MATCH) {
            if (mode == HFS_SEEK_NEXT) {
                scanner->cursor = NextLine(scanner->cursor, end);
                return true;
            }
            ++scanner->sectionCount;
        }
        scanner->cursor = NextLine(scanner->cursor, end);
    }
    scanner->cursor = end;
    return false;
}

}  // namespace

void SeekSection(int mode, HfsScanner *scanner) { Seek(mode, scanner); }

int NextSection(HfsScanner *scanner) { return Seek(HFS_SEEK_NEXT, scanner) ? 0 : -1; }

namespace {

// Whether the header behind the '[' at bracket is a [View n Parameter m]
// header, whatever its n, which *viewNumber then is. The scanner's kind is 7;
// the cursor is left in the header's line.
bool MatchViewParameterAt(HfsScanner *scanner, const char *bracket, int32_t *viewNumber) {
    uint32_t number;
    const char *close;
    const SectionName *row = SectionRow(HFS_SECTION_VIEW_PARAMETER);
    const int usual = MatchUsualHeader(bracket + 1, scanner->end, row, &number, &close);
    scanner->cursor = bracket + 1;
    if (usual == HFS_USUAL_MATCH) {
        *viewNumber = (int32_t)number;
        scanner->cursor = close;
        return true;
    }
    if (usual == HFS_USUAL_NO_MATCH) return false;
    return MatchHeader(HFS_SEEK_COUNT, scanner, true, viewNumber) == HFS_MATCH;
}

}  // namespace

int SeekViewParameterHeader(HfsScanner *scanner, int32_t *viewNumber) {
    const char *end = scanner->end;
    const bool viewParameters = scanner->sectionKind == HFS_SECTION_VIEW_PARAMETER;
    while (scanner->cursor < end) {
        const char *bracket = NextHeaderBracket(scanner->cursor, end);
        if (bracket == end) break;
        scanner->cursor = bracket + 1;
        const bool match = viewParameters && MatchViewParameterAt(scanner, bracket, viewNumber);
        scanner->cursor = NextLine(scanner->cursor, end);
        if (match) return HFS_MATCH;
    }
    scanner->cursor = end;
    return HFS_NO_MATCH;
}

HfsSectionKind NextViewHeader(HfsScanner *scanner, int32_t *viewNumber) {
    const char *end = scanner->end;
    const SectionName *viewRow = SectionRow(HFS_SECTION_VIEW);
    HfsSectionKind found = HFS_SECTION_NONE;
    while (found == HFS_SECTION_NONE && scanner->cursor < end) {
        const char *bracket = NextHeaderBracket(scanner->cursor, end);
        if (bracket == end) break;
        // A header is a view's or a parameter section's, never both: each
        // wants its own word behind the first number. The parameter sections
        // are the most, so their form is tried first.
        scanner->sectionKind = HFS_SECTION_VIEW_PARAMETER;
        if (MatchViewParameterAt(scanner, bracket, viewNumber)) {
            found = HFS_SECTION_VIEW_PARAMETER;
        } else {
            uint32_t number;
            const char *close;
            const int usual = MatchUsualHeader(bracket + 1, end, viewRow, &number, &close);
            scanner->cursor = bracket + 1;
            if (usual == HFS_USUAL_MATCH) {
                scanner->sectionNumber = (int32_t)number;
                scanner->cursor = close;
                found = HFS_SECTION_VIEW;
            } else if (usual == HFS_USUAL_UNSURE) {
                scanner->sectionKind = HFS_SECTION_VIEW;
                if (MatchSectionHeader(HFS_SEEK_NEXT, scanner) == HFS_MATCH) found = HFS_SECTION_VIEW;
            }
        }
        scanner->sectionKind = HFS_SECTION_VIEW;
        scanner->cursor = NextLine(found != HFS_SECTION_NONE ? scanner->cursor : bracket + 1, end);
    }
    if (found == HFS_SECTION_NONE) scanner->cursor = end;
    return found;
}

namespace {

// The end of a value from p on: the first CR, ';' or LF, or end. *zero
// becomes the first zero byte in front of it, when there is one. A zero byte
// ends the text, not the line: behind the first one, only the line's end is
// looked for, so a value takes two searches at most whatever it holds.
inline const char *FindValueEnd(HfsScanner *scanner, const char *p, const char *end,
                                const char **zero) {
    ++scanner->valueSearches;
    p = FindFirstOf4(p, end, '\r', ';', '\n', '\0');
    if (p == end || *p != '\0') return p;
    *zero = p;
    ++scanner->valueSearches;
    return FindFirstOf(p + 1, end, '\r', ';', '\n');
}


// The next key line of the section: keyKind set, where its value begins, its
// length as the value buffer takes it (at most 1023 characters) in *stored,
// and as text (up to a zero byte) in the result's length; a null value at the
// section's end.
inline HfsKeyLine ReadKeyLine(HfsScanner *scanner, size_t *stored) {
    const char *end = scanner->end;
    const char *p = scanner->cursor;
    for (;;) {
        HfsLookedLine looked;
        if (LookAtKeyLine(p, end, &looked)) {
            scanner->cursor = looked.next;
            scanner->keyKind = looked.kind;
            *stored = looked.length;
            return HfsKeyLine{looked.value, looked.length};
        }
        while (p < end && IsBlank(*p)) ++p;
        if (p >= end || *p == '[') {
            scanner->cursor = p;
            return HfsKeyLine{nullptr, 0};
        }

        // The first '=' of the line, if the line has one.
        const char *equals = FindFirstOf(p, end, '=', '\n', '\n');
        if (*p == ';' || equals == end || *equals == '\n') {
            p = NextLine(equals, end);
            continue;
        }
        const HfsKeyKind key = FindLineKey(p, equals, end);
        if (key == HFS_KEY_NONE) {
            p = NextLine(equals, end);
            continue;
        }

        // The value runs to the line's end: CR of CR LF, or a lone LF; a ';'
        // in front of it starts a comment.
        const char *from = equals + 1;
        const char *zero = nullptr;
        const char *valueEnd = FindValueEnd(scanner, from, end, &zero);
        scanner->cursor = NextLine(valueEnd, end);
        while (valueEnd > from && IsBlank(valueEnd[-1])) --valueEnd;
        size_t length = (size_t)(valueEnd - from);
        if (length > HFS_VALUE_SIZE - 1) length = HFS_VALUE_SIZE - 1;
        scanner->keyKind = key;
        *stored = length;
        if (zero != nullptr && (size_t)(zero - from) < length) length = (size_t)(zero - from);
        return HfsKeyLine{from, (uint32_t)length};
    }
}

}  // namespace

int NextKeyValue(HfsScanner *scanner) {
    size_t stored;
    const HfsKeyLine line = ReadKeyLine(scanner, &stored);
    if (line.value == nullptr) return -1;
    // The buffer holds the last value, zero-terminated with zeros behind
    // it: clearing as far as that one reached keeps it so.
    StoreValue(scanner->value, line.value, stored, scanner->end);
    return 0;
}

HfsKeyLine NextKeyLine(HfsScanner *scanner) {
    size_t stored;
    return ReadKeyLine(scanner, &stored);
}

void RemoveSeparators(const char *source, char *destination) {
    // Writes never overtake reads, so source and destination may be one text.
    for (; *source != '\0'; ++source) {
        if (*source != '-' && *source != '/' && *source != '_') *destination++ = *source;
    }
    *destination = '\0';
}

void CopyUpper(const char *source, char *destination) {
    size_t i = 0;
    for (; i < HFS_COPY_UPPER_MAX && source[i] != '\0'; ++i) {
        char c = source[i];
        destination[i] = c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
    }
    destination[i] = '\0';
}
