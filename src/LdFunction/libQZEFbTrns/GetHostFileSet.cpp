// SPDX-License-Identifier: MIT
// GetHostFileSet: the folder check, the six host file readers in their order,
// and the reading procedure they share. The readers' descriptions are in
// GetHostFileSetReaders.cpp and GetHostFileSetView.cpp.
#include <stdlib.h>
#include <string.h>

#include "GetHostFileSetReader.h"
#include "HfsKeyLook.h"
#include "LibQZCCommon.h"
#include "Message.h"
#include "Observer.h"
#include "QZPlatform.h"
#include "libqzecommon.h"

static const char kSourceFile[] = QZE_SRC_GETHOSTFILESET;

unsigned int GetHostFileSet(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    DWORD attributes = GetFileAttributesA(set->folderPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ReportError(QZE_HERE, QZE_ERR(NO_DIRECTORY));
        return QZEFB_E_NO_DIRECTORY;
    }
    unsigned int (*const readers[])(HostFileSet *) = {
        ReadDeviceFile, ReadBlkinfoFile, ReadBlkparamFile,
        ReadTerminalFile, ReadVcrusageFile, ReadViewFile,
    };
    for (auto reader : readers) {
        unsigned int code = reader(set);
        if (code != QZEFB_OK) return code;
    }
    return QZEFB_OK;
}

// ---------------------------------------------------------------------------
// The host file map

HostFileMap::~HostFileMap() {
    if (!open_) return;
    ObserveFileReleased();
    map_.Close();
}

unsigned int HostFileMap::Open(const HostFileSet *set, const char *baseName, bool optional) {
    CString path(set->folderPath);
    path += baseName;
    path += ".hfs";
    void *address = nullptr;
    if (map_.Open(path, QZEEDA_MAP_READ, &address, QZEEDA_SHARE_READ) != 0) {
        _QZCPutErrorLog(QZEFB_MODULE_NAME, QZE_HERE);
        if (optional) PutWarning(QZEFB_W_VIEW_FILE_MISSING);
        ReportError(QZE_HERE, QZE_ERR(OPEN_FILE), baseName);
        return QZEFB_E_OPEN_FILE;
    }
    open_ = true;
    const char *bytes = (const char *)address;
    end_ = bytes + map_.GetFileSize();
    begin_ = SkipByteOrderMark(bytes, end_);
    ObserveFileMapped(baseName, begin_, end_);
    return QZEFB_OK;
}

// ---------------------------------------------------------------------------
// Taking values over

static uint32_t ItemBit(int item) { return item == HFS_OPTIONAL ? 0u : 1u << item; }

void TakeText(HfsReading *reading, const HfsKeyRule *rule, const char *value) {
    TakeTextAt(reading, rule, value, strnlen(value, HFS_VALUE_SIZE - 1));
}

namespace {

const uint64_t kOnes = 0x0101010101010101ull;

// The eight bytes of x with a to z upper-cased, every other byte as it is.
inline uint64_t UpperWord(uint64_t x) {
    const uint64_t heptets = x & (0x7F * kOnes);  // no carry from byte to byte
    const uint64_t fromA = heptets + (0x80 - 'a') * kOnes;
    const uint64_t pastZ = heptets + (0x80 - 'z' - 1) * kOnes;
    const uint64_t lower = fromA & ~pastZ & ~x & (0x80 * kOnes);
    return x ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

struct ByteTables {
    unsigned char upper[256];  // a to z upper-cased
    unsigned char kept[256];   // 0 for '-', '/' and '_', else 1
};

constexpr ByteTables MakeByteTables() {
    ByteTables t{};
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = (unsigned char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        t.kept[c] = c == '-' || c == '/' || c == '_' ? 0 : 1;
    }
    return t;
}

constexpr ByteTables kByteTables = MakeByteTables();
const unsigned char *const kUpper = kByteTables.upper;
const unsigned char *const kKept = kByteTables.kept;

// The n bytes at source to destination, upper-cased or as they are, a word
// at a time where there are eight; no byte outside the n is read or written.
inline void CopyText(char *destination, const char *source, size_t n, bool upper) {
    if (n >= 8) {
        uint64_t x;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            memcpy(&x, source + i, 8);
            if (upper) x = UpperWord(x);
            memcpy(destination + i, &x, 8);
        }
        if (i < n) {  // the last word overlaps the one before it
            memcpy(&x, source + n - 8, 8);
            if (upper) x = UpperWord(x);
            memcpy(destination + n - 8, &x, 8);
        }
        return;
    }
    if (n >= 4) {
        uint32_t x, y;
        memcpy(&x, source, 4);
        memcpy(&y, source + n - 4, 4);
        if (upper) {
            x = (uint32_t)UpperWord(x);
            y = (uint32_t)UpperWord(y);
        }
        memcpy(destination, &x, 4);
        memcpy(destination + n - 4, &y, 4);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const char c = source[i];
        destination[i] = upper && c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
    }
}

#if defined(__SSE2__)
// Byte i of row k is 0xFF for i < k: the bytes of a text of k characters.
struct ByteMasks {
    unsigned char below[17][16];
};

constexpr ByteMasks MakeByteMasks() {
    ByteMasks t{};
    for (int k = 0; k <= 16; ++k) {
        for (int i = 0; i < 16; ++i) t.below[k][i] = i < k ? 0xFF : 0;
    }
    return t;
}

alignas(16) constexpr ByteMasks kByteMasks = MakeByteMasks();

inline __m128i Below(size_t k) { return _mm_load_si128((const __m128i *)kByteMasks.below[k]); }
#endif

}  // namespace

// TakeTextAt for the usual text, of 1 to 15 characters into a field of more
// than 16 bytes, with 16 bytes readable from value: moved as one 16-byte
// block, cases and separators dealt with in the block. false for any other
// text, which TakeTextAt takes.
static inline bool TakeShortText(HfsReading *reading, const HfsKeyRule *rule, const char *value,
                                 size_t length, const char *end) {
#if defined(__SSE2__)
    const size_t kBlock = 16;
    if (length - 1 >= kBlock - 1 || rule->size <= kBlock || end - value < (ptrdiff_t)kBlock) return false;
    __m128i text = _mm_and_si128(_mm_loadu_si128((const __m128i *)value), Below(length));
    if (rule->flags & (HFS_UPPER | HFS_SEPARATOR_FREE)) {
        // a to z: above 'a' - 1 and below 'z' + 1 as signed bytes, which
        // leaves every byte from 0x80 up as it is.
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(text, _mm_set1_epi8('z' + 1)));
        text = _mm_sub_epi8(text, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
    }
    if (rule->flags & HFS_SEPARATOR_FREE) {
        const __m128i separators =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(text, _mm_set1_epi8('-')), _mm_cmpeq_epi8(text, _mm_set1_epi8('/'))),
                         _mm_cmpeq_epi8(text, _mm_set1_epi8('_')));
        // From the last separator to the first, the bytes behind each move
        // up by one: the positions of those in front stay. A text of
        // separators only becomes empty, and is given.
        for (uint32_t bits = (uint32_t)_mm_movemask_epi8(separators); bits != 0;) {
            const size_t at = 31 - (size_t)__builtin_clz(bits);
            bits &= ~(1u << at);
            const __m128i keep = Below(at);
            text = _mm_or_si128(_mm_and_si128(keep, text), _mm_andnot_si128(keep, _mm_srli_si128(text, 1)));
        }
    }
    char *field = (char *)reading + rule->offset;
    _mm_storeu_si128((__m128i *)field, text);  // the text and zeros to byte 16
    // The field holds its last text with zeros behind it: a zero at byte 16
    // means zeros to its end.
    if (field[kBlock] != '\0') memset(field + kBlock, 0, rule->size - kBlock);
    reading->given |= ItemBit(rule->item);
    return true;
#else
    (void)reading;
    (void)rule;
    (void)value;
    (void)length;
    (void)end;
    return false;
#endif
}

// The report of a text too long for its field, or of a tag longer than the
// record keeps.
static void ReportLongText(const HfsReading *reading, const HfsKeyRule *rule, const char *value,
                           size_t length, bool tooLong) {
    char copy[HFS_VALUE_SIZE];  // a value never holds more
    memcpy(copy, value, length);
    copy[length] = '\0';
    if (tooLong) {
        ReportError(QZE_HERE, QZE_ERR(INV_TAG), reading->def->baseName, copy);
        return;
    }
    PutWarning(rule->longTagWarning, copy);
    ReportError(QZE_HERE, QZE_ERR(INV_TAG), reading->def->baseName, copy);
}

void TakeTextAt(HfsReading *reading, const HfsKeyRule *rule, const char *value, size_t available) {
    const size_t room = rule->size - 1;
    const bool rejectLonger = (rule->flags & HFS_REJECT_LONGER) != 0;
    const size_t limit = rejectLonger ? room + 1 : room;
    const size_t length = available < limit ? available : limit;
    const bool tooLong = rejectLonger && length > room;
    if (tooLong || (rule->longTagWarning != 0 && length > HFS_REPORTED_TAG_LEN)) {
        if (reading->holdReports) {
            reading->heldReports = true;
        } else {
            reading->taking = value;  // the key line of the reports
            reading->takingLength = available;
            ReportLongText(reading, rule, value, length, tooLong);
            reading->taking = nullptr;
        }
        if (tooLong) return;  // the line is ignored
    }
    if (length == 0) return;  // an empty value gives nothing
    char *field = (char *)reading + rule->offset;
    // length <= room < HFS_COPY_UPPER_MAX: the upper-cased copy takes it whole.
    size_t n = length;
    if (rule->flags & HFS_SEPARATOR_FREE) {
        // RemoveSeparators and CopyUpper in one pass, straight into the field:
        // every byte is written, a separator is then written over (n <= i, so
        // no write leaves the field; the zeros behind the text come below).
        // No test for separators first: the loop has no branch to mispredict.
        n = 0;
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = (unsigned char)value[i];
            field[n] = (char)kUpper[c];
            n += kKept[c];
        }
    } else {
        CopyText(field, value, length, (rule->flags & HFS_UPPER) != 0);
    }
    // The field holds its last text with zeros behind it (the section began
    // with it clear): a zero right behind the new text means zeros to the end.
    if (field[n] != '\0') memset(field + n, 0, rule->size - n);
    reading->given |= ItemBit(rule->item);
}

// Numbers are read as strtoul reads them with base 0 where unsigned long has
// 32 bits, the same on every platform: white space skipped, 0x or 0X for hex,
// 0 for octal, up to the first byte that does not fit, none giving 0, and a
// number beyond 32 bits giving the largest. A leading minus sign, behind the
// white space and an optional plus, is out of every range: strtoul would
// negate the number within the width of its platform.
#define HFS_NUMBER_OUT_OF_RANGE 0xFFFFFFFFul
#define HFS_NUMBER_MAX          0xFFFFFFFFull

static bool IsNumberSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of c as a digit, or 36 for a byte that is none.
static unsigned int DigitOf(char c) {
    if (c >= '0' && c <= '9') return (unsigned int)(c - '0');
    if (c >= 'a' && c <= 'z') return (unsigned int)(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return (unsigned int)(c - 'A' + 10);
    return 36;
}

static unsigned long ReadWideNumber(const char *value, size_t length) {
    size_t i = 0;
    while (i < length && IsNumberSpace(value[i])) ++i;
    if (i < length && value[i] == '+') ++i;
    if (i < length && value[i] == '-') return HFS_NUMBER_OUT_OF_RANGE;
    unsigned int base = 10;
    if (i < length && value[i] == '0') {
        base = 8;
        // "0x" without a hex digit behind it is the number 0 followed by an x.
        if (i + 2 < length && (value[i + 1] == 'x' || value[i + 1] == 'X') && DigitOf(value[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    uint64_t number = 0;
    for (; i < length && DigitOf(value[i]) < base; ++i) {
        number = number * base + DigitOf(value[i]);
        if (number > HFS_NUMBER_MAX) return HFS_NUMBER_OUT_OF_RANGE;  // the rest cannot bring it back
    }
    return (unsigned long)number;
}

// Up to nine decimal digits behind a non-zero digit, the common case, are
// read at once; everything else the general way.
static unsigned long ReadNumber(const char *value, size_t length) {
    const size_t kPlainDigitsMax = 9;  // no overflow of 32 bits
    if (length != 0 && value[0] >= '1' && value[0] <= '9') {
        unsigned long number = 0;
        size_t i = 0;
        while (i < length && i < kPlainDigitsMax && value[i] >= '0' && value[i] <= '9') {
            number = number * 10u + (unsigned long)(value[i] - '0');
            ++i;
        }
        if (i == length || value[i] < '0' || value[i] > '9') return number;
    }
    return ReadWideNumber(value, length);
}

void TakeNumber(HfsReading *reading, const HfsKeyRule *rule, const char *value) {
    TakeNumberAt(reading, rule, value, strnlen(value, HFS_VALUE_SIZE - 1));
}

void TakeNumberAt(HfsReading *reading, const HfsKeyRule *rule, const char *value, size_t length) {
    unsigned long number = ReadNumber(value, length);
    if (number < rule->min || number > rule->max) return;  // as if the line were absent
    unsigned char *field = (unsigned char *)reading + rule->offset;
    if (rule->size == sizeof(uint8_t)) {
        uint8_t narrow = (uint8_t)number;
        memcpy(field, &narrow, sizeof narrow);
    } else {
        uint16_t narrow = (uint16_t)number;
        memcpy(field, &narrow, sizeof narrow);
    }
    reading->given |= ItemBit(rule->item);
}

// ---------------------------------------------------------------------------
// Sections and required items

void ReadSection(HfsScanner *scanner, HfsReading *reading) {
    SeekSection(HFS_SEEK_NEXT, scanner);
    ReadSectionHere(scanner, reading);
}

void ReadSectionHere(HfsScanner *scanner, HfsReading *reading) {
    const HfsReaderDef *def = reading->def;
    // Only the reader's own record: no byte behind it is stored or read.
    memset(&reading->record, 0, def->recordSize);
    memset(reading->blockTag, 0, sizeof reading->blockTag);
    reading->given = 0;
    reading->heldReports = false;
    reading->keys = scanner->cursor;
    if (def->begin != nullptr) def->begin(reading, scanner->sectionNumber);
    if (reading->rulesOf != def) {
        memset(reading->ruleOf, 0, sizeof reading->ruleOf);
        for (size_t i = def->keyCount; i-- > 0;) {  // the first rule of a key wins
            if (def->keys[i].key < sizeof reading->ruleOf)
                reading->ruleOf[def->keys[i].key] = (uint8_t)(i + 1);
        }
        reading->rulesOf = def;
    }
    // Most lines are read at one look, the others by the scanner.
    const char *p = scanner->cursor;
    const char *end = scanner->end;
    for (;;) {
        // The next header ends the section. Its '[' is tested first: no key
        // line begins with one, and the look would be wasted on it.
        if (p < end && *p == '[') {
            scanner->cursor = p;
            break;
        }
        hfs::HfsLookedLine line;
        if (!hfs::NextLookedLine(scanner, p, end, &line)) break;
        p = line.next;
        const unsigned int position = reading->ruleOf[line.kind];
        if (position == 0) continue;
        const char *value = line.value;
        const size_t length = line.length;
        const HfsKeyRule *rule = &def->keys[position - 1];
        // Texts and numbers straight from the mapped bytes; a reader's own
        // take-over gets the value as the scanner's buffer would hold it.
        if (rule->takeOver == TakeText) {
            if (!TakeShortText(reading, rule, value, length, end)) TakeTextAt(reading, rule, value, length);
        } else if (rule->takeOver == TakeNumber) {
            TakeNumberAt(reading, rule, value, length);
        } else {
            char copy[HFS_VALUE_SIZE];
            memcpy(copy, value, length);
            copy[length] = '\0';
            rule->takeOver(reading, rule, copy);
        }
    }
}

namespace {

struct DetailItem {
    unsigned int number;
    const char *item;
};

#define HFS_DETAIL_ITEM_(name, number, error, item) {number, item},
const DetailItem kDetailItems[] = {QZEFB_DETAILS(HFS_DETAIL_ITEM_)};
#undef HFS_DETAIL_ITEM_

}  // namespace

const char *DetailItemName(unsigned int detail) {
    for (const DetailItem &row : kDetailItems) {
        if (row.number == detail && row.item != nullptr) return row.item;
    }
    return "";
}

bool CheckRequiredItems(const HfsReading *reading) {
    const HfsReaderDef *def = reading->def;
    const uint32_t all = RequiredItems(def);
    if ((reading->given & all) == all) return true;
    bool complete = true;
    for (unsigned int i = 0; i < def->itemCount; ++i) {
        if (reading->given & ItemBit((int)i)) continue;
        // Detail numbers of one file's items follow each other: 0x202461FI.
        unsigned int detail = def->firstDetail + i;
        PutWarning(QZEFB_W_DETAIL, detail);
        ReportError(QZE_HERE, QZE_ERR(READ_FILE), def->baseName, DetailItemName(detail));
        complete = false;
    }
    return complete;
}

// ---------------------------------------------------------------------------
// The reading procedure

void *AllocateTable(unsigned int count, size_t recordSize) {
    // A count that the 32-bit size cannot hold is no memory, not a smaller table.
    uint64_t bytes = (uint64_t)count * recordSize;
    if (bytes > 0xFFFFFFFFu) return nullptr;
    void *table = QZEEngMalloc((unsigned int)bytes, QZE_HERE);
    if (table != nullptr) memset(table, 0, (size_t)bytes);
    return table;
}

unsigned int ReadHostFile(HostFileSet *set, const HfsReaderDef *def) {
    return ReadHostFileWith(set, def, nullptr);
}

unsigned int ReadHostFileWith(HostFileSet *set, const HfsReaderDef *def, void *context) {
    if (set == nullptr || def == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HostFileMap file;
    unsigned int code = file.Open(set, def->baseName, def->optional);
    if (code != QZEFB_OK) return def->optional ? QZEFB_OK : code;

    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = def->sectionKind;
    scanner.cursor = file.begin();
    scanner.end = file.end();
    // The counting pass notes where each section begins, so that the reading
    // pass goes straight to it; without room for the notes it seeks again.
    HfsSectionStarts starts;
    while (NextSection(&scanner) == 0) NoteSection(&starts, file.begin(), &scanner);
    code = ReadSections(set, def, context, file.begin(), file.end(), &starts);
    ObserveFileRead();
    return code;
}

void NoteSection(HfsSectionStarts *starts, const char *begin, const HfsScanner *scanner) {
    if (starts->noted) starts->noted = starts->items.RoomFor(starts->count, &starts->room);
    if (starts->noted) {
        starts->items[starts->count] = {(uint32_t)(scanner->cursor - begin), scanner->sectionNumber};
    }
    ++starts->count;
}

unsigned int ReadSections(HostFileSet *set, const HfsReaderDef *def, void *context,
                          const char *begin, const char *end, const HfsSectionStarts *starts) {
    const unsigned int sections = starts->count;
    unsigned int *count = def->count(set);
    *count = sections;
    if (sections == 0) return QZEFB_OK;

    unsigned char *table = (unsigned char *)AllocateTable(sections, def->recordSize);
    if (table == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(NO_MEMORY), def->baseName);
        return QZEFB_E_NO_MEMORY;
    }
    def->attach(set, table);  // from now on Finish releases it, whatever happens

    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = def->sectionKind;
    scanner.cursor = begin;
    scanner.end = end;
    HfsReading reading;
    memset(&reading, 0, sizeof reading);
    reading.set = set;
    reading.def = def;
    reading.context = context;
    reading.holdReports = def->skip != nullptr;
    HfsObservedPass observed(&reading);
    if (reading.observation != nullptr) ObserveSections(reading.observation, &reading, sections);
    unsigned int accepted = 0;
    const uint32_t required = RequiredItems(def);
    for (unsigned int i = 0; i < sections; ++i) {
        if (starts->noted) {
            scanner.cursor = begin + starts->items[i].keys;
            scanner.sectionNumber = starts->items[i].number;
        } else {
            SeekSection(HFS_SEEK_NEXT, &scanner);
        }
        const char *keys = scanner.cursor;
        const unsigned int reportsBefore = reading.observation != nullptr ? reading.observation->reports : 0;
        ReadSectionHere(&scanner, &reading);
        if (def->skip != nullptr) {
            // A skipped section is silent whatever it holds; any other makes
            // the reports it held, in their places among its lines.
            if (def->skip(&reading)) {
                ObserveSectionDropped(reading.observation, &reading, QZEFB_DROP_HOST_INTERFACE,
                                      RecordKindOfSection(def->sectionKind), QZEFB_NO_ROW, reportsBefore);
                continue;
            }
            if (reading.heldReports) {
                scanner.cursor = keys;
                reading.holdReports = false;
                ReadSectionHere(&scanner, &reading);
                reading.holdReports = true;
            }
        }
        if ((reading.given & required) != required && !CheckRequiredItems(&reading)) {
            ObserveSectionDropped(reading.observation, &reading, QZEFB_DROP_MISSING_ITEM,
                                  RecordKindOfSection(def->sectionKind), QZEFB_NO_ROW, reportsBefore);
            continue;
        }
        memcpy(table + (size_t)accepted * def->recordSize, &reading.record, def->recordSize);
        if (reading.observation != nullptr) ObserveStored(reading.observation, &reading, accepted);
        if (def->stored != nullptr) {
            unsigned int code = def->stored(&reading, accepted);
            if (code != QZEFB_OK) return code;
        }
        ++accepted;
    }
    *count = accepted;
    return QZEFB_OK;
}
