// SPDX-License-Identifier: MIT
// The scanner over arbitrary bytes: for every section kind, the counting pass
// and the reading pass with all key lines of every section, checking that the
// scan stays inside the bytes, always advances, and that the two passes agree;
// and that the readers' shortcuts (NextSection, NextKeyLine,
// SeekViewParameterHeader, NextViewHeader) stop where SeekSection and
// NextKeyValue do.
#include "FuzzTargets.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HfsScanner.h"

namespace {

// Above this many sections the pass agreement is checked once, at the end,
// instead of before every section (that check rescans the rest of the file).
const uint32_t kStepwiseCheckLimit = 64;
const size_t kViewNumbersTried = 4;

uint32_t CountFrom(const HfsScanner &at) {
    HfsScanner copy = at;
    SeekSection(HFS_SEEK_COUNT, &copy);
    return copy.sectionCount;
}

std::string CheckValue(const HfsScanner &scanner) {
    const char *value = scanner.value;
    if (value[HFS_VALUE_SIZE - 1] != '\0') return "value not zero-terminated";
    if (scanner.keyKind < HFS_KEY_DS || scanner.keyKind > HFS_KEY_INDEX)
        return "key kind " + std::to_string(scanner.keyKind) + " outside the key table";
    // A value ends at a CR or at the line's end and is cut before ';'.
    if (memchr(value, '\r', HFS_VALUE_SIZE) != nullptr || memchr(value, '\n', HFS_VALUE_SIZE) != nullptr ||
        memchr(value, ';', HFS_VALUE_SIZE) != nullptr)
        return "value holds a CR, LF or ';'";

    char upper[HFS_COPY_UPPER_MAX + 1];
    CopyUpper(value, upper);
    if (strlen(upper) > HFS_COPY_UPPER_MAX) return "CopyUpper wrote more than 63 characters";
    for (const char *p = upper; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z') return "CopyUpper left a lower-case letter";

    char bare[HFS_VALUE_SIZE];
    RemoveSeparators(value, bare);
    if (strpbrk(bare, "-/_") != nullptr) return "RemoveSeparators left a separator";
    if (strlen(bare) > strlen(value)) return "RemoveSeparators made the text longer";
    RemoveSeparators(bare, bare);  // in place, as the readers may call it
    return std::string();
}

// One counting pass and one reading pass of kind (viewNumber for kind 7).
std::string ScanKind(const char *begin, const char *end, HfsSectionKind kind, int32_t viewNumber,
                     std::vector<int32_t> *numbers) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = kind;
    scanner.viewNumber = viewNumber;
    scanner.cursor = begin;
    scanner.end = end;
    SeekSection(HFS_SEEK_COUNT, &scanner);
    if (scanner.cursor != end) return "counting pass did not end at the end";
    const uint32_t count = scanner.sectionCount;
    if (count > (uint32_t)(end - begin)) return "more headers than bytes";

    const std::string where = "kind " + std::to_string(kind) + ": ";
    scanner.cursor = begin;
    for (uint32_t i = 0; i < count; ++i) {
        if (count <= kStepwiseCheckLimit && CountFrom(scanner) != count - i)
            return where + "reading pass disagrees with the counting pass before section " +
                   std::to_string(i + 1);
        const char *before = scanner.cursor;
        HfsScanner shortcut = scanner;
        int found = NextSection(&shortcut);
        SeekSection(HFS_SEEK_NEXT, &scanner);
        if (scanner.cursor < before || scanner.cursor > end) return where + "SeekSection left the bytes";
        if (found != 0 || shortcut.cursor != scanner.cursor || shortcut.sectionNumber != scanner.sectionNumber)
            return where + "NextSection stopped elsewhere than SeekSection";
        if (numbers != nullptr) numbers->push_back(scanner.sectionNumber);
        // Each key line ends at a LF, so a section cannot give more lines than bytes.
        size_t lines = 0;
        for (;;) {
            const char *at = scanner.cursor;
            HfsScanner shortcut = scanner;
            HfsKeyLine line = NextKeyLine(&shortcut);
            int read = NextKeyValue(&scanner);
            if (shortcut.cursor != scanner.cursor || (line.value == nullptr) != (read != 0))
                return where + "NextKeyLine stopped elsewhere than NextKeyValue";
            if (read == 0 && (shortcut.keyKind != scanner.keyKind || line.length != strlen(scanner.value) ||
                              memcmp(line.value, scanner.value, line.length) != 0))
                return where + "NextKeyLine gave another key or value than NextKeyValue";
            if (read != 0) {
                if (scanner.cursor < at || scanner.cursor > end) return where + "NextKeyValue left the bytes";
                if (scanner.cursor < end && *scanner.cursor != '[')
                    return where + "section ended on no header";
                break;
            }
            if (scanner.cursor <= at || scanner.cursor > end)
                return where + "NextKeyValue did not advance";
            if (++lines > (size_t)(end - begin)) return where + "more key lines than bytes";
            std::string fault = CheckValue(scanner);
            if (!fault.empty()) return where + fault;
        }
    }
    if (CountFrom(scanner) != 0) return where + "headers left after the reading pass";
    return std::string();
}

// Every [View n Parameter m] header, whatever n, one after the other: each is
// where SeekSection with viewNumber n stops.
std::string WalkViewParameterHeaders(const char *begin, const char *end) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_VIEW_PARAMETER;
    scanner.cursor = begin;
    scanner.end = end;
    for (size_t steps = 0;; ++steps) {
        if (steps > (size_t)(end - begin)) return "SeekViewParameterHeader found more headers than bytes";
        HfsScanner seek = scanner;
        int32_t number = 0;
        const char *before = scanner.cursor;
        int found = SeekViewParameterHeader(&scanner, &number);
        if (scanner.cursor < before || scanner.cursor > end) return "SeekViewParameterHeader left the bytes";
        if (found != 0) {
            if (scanner.cursor != end) return "SeekViewParameterHeader ended before the end";
            return std::string();
        }
        if (scanner.cursor == before) return "SeekViewParameterHeader did not advance";
        seek.viewNumber = number;
        SeekSection(HFS_SEEK_NEXT, &seek);
        if (seek.cursor != scanner.cursor)
            return "SeekViewParameterHeader stopped elsewhere than SeekSection for view " +
                   std::to_string(number);
    }
}

// NextViewHeader gives, in file order, the headers that SeekSection with
// kind 6 and SeekViewParameterHeader give, each where they leave the cursor.
std::string WalkViewHeaders(const char *begin, const char *end) {
    struct Header {
        HfsSectionKind kind;
        const char *cursor;
        int32_t number;
    };
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.cursor = begin;
    scanner.end = end;
    std::vector<Header> expected;
    scanner.sectionKind = HFS_SECTION_VIEW;
    while (NextSection(&scanner) == 0) expected.push_back({HFS_SECTION_VIEW, scanner.cursor, scanner.sectionNumber});
    const size_t views = expected.size();
    scanner.sectionKind = HFS_SECTION_VIEW_PARAMETER;
    scanner.cursor = begin;
    int32_t number = 0;
    while (SeekViewParameterHeader(&scanner, &number) == 0)
        expected.push_back({HFS_SECTION_VIEW_PARAMETER, scanner.cursor, number});
    std::vector<Header> merged(expected.size());
    std::merge(expected.begin(), expected.begin() + (ptrdiff_t)views, expected.begin() + (ptrdiff_t)views,
               expected.end(), merged.begin(),
               [](const Header &a, const Header &b) { return a.cursor < b.cursor; });

    scanner.sectionKind = HFS_SECTION_VIEW;
    scanner.cursor = begin;
    for (size_t i = 0;; ++i) {
        const HfsSectionKind kind = NextViewHeader(&scanner, &number);
        if (kind == HFS_SECTION_NONE) {
            if (i != merged.size()) return "NextViewHeader missed headers";
            if (scanner.cursor != end) return "NextViewHeader ended before the end";
            return std::string();
        }
        if (i == merged.size()) return "NextViewHeader found more headers";
        const Header &want = merged[i];
        const int32_t got = kind == HFS_SECTION_VIEW ? scanner.sectionNumber : number;
        if (kind != want.kind || scanner.cursor != want.cursor || got != want.number)
            return "NextViewHeader stopped elsewhere than SeekSection or SeekViewParameterHeader";
        if (scanner.sectionKind != HFS_SECTION_VIEW) return "NextViewHeader left another kind";
    }
}

}  // namespace

std::string FuzzScanner(const uint8_t *data, size_t size) {
    // The file map gives bytes without a terminating zero; so does the fuzzer.
    const char *begin = SkipByteOrderMark((const char *)data, (const char *)data + size);
    const char *end = (const char *)data + size;
    if (begin < (const char *)data || begin > end) return "SkipByteOrderMark left the bytes";

    std::vector<int32_t> viewNumbers;
    const HfsSectionKind kinds[] = {HFS_SECTION_DEVICE,   HFS_SECTION_BLOCK,    HFS_SECTION_PARAMETER,
                                    HFS_SECTION_TERMINAL, HFS_SECTION_VCR_USAGE, HFS_SECTION_VIEW,
                                    HFS_SECTION_TYPE,     HFS_SECTION_NONE};
    for (HfsSectionKind kind : kinds) {
        std::string fault =
            ScanKind(begin, end, kind, 0, kind == HFS_SECTION_VIEW ? &viewNumbers : nullptr);
        if (!fault.empty()) return fault;
    }
    // Kind 7 for the numbers of the views found, as the View reader asks, and 0.
    viewNumbers.insert(viewNumbers.begin(), 0);
    if (viewNumbers.size() > kViewNumbersTried) viewNumbers.resize(kViewNumbersTried);
    for (int32_t number : viewNumbers) {
        std::string fault = ScanKind(begin, end, HFS_SECTION_VIEW_PARAMETER, number, nullptr);
        if (!fault.empty()) return fault;
    }
    std::string fault = WalkViewParameterHeaders(begin, end);
    return fault.empty() ? WalkViewHeaders(begin, end) : fault;
}
