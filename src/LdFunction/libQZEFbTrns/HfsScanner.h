/* SPDX-License-Identifier: MIT */
// The host file scanner: walks a mapped host file section by section and key
// by key, in place. The file is not zero-terminated; nothing past end is read.
#ifndef QZEFB_HFSSCANNER_H
#define QZEFB_HFSSCANNER_H

#include <stddef.h>
#include <stdint.h>

enum HfsSectionKind : uint32_t {
    HFS_SECTION_NONE = 0,
    HFS_SECTION_DEVICE = 1,          // [Device n]
    HFS_SECTION_BLOCK = 2,           // [Block n]
    HFS_SECTION_PARAMETER = 3,       // [Parameter n]
    HFS_SECTION_TERMINAL = 4,        // [Terminal n]
    HFS_SECTION_VCR_USAGE = 5,       // [VCR Usage n]
    HFS_SECTION_VIEW = 6,            // [View n]
    HFS_SECTION_VIEW_PARAMETER = 7,  // [View n Parameter m]
    HFS_SECTION_TYPE = 8             // [Type n], read by no reader
};

// The keys the scanner knows, in the order a line is tried against them.
enum HfsKeyKind : uint32_t {
    HFS_KEY_NONE = 0,
    HFS_KEY_DS = 1,
    HFS_KEY_PDTAG = 2,
    HFS_KEY_VCRUSAGE = 3,
    HFS_KEY_ACCESS = 4,
    HFS_KEY_BLOCKTAG = 5,
    HFS_KEY_DATASIZE = 6,
    HFS_KEY_DATATYPE = 7,
    HFS_KEY_VIEWTYPE = 8,
    HFS_KEY_BLOCKTYPE = 9,
    HFS_KEY_VCRNUMBER = 10,
    HFS_KEY_BLOCKINDEX = 11,
    HFS_KEY_VIEW1INDEX = 12,
    HFS_KEY_VIEW2INDEX = 13,
    HFS_KEY_VIEW3INDEX = 14,
    HFS_KEY_VIEW4INDEX = 15,
    HFS_KEY_NODEADDRESS = 16,
    HFS_KEY_DEVICECLASS = 17,
    HFS_KEY_PARAMETERNAME = 18,
    HFS_KEY_PARAMETERINDEX = 19,
    HFS_KEY_PAIRTERMINALNUMBER = 20,
    HFS_KEY_INDEX = 21
};

#define HFS_VALUE_SIZE 1024          // a longer value is cut to 1023 characters
#define HFS_SEEK_COUNT 0             // SeekSection: count the headers
#define HFS_SEEK_NEXT  1             // SeekSection: move past the next header
#define HFS_MATCH      0
#define HFS_NO_MATCH   (-1)

struct HfsScanner {
    HfsSectionKind sectionKind;
    uint32_t sectionCount;           // result of the counting pass
    int32_t sectionNumber;           // number of the header just passed
    int32_t viewNumber;              // kind 7: the view number a header must have
    HfsKeyKind keyKind;              // key of the line just read
    char value[HFS_VALUE_SIZE];      // its value, zero-terminated
    const char *cursor;
    const char *end;
    // The byte searches begun for the ends of values read the general way:
    // at most two a value, whatever it holds; for tests to count.
    uint32_t valueSearches;
};

void SeekSection(int mode, HfsScanner *scanner);
// SeekSection(1) with a result: 0 when a header was passed, -1 at the end.
int NextSection(HfsScanner *scanner);
int MatchSectionHeader(int mode, HfsScanner *scanner);
// Kind 7 whatever the view number: moves past the next [View n Parameter m]
// header as SeekSection(1) would with viewNumber n, and gives n; cursor is
// then where the section's key lines begin. 0, or -1 with cursor at end when
// no such header is left.
int SeekViewParameterHeader(HfsScanner *scanner, int32_t *viewNumber);
// The View file's two kinds of header in one pass: moves past the next
// [View n] or [View n Parameter m] header, as SeekSection(1) with kind 6 or
// SeekViewParameterHeader would, and gives its kind: HFS_SECTION_VIEW with
// sectionNumber n, HFS_SECTION_VIEW_PARAMETER with *viewNumber n, or
// HFS_SECTION_NONE with cursor at end. sectionKind is left at kind 6.
HfsSectionKind NextViewHeader(HfsScanner *scanner, int32_t *viewNumber);
// 0 with keyKind and value filled, or -1 at the end of the section.
int NextKeyValue(HfsScanner *scanner);
// A key line's value within the mapped bytes, as the value buffer would hold
// it as text: at most 1023 characters, none from a zero byte on.
struct HfsKeyLine {
    const char *value;               // null: the section is at its end
    uint32_t length;
};
// NextKeyValue without the copy: keyKind set and the value where it stands;
// the value buffer is left alone.
HfsKeyLine NextKeyLine(HfsScanner *scanner);
// The kind of the header whose '[' stands at bracket, its line ending at or
// before end, as the readers match it (kind 7 whatever its view number,
// which goes to *viewNumber), or HFS_SECTION_NONE for no header form.
HfsSectionKind HeaderKindAt(const char *bracket, const char *end, int32_t *viewNumber);
// The key of a key line from p to its first '=' at equals, as the readers
// take it, or HFS_KEY_NONE.
HfsKeyKind KeyOfLine(const char *p, const char *equals, const char *end);
// *to becomes the first byte at or behind from that is no blank, never past end.
void SkipBlanks(const char *from, const char *end, const char **to);
// *to becomes the first LF within length bytes from from, or from + length.
void SkipLine(const char *from, const char **to, size_t length);
// The first byte of a host file's text: behind a UTF-8 byte order mark
// (EF BB BF) when the file begins with one, else begin.
const char *SkipByteOrderMark(const char *begin, const char *end);

// The text without '-', '/' and '_', zero-terminated.
void RemoveSeparators(const char *source, char *destination);
// At most 63 characters, a to z upper-cased, zero-terminated.
void CopyUpper(const char *source, char *destination);
#define HFS_COPY_UPPER_MAX 63

#endif
