// SPDX-License-Identifier: MIT
// The straightforward HfsScanner.cpp, kept as the oracle of the perf tests: a
// verbatim copy under other names (OracleNames.h), so that the readers of the
// library can be compared with it on generated host file sets.
#include "OracleNames.h"

// The host file scanner. It walks the mapped bytes in place with forward
// searches bounded by end: a mapped file carries no terminating zero.
#include "HfsScanner.h"

#include <string.h>

namespace {

struct SectionName {
    HfsSectionKind kind;
    const char *name1;
    const char *name2;  // "" when the header has one word
};

const SectionName kSectionNames[] = {
    {HFS_SECTION_DEVICE, "Device", ""},
    {HFS_SECTION_BLOCK, "Block", ""},
    {HFS_SECTION_PARAMETER, "Parameter", ""},
    {HFS_SECTION_TERMINAL, "Terminal", ""},
    {HFS_SECTION_VCR_USAGE, "VCR", "Usage"},
    {HFS_SECTION_VIEW, "View", ""},
    {HFS_SECTION_VIEW_PARAMETER, "View", "Parameter"},
    {HFS_SECTION_TYPE, "Type", ""},
};

struct KeyName {
    HfsKeyKind kind;
    const char *name;
    size_t length;
};

#define HFS_KEY_NAME_(kind, name) {kind, name, sizeof(name) - 1}

// Tried in this order; the first name a line begins with is its key.
const KeyName kKeyNames[] = {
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

const size_t kHeaderDigitsMax = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The start of the line behind p: one past the next LF, or end.
const char *NextLine(const char *p, const char *end) {
    const char *lf;
    SkipLine(p, &lf, (size_t)(end - p));
    return lf < end ? lf + 1 : end;
}

// Steps over word when the text at *p begins with it.
bool MatchWord(const char **p, const char *end, const char *word) {
    size_t length = strlen(word);
    if ((size_t)(end - *p) < length || memcmp(*p, word, length) != 0) return false;
    *p += length;
    return true;
}

// Up to ten decimal digits, their value modulo 2^32 read as a signed 32-bit
// number; none gives 0. A longer run is left for the caller to trip over.
int32_t HeaderNumber(const char **p, const char *end) {
    uint32_t value = 0;
    size_t digits = 0;
    while (*p < end && digits < kHeaderDigitsMax && **p >= '0' && **p <= '9') {
        value = value * 10u + (uint32_t)(**p - '0');
        ++*p;
        ++digits;
    }
    return (int32_t)value;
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

int MatchSectionHeader(int mode, HfsScanner *scanner) {
    const char *p = scanner->cursor;
    const char *end = scanner->end;
    const SectionName *row = nullptr;
    for (const SectionName &candidate : kSectionNames) {
        if (candidate.kind == scanner->sectionKind) row = &candidate;
    }
    SkipBlanks(p, end, &p);
    scanner->cursor = p;
    if (row == nullptr || !MatchWord(&p, end, row->name1)) return HFS_NO_MATCH;

    const bool viewParameter = row->kind == HFS_SECTION_VIEW_PARAMETER;
    if (!viewParameter && row->name2[0] != '\0') {
        SkipBlanks(p, end, &p);
        if (!MatchWord(&p, end, row->name2)) return HFS_NO_MATCH;
    }

    SkipBlanks(p, end, &p);
    int32_t number = HeaderNumber(&p, end);
    SkipBlanks(p, end, &p);

    if (viewParameter) {
        if (!MatchWord(&p, end, row->name2)) return HFS_NO_MATCH;
        SkipBlanks(p, end, &p);
        if (number != scanner->viewNumber) return HFS_NO_MATCH;
        HeaderNumber(&p, end);  // the parameter's number is not kept
        SkipBlanks(p, end, &p);
    }

    scanner->cursor = p;
    if (p >= end || *p != ']') return HFS_NO_MATCH;
    // Only a whole header sets the number: a torn one leaves the last kept.
    if (mode == HFS_SEEK_NEXT) scanner->sectionNumber = number;
    return HFS_MATCH;
}

void SeekSection(int mode, HfsScanner *scanner) {
    scanner->sectionCount = 0;
    const char *end = scanner->end;
    while (scanner->cursor < end) {
        SkipBlanks(scanner->cursor, end, &scanner->cursor);
        if (scanner->cursor < end && *scanner->cursor == '[') {
            ++scanner->cursor;
            if (MatchSectionHeader(mode, scanner) == HFS_MATCH) {
                if (mode == HFS_SEEK_NEXT) {
                    scanner->cursor = NextLine(scanner->cursor, end);
                    return;
                }
                ++scanner->sectionCount;
            }
        }
        scanner->cursor = NextLine(scanner->cursor, end);
    }
}

int NextKeyValue(HfsScanner *scanner) {
    const char *end = scanner->end;
    for (;;) {
        if (scanner->cursor >= end) return -1;
        const char *p;
        SkipBlanks(scanner->cursor, end, &p);
        scanner->cursor = p;
        if (p >= end) return -1;
        if (*p == '[') return -1;

        const char *lineEnd;
        SkipLine(p, &lineEnd, (size_t)(end - p));
        const char *next = lineEnd < end ? lineEnd + 1 : end;
        if (*p == ';') {
            scanner->cursor = next;
            continue;
        }
        const char *equals = (const char *)memchr(p, '=', (size_t)(lineEnd - p));
        if (equals == nullptr) {
            scanner->cursor = next;
            continue;
        }
        // No key name holds a '=', so a match lies wholly in front of it.
        const KeyName *key = nullptr;
        for (const KeyName &candidate : kKeyNames) {
            if ((size_t)(equals - p) >= candidate.length &&
                memcmp(p, candidate.name, candidate.length) == 0) {
                key = &candidate;
                break;
            }
        }
        if (key == nullptr) {
            scanner->cursor = next;
            continue;
        }

        // The value runs to the line's end: CR of CR LF, or a lone LF.
        const char *value = equals + 1;
        const char *valueEnd = (const char *)memchr(value, '\r', (size_t)(lineEnd - value));
        if (valueEnd == nullptr) valueEnd = lineEnd;
        const char *comment = (const char *)memchr(value, ';', (size_t)(valueEnd - value));
        if (comment != nullptr) valueEnd = comment;
        while (valueEnd > value && IsBlank(valueEnd[-1])) --valueEnd;
        size_t length = (size_t)(valueEnd - value);
        if (length > HFS_VALUE_SIZE - 1) length = HFS_VALUE_SIZE - 1;

        scanner->keyKind = key->kind;
        memset(scanner->value, 0, sizeof scanner->value);
        memcpy(scanner->value, value, length);
        scanner->cursor = next;
        return 0;
    }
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
