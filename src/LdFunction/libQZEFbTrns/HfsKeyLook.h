/* SPDX-License-Identifier: MIT */
// The key names of host files and the scanner's one look at a key line: most
// key lines are read from their first 32 bytes with a few vector compares, in
// line, by the scanner and by the reading loops; a line the look cannot settle
// is left to NextKeyLine. Internal to the scanner and the reading procedure.
#ifndef QZEFB_HFSKEYLOOK_H
#define QZEFB_HFSKEYLOOK_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "HfsScanner.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hfs {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct KeyName {
    HfsKeyKind kind;
    const char *name;
    size_t length;
};

#define HFS_KEY_NAME_(kind, name) {kind, name, sizeof(name) - 1}

// Tried in this order; the first name a line begins with is its key.
inline constexpr KeyName kKeyNames[] = {
    HFS_KEY_NAME_(HFS_KEY_DS, "DS"),
    HFS_KEY_NAME_(HFS_KEY_PDTAG, "PdTag"),
    HFS_KEY_NAME_(HFS_KEY_VCRUSAGE, "VcrUsage"),
    HFS_KEY_NAME_(HFS_KEY_ACCESS, "Access"),
    HFS_KEY_NAME_(HFS_KEY_BLOCKTAG, "BlockTag"),
    HFS_KEY_NAME_(HFS_KEY_DATASIZE, "DataSize"),
    HFS_KEY_NAME_(HFS_KEY_DATATYPE, "DataType"),
    HFS_KEY_NAME_(HFS_KEY_VIEWTYPE, "ViewType"),
    HFS_KEY_NAME_(HFS_KEY_BLOCKTYPE, "BlockType"),
    HFS_KEY_NAME_(HFS_KEY_VCRNUMBER, "VcrNumber"),
    HFS_KEY_NAME_(HFS_KEY_BLOCKINDEX, "BlockIndex"),
    HFS_KEY_NAME_(HFS_KEY_VIEW1INDEX, "View1Index"),
    HFS_KEY_NAME_(HFS_KEY_VIEW2INDEX, "View2Index"),
    HFS_KEY_NAME_(HFS_KEY_VIEW3INDEX, "View3Index"),
    HFS_KEY_NAME_(HFS_KEY_VIEW4INDEX, "View4Index"),
    HFS_KEY_NAME_(HFS_KEY_NODEADDRESS, "NodeAddress"),
    HFS_KEY_NAME_(HFS_KEY_DEVICECLASS, "DeviceClass"),
    HFS_KEY_NAME_(HFS_KEY_PARAMETERNAME, "ParameterName"),
    HFS_KEY_NAME_(HFS_KEY_PARAMETERINDEX, "ParameterIndex"),
    HFS_KEY_NAME_(HFS_KEY_PAIRTERMINALNUMBER, "PairTerminalNumber"),
    HFS_KEY_NAME_(HFS_KEY_INDEX, "Index"),
};

#undef HFS_KEY_NAME_

inline constexpr int kKeyCount = (int)(sizeof kKeyNames / sizeof kKeyNames[0]);

// The key names by their first byte, each chain in table order: a line is
// tried only against the names that can match it, in the same order.
struct KeyChains {
    int8_t head[256];
    int8_t next[sizeof kKeyNames / sizeof kKeyNames[0]];
};

constexpr KeyChains MakeKeyChains() {
    KeyChains chains{};
    for (int c = 0; c < 256; ++c) chains.head[c] = -1;
    for (int i = kKeyCount - 1; i >= 0; --i) {
        const unsigned char first = (unsigned char)kKeyNames[i].name[0];
        chains.next[i] = chains.head[first];
        chains.head[first] = (int8_t)i;
    }
    return chains;
}

inline constexpr KeyChains kKeyChains = MakeKeyChains();

// Whether the n bytes at a and b are equal, n from 1 to 24: a few word
// compares, overlapping where n is no multiple of the word, none beyond n.
inline bool SameBytes(const char *a, const char *b, size_t n) {
    if (n >= 8) {
        uint64_t x, y, u, v;
        memcpy(&x, a, 8);
        memcpy(&y, b, 8);
        memcpy(&u, a + n - 8, 8);
        memcpy(&v, b + n - 8, 8);
        if (x != y || u != v) return false;
        if (n <= 16) return true;
        memcpy(&x, a + 8, 8);
        memcpy(&y, b + 8, 8);
        return x == y;
    }
    if (n >= 4) {
        uint32_t x, y, u, v;
        memcpy(&x, a, 4);
        memcpy(&y, b, 4);
        memcpy(&u, a + n - 4, 4);
        memcpy(&v, b + n - 4, 4);
        return x == y && u == v;
    }
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The first key name, in table order, that the text from p to equals begins
// with; no key name holds a '=', so a match lies wholly in front of it.
inline const KeyName *FindKey(const char *p, const char *equals) {
    const size_t room = (size_t)(equals - p);
    for (int i = kKeyChains.head[(unsigned char)*p]; i >= 0; i = kKeyChains.next[i]) {
        const KeyName &candidate = kKeyNames[i];
        if (room >= candidate.length && SameBytes(p, candidate.name, candidate.length))
            return &candidate;
    }
    return nullptr;
}

// A key line mostly holds a key name whole in front of its '=': that name is
// found at one look (WholeKeyAt below). Since no key name begins with another,
// a name that fills the text in front of the '=' is the first in table order
// that the line begins with.
constexpr bool IsPrefixOf(const KeyName &a, const KeyName &b) {
    if (a.length > b.length) return false;
    for (size_t i = 0; i < a.length; ++i) {
        if (a.name[i] != b.name[i]) return false;
    }
    return true;
}

constexpr bool NoNameBeginsAnother() {
    for (int i = 0; i < kKeyCount; ++i) {
        for (int j = 0; j < kKeyCount; ++j) {
            if (i != j && IsPrefixOf(kKeyNames[i], kKeyNames[j])) return false;
        }
    }
    return true;
}
static_assert(NoNameBeginsAnother(), "a whole name is then the first match");

inline constexpr size_t kWholeNameMax = 32;  // a whole name is looked for in the first 32 bytes
inline constexpr size_t kWholeNameSlots = 256;

// The whole key names by slot, as the words a line's name is compared with:
// three at most, since no name is longer than 24 bytes. A name's slot comes
// from its first word and its length, which the compare needs anyway.
struct WholeName {
    uint64_t head, middle, tail;  // bytes 0 to 7 (zero behind a shorter name), 8 to 15, the last 8
    uint8_t length;               // 0: a free slot
    uint8_t kind;                 // HFS_KEY_NONE in a free slot
};

constexpr uint64_t NameWord(const char *name, size_t from, size_t count) {
    uint64_t word = 0;
    for (size_t j = 0; j < count; ++j) word |= (uint64_t)(unsigned char)name[from + j] << (8 * j);
    return word;
}

constexpr uint64_t NameHead(const KeyName &k) { return NameWord(k.name, 0, k.length < 8 ? k.length : 8); }

constexpr unsigned int WordSlot(uint64_t head, uint64_t length, uint64_t multiplier) {
    return (unsigned int)(((head ^ length) * multiplier) >> 56);  // 0 to kWholeNameSlots - 1
}

// The first multiplier, of a fixed sequence, that gives every name a slot of
// its own.
constexpr uint64_t FindSlotMultiplier() {
    for (uint64_t m = 0x9E3779B97F4A7C15ull;; m += 0x2545F4914F6CDD1Aull) {
        bool used[kWholeNameSlots] = {};
        bool distinct = true;
        for (int i = 0; i < kKeyCount && distinct; ++i) {
            const unsigned int slot = WordSlot(NameHead(kKeyNames[i]), kKeyNames[i].length, m);
            distinct = !used[slot];
            used[slot] = true;
        }
        if (distinct) return m;
    }
}

inline constexpr uint64_t kSlotMultiplier = FindSlotMultiplier();

struct WholeNames {
    WholeName slot[kWholeNameSlots];
    bool fit;  // every name has 1 to 24 bytes
};

constexpr WholeNames MakeWholeNames() {
    WholeNames t{};
    t.fit = true;
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyName &k = kKeyNames[i];
        WholeName &w = t.slot[WordSlot(NameHead(k), k.length, kSlotMultiplier)];
        w.length = (uint8_t)k.length;
        w.kind = (uint8_t)k.kind;
        w.head = NameHead(k);
        w.middle = k.length > 16 ? NameWord(k.name, 8, 8) : 0;
        w.tail = k.length > 8 ? NameWord(k.name, k.length - 8, 8) : 0;
        if (k.length == 0 || k.length > 24) t.fit = false;
    }
    return t;
}

inline constexpr WholeNames kWholeNames = MakeWholeNames();
static_assert(kWholeNames.fit, "three words hold every name");

inline uint64_t WordAt(const char *p) {
    uint64_t word;
    memcpy(&word, p, sizeof word);
    return word;
}

// The key whose whole name the length bytes at p are (length below 32), or
// HFS_KEY_NONE; at least 32 bytes are readable from p.
inline HfsKeyKind WholeKeyAt(const char *p, uint32_t length) {
    uint64_t head = WordAt(p);
    if (length < 8) head &= (1ull << (8 * length)) - 1u;
    const WholeName &w = kWholeNames.slot[WordSlot(head, length, kSlotMultiplier)];
    // A free slot has length 0 and kind HFS_KEY_NONE: an empty name finds it.
    if (w.length != length || head != w.head) return HFS_KEY_NONE;
    if (length > 8 && WordAt(p + length - 8) != w.tail) return HFS_KEY_NONE;
    if (length > 16 && WordAt(p + 8) != w.middle) return HFS_KEY_NONE;
    return (HfsKeyKind)w.kind;
}

// A key line as the look read it.
struct HfsLookedLine {
    HfsKeyKind kind;
    const char *value;    // within the mapped bytes, blanks behind it cut
    uint32_t length;      // at most 31, no zero byte among them
    const char *next;     // the line behind
};

#if defined(__SSE2__)
inline constexpr ptrdiff_t kLookBytes = 32;

inline uint32_t LookBits(__m128i low, __m128i high) {
    return (uint32_t)_mm_movemask_epi8(low) | (uint32_t)_mm_movemask_epi8(high) << 16;
}
#endif

// A line written as host files write key lines, "Name=value" then CR LF or
// LF within 32 bytes, with a key's whole name and a value free of '=', ';'
// and control bytes, is read here as NextKeyLine reads it, from one mask of
// the bytes that stop a name or a value: true with line filled. Any other
// line is unsure (false) and left to NextKeyLine.
inline bool LookAtKeyLine(const char *p, const char *end, HfsLookedLine *line) {
#if defined(__SSE2__)
    if (end - p < kLookBytes) return false;
    const __m128i a = _mm_loadu_si128((const __m128i *)p);
    const __m128i b = _mm_loadu_si128((const __m128i *)(p + 16));
    const __m128i cr = _mm_set1_epi8('\r'), eq = _mm_set1_epi8('='), semicolon = _mm_set1_epi8(';');
    const __m128i stopA = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(a, cr), a),
                                       _mm_or_si128(_mm_cmpeq_epi8(a, eq), _mm_cmpeq_epi8(a, semicolon)));
    const __m128i stopB = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(b, cr), b),
                                       _mm_or_si128(_mm_cmpeq_epi8(b, eq), _mm_cmpeq_epi8(b, semicolon)));
    const uint32_t stops = LookBits(stopA, stopB);
    // The next line's start comes from the LFs alone: the walk from line to
    // line waits on nothing else.
    const __m128i lf = _mm_set1_epi8('\n');
    const uint32_t lineFeeds = LookBits(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(b, lf));
    if (stops == 0 || lineFeeds == 0) return false;
    const uint32_t lineEnd = (uint32_t)__builtin_ctz(lineFeeds);
    const uint32_t nameLength = (uint32_t)__builtin_ctz(stops);
    if (p[nameLength] != '=') return false;
    const uint32_t behind = stops & ~((2u << nameLength) - 1u);
    if (behind == 0) return false;
    const uint32_t valueEnd = (uint32_t)__builtin_ctz(behind);
    // CR LF or LF ends the line; a value's ';', '=' or control byte is for
    // NextKeyLine.
    if (lineEnd != valueEnd + (p[valueEnd] == '\r')) return false;
    const HfsKeyKind kind = WholeKeyAt(p, nameLength);
    if (kind == HFS_KEY_NONE) return false;

    const char *from = p + nameLength + 1;
    const char *to = p + valueEnd;
    while (to > from && to[-1] == ' ') --to;  // a tab would have stopped the value
    line->kind = kind;
    line->value = from;
    line->length = (uint32_t)(to - from);
    line->next = p + lineEnd + 1;
    return true;
#else
    (void)p;
    (void)end;
    (void)line;
    return false;
#endif
}

// The key line at p (end is the scanner's) as the reading loops read it: at
// one look where it can be, else by the scanner from p on, its cursor then
// behind the line; false at the section's end, the cursor at its next header
// or at end.
inline bool NextLookedLine(HfsScanner *scanner, const char *p, const char *end, HfsLookedLine *line) {
    if (LookAtKeyLine(p, end, line)) return true;
    scanner->cursor = p;
    const HfsKeyLine read = NextKeyLine(scanner);
    if (read.value == nullptr) return false;
    line->kind = scanner->keyKind;
    line->value = read.value;
    line->length = read.length;
    line->next = scanner->cursor;
    return true;
}

}  // namespace hfs

#endif
