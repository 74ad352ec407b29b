// SPDX-License-Identifier: MIT
// The straightforward GetHostFileSet.cpp, kept as the oracle of the perf tests: a
// verbatim copy under other names (OracleNames.h), so that the readers of the
// library can be compared with it on generated host file sets; its numbers are
// read, and its host interface sections kept silent, as the library now does.
#include "OracleNames.h"

// GetHostFileSet: the folder check, the six host file readers in their order,
// and the reading procedure they share. The readers' descriptions are in
// GetHostFileSetReaders.cpp and GetHostFileSetView.cpp.
#include <stdlib.h>
#include <string.h>

#include "GetHostFileSetReader.h"
#include "LibQZCCommon.h"
#include "Message.h"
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
    if (open_) map_.Close();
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
    return QZEFB_OK;
}

// ---------------------------------------------------------------------------
// Taking values over

static uint32_t ItemBit(int item) { return item == HFS_OPTIONAL ? 0u : 1u << item; }

void TakeText(HfsReading *reading, const HfsKeyRule *rule, const char *value) {
    const size_t room = rule->size - 1;
    const bool rejectLonger = (rule->flags & HFS_REJECT_LONGER) != 0;
    char copy[HFS_VALUE_SIZE];  // a value never holds more
    size_t length = strnlen(value, rejectLonger ? room + 1 : room);
    memcpy(copy, value, length);
    copy[length] = '\0';
    if (rejectLonger && length > room) {
        if (!reading->holdReports) ReportError(QZE_HERE, QZE_ERR(INV_TAG), reading->def->baseName, copy);
        return;
    }
    if (length == 0) return;  // an empty value gives nothing
    if (rule->longTagWarning != 0 && length > HFS_REPORTED_TAG_LEN && !reading->holdReports) {
        PutWarning(rule->longTagWarning, copy);
        ReportError(QZE_HERE, QZE_ERR(INV_TAG), reading->def->baseName, copy);
    }
    if (rule->flags & HFS_SEPARATOR_FREE) {
        RemoveSeparators(copy, copy);
        CopyUpper(copy, copy);
    } else if (rule->flags & HFS_UPPER) {
        CopyUpper(copy, copy);
    }
    char *field = (char *)reading + rule->offset;
    memset(field, 0, rule->size);
    memcpy(field, copy, strlen(copy));
    reading->given |= ItemBit(rule->item);
}

// strtoul with base 0 where unsigned long has 32 bits, a leading minus sign
// (behind the white space and an optional plus) out of every range.
static unsigned long ReadNumber(const char *value) {
    const char *p = value + strspn(value, " \t\n\v\f\r");
    if (*(*p == '+' ? p + 1 : p) == '-') return 0xFFFFFFFFul;
    const unsigned long long number = strtoull(p, nullptr, 0);  // 64 bits or more
    return number > 0xFFFFFFFFull ? 0xFFFFFFFFul : (unsigned long)number;
}

void TakeNumber(HfsReading *reading, const HfsKeyRule *rule, const char *value) {
    unsigned long number = ReadNumber(value);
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
    const HfsReaderDef *def = reading->def;
    memset(&reading->record, 0, sizeof reading->record);
    memset(reading->blockTag, 0, sizeof reading->blockTag);
    reading->given = 0;
    SeekSection(HFS_SEEK_NEXT, scanner);
    if (def->begin != nullptr) def->begin(reading, scanner->sectionNumber);
    while (NextKeyValue(scanner) == 0) {
        for (size_t i = 0; i < def->keyCount; ++i) {
            const HfsKeyRule *rule = &def->keys[i];
            if (rule->key == scanner->keyKind) {
                rule->takeOver(reading, rule, scanner->value);
                break;
            }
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

const char *ItemName(unsigned int detail) {
    for (const DetailItem &row : kDetailItems) {
        if (row.number == detail && row.item != nullptr) return row.item;
    }
    return "";
}

}  // namespace

bool CheckRequiredItems(const HfsReading *reading) {
    const HfsReaderDef *def = reading->def;
    bool complete = true;
    for (unsigned int i = 0; i < def->itemCount; ++i) {
        if (reading->given & ItemBit((int)i)) continue;
        // Detail numbers of one file's items follow each other: 0x202461FI.
        unsigned int detail = def->firstDetail + i;
        PutWarning(QZEFB_W_DETAIL, detail);
        ReportError(QZE_HERE, QZE_ERR(READ_FILE), def->baseName, ItemName(detail));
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
    SeekSection(HFS_SEEK_COUNT, &scanner);
    const unsigned int sections = scanner.sectionCount;
    unsigned int *count = def->count(set);
    *count = sections;
    if (sections == 0) return QZEFB_OK;

    unsigned char *table = (unsigned char *)AllocateTable(sections, def->recordSize);
    if (table == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(NO_MEMORY), def->baseName);
        return QZEFB_E_NO_MEMORY;
    }
    def->attach(set, table);  // from now on Finish releases it, whatever happens

    scanner.cursor = file.begin();
    HfsReading reading;
    memset(&reading, 0, sizeof reading);
    reading.set = set;
    reading.def = def;
    unsigned int accepted = 0;
    for (unsigned int i = 0; i < sections; ++i) {
        // A section that may be skipped is read without reports first, and
        // when it is not skipped, read again with them.
        const char *from = scanner.cursor;
        reading.holdReports = def->skip != nullptr;
        ReadSection(&scanner, &reading);
        if (def->skip != nullptr) {
            if (def->skip(&reading)) continue;
            scanner.cursor = from;
            reading.holdReports = false;
            ReadSection(&scanner, &reading);
        }
        if (!CheckRequiredItems(&reading)) continue;
        memcpy(table + (size_t)accepted * def->recordSize, &reading.record, def->recordSize);
        if (def->stored != nullptr) {
            code = def->stored(&reading, accepted);
            if (code != QZEFB_OK) return code;
        }
        ++accepted;
    }
    *count = accepted;
    return QZEFB_OK;
}
