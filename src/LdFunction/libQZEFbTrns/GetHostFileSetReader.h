/* SPDX-License-Identifier: MIT */
// The reading procedure that the six host file readers share, driven by one
// description per file: which sections it reads, which keys it takes over
// into which field, which items a section must give, and the few places
// where a file has its own rule. Internal to GetHostFileSet*.cpp.
#ifndef QZEFB_GETHOSTFILESETREADER_H
#define QZEFB_GETHOSTFILESETREADER_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "HfsScanner.h"
#include "HostFileSet.h"
#include "QZEEdaFileMap.h"

union HfsRecord {
    HfsDevice device;
    HfsBlock block;
    HfsBlockParam blockParam;
    HfsTerminal terminal;
    HfsVcrUsage vcrUsage;
    HfsView view;
    HfsViewParam viewParam;
};

struct HfsReaderDef;
struct HfsObservation;

// The working state of one reading pass over one file.
struct HfsReading {
    HostFileSet *set;
    const HfsReaderDef *def;
    HfsRecord record;                      // the section being read
    char blockTag[HFS_TAG_SIZE];           // Blkparam: the section's block tag
    char previousBlockTag[HFS_TAG_SIZE];   // Blkparam: of the parameter accepted last
    uint32_t given;                        // bit i: required item i is given
    // A section that may yet be skipped says nothing until it is known not
    // to be: its reports are held (holdReports) and noted (heldReports), and
    // made by reading it once more.
    bool holdReports;
    bool heldReports;
    void *context;                         // the reader's own state for its hooks, or null
    // The reader's rule of each key, as the first of its rules for the key:
    // position + 1, 0 for a key it ignores. Made for the def named.
    const HfsReaderDef *rulesOf;
    uint8_t ruleOf[HFS_KEY_INDEX + 1];
    // Where reports of the section are placed: its key lines begin at keys
    // (its header is the line before), and a value being taken over and
    // reported stands at taking, with takingLength bytes as the reader has
    // it. The call's observation, or null.
    const char *keys;
    const char *taking;
    size_t takingLength;
    HfsObservation *observation;
};

struct HfsKeyRule;
typedef void (*HfsTakeOver)(HfsReading *reading, const HfsKeyRule *rule, const char *value);

// How a text value is taken over.
enum {
    HFS_AS_WRITTEN = 0,
    HFS_UPPER = 1,            // a to z upper-cased
    HFS_SEPARATOR_FREE = 2,   // '-', '/', '_' removed, then upper-cased
    HFS_REJECT_LONGER = 4     // a value longer than the field holds is reported and ignored
};

#define HFS_OPTIONAL (-1)     // an item no section must give

// One key that a reader takes over. Text fields take as many characters as
// they have room for, less the terminating zero.
struct HfsKeyRule {
    HfsKeyKind key;
    HfsTakeOver takeOver;
    size_t offset;            // the field within HfsReading
    size_t size;
    int item;                 // place in the reader's required list, or HFS_OPTIONAL
    unsigned int flags;       // texts
    unsigned long min, max;   // numbers: the range that is taken
    unsigned int longTagWarning;  // tags: warning when longer than HFS_REPORTED_TAG_LEN
};

void TakeText(HfsReading *reading, const HfsKeyRule *rule, const char *value);
void TakeNumber(HfsReading *reading, const HfsKeyRule *rule, const char *value);
// The same from the length bytes at value (no zero byte among them, at most
// 1023), as NextKeyLine gives them: no copy in between.
void TakeTextAt(HfsReading *reading, const HfsKeyRule *rule, const char *value, size_t length);
void TakeNumberAt(HfsReading *reading, const HfsKeyRule *rule, const char *value, size_t length);

#define HFS_FIELD(member) offsetof(HfsReading, member), sizeof(((HfsReading *)nullptr)->member)
#define HFS_TEXT(key, member, item, flags, longTagWarning) \
    {key, TakeText, HFS_FIELD(member), item, flags, 0, 0, longTagWarning}
#define HFS_NUMBER(key, member, item, min, max) \
    {key, TakeNumber, HFS_FIELD(member), item, 0, min, max, 0}

struct HfsReaderDef {
    const char *baseName;              // "Device": the file name and the report label
    HfsSectionKind sectionKind;
    size_t recordSize;
    const HfsKeyRule *keys;
    size_t keyCount;
    unsigned int firstDetail;          // detail number of required item 0; the rest follow
    unsigned int itemCount;
    bool optional;                     // View: a missing file is warned about and passed
    unsigned int *(*count)(HostFileSet *set);
    void (*attach)(HostFileSet *set, void *table);
    // Each may be null. Right behind the header:
    void (*begin)(HfsReading *reading, int32_t sectionNumber);
    // After the key lines; true drops the section without a word:
    bool (*skip)(const HfsReading *reading);
    // After the record was stored at k; non-zero ends the reader:
    unsigned int (*stored)(HfsReading *reading, unsigned int k);
};

// The reader of a section kind (1 to 7), or null: the one list of what each
// section takes, for the observer's account of the lines no reader took.
const HfsReaderDef *ReaderOfSection(HfsSectionKind kind);
const HfsReaderDef *ViewReaderOfSection(HfsSectionKind kind);

// A host file mapped for one pass. Close runs on every way out after a
// successful Open; a failed Open leaves nothing to close.
class HostFileMap {
public:
    HostFileMap() = default;
    ~HostFileMap();
    HostFileMap(const HostFileMap &) = delete;
    HostFileMap &operator=(const HostFileMap &) = delete;

    // 0, or OPEN_FILE reported (with warning 7710 first for an optional file)
    // and returned.
    unsigned int Open(const HostFileSet *set, const char *baseName, bool optional);
    const char *begin() const { return begin_; }  // behind a byte order mark
    const char *end() const { return end_; }

private:
    CQZEEdaFileMap map_;
    bool open_ = false;
    const char *begin_ = nullptr;
    const char *end_ = nullptr;
};

// A zero-filled table of count records from QZEEngMalloc, or null.
void *AllocateTable(unsigned int count, size_t recordSize);
// The reading procedure for one file: count, allocate once, read, complete.
unsigned int ReadHostFile(HostFileSet *set, const HfsReaderDef *def);
// The same, with context handed to the hooks in HfsReading::context.
unsigned int ReadHostFileWith(HostFileSet *set, const HfsReaderDef *def, void *context);
// Clears the working section, moves past the next header, takes its keys over.
void ReadSection(HfsScanner *scanner, HfsReading *reading);
// The same for the section whose header the scanner has just passed.
void ReadSectionHere(HfsScanner *scanner, HfsReading *reading);
// true when every required item is given; otherwise each missing one is
// reported, in order, with warning 7719 and READ_FILE.
bool CheckRequiredItems(const HfsReading *reading);
// The item name that READ_FILE reports with a detail number ("Address"), or "".
const char *DetailItemName(unsigned int detail);
// The bits of given that a section of the reader must have: the readers test
// them in line and call CheckRequiredItems only when one is missing.
inline uint32_t RequiredItems(const HfsReaderDef *def) {
    return def->itemCount >= 32 ? ~0u : (1u << def->itemCount) - 1u;
}

// Working memory of one reader call: the indexes that keep its lookups short.
// From the heap, not the engineering memory, zero-filled, gone when the
// reader returns; a reader that cannot have it does without (same results).
template <typename T>
class HfsScratch {
public:
    HfsScratch() = default;
    ~HfsScratch() { free(items_); }
    HfsScratch(const HfsScratch &) = delete;
    HfsScratch &operator=(const HfsScratch &) = delete;

    bool Allocate(size_t count) {
        free(items_);
        items_ = (T *)calloc(count != 0 ? count : 1, sizeof(T));
        return items_ != nullptr;
    }
    // Room for count items, those held kept; the new ones are not cleared.
    bool Grow(size_t count) {
        T *items = (T *)realloc(items_, (count != 0 ? count : 1) * sizeof(T));
        if (items == nullptr) return false;
        items_ = items;
        return true;
    }
    // Room for item count behind the count held, in a room doubled (from 64)
    // each time it is reached; *room is the room held.
    bool RoomFor(size_t count, size_t *room) {
        if (count < *room) return true;
        const size_t doubled = *room != 0 ? 2 * *room : 64;
        if (doubled > 0xFFFFFFFFu || !Grow(doubled)) return false;  // positions are 32-bit
        *room = doubled;
        return true;
    }
    T &operator[](size_t i) { return items_[i]; }
    const T &operator[](size_t i) const { return items_[i]; }

private:
    T *items_ = nullptr;
};

// Where a section's key lines begin (from the file's first byte; a mapped
// file has a 32-bit size), and its header's number.
struct HfsSectionStart {
    uint32_t keys;
    int32_t number;
};

// The sections a counting pass found, and where they begin while there was
// room to note it (noted); without the notes the reading pass seeks again.
struct HfsSectionStarts {
    unsigned int count = 0;
    size_t room = 0;
    bool noted = true;
    HfsScratch<HfsSectionStart> items;
};

// Counts the section whose header the scanner has just passed.
void NoteSection(HfsSectionStarts *starts, const char *begin, const HfsScanner *scanner);
// The rest of the reading procedure once the sections of the file from begin
// to end are counted: allocate once, read, complete.
unsigned int ReadSections(HostFileSet *set, const HfsReaderDef *def, void *context,
                          const char *begin, const char *end, const HfsSectionStarts *starts);

#endif
