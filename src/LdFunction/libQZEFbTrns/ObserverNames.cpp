// SPDX-License-Identifier: MIT
// The names of the observer's vocabulary, each from the one list that names
// it, for the observer's clients and for the observation itself.
#include <string.h>

#include "GetHostFileSetReader.h"
#include "HfsKeyLook.h"
#include "Observer.h"

namespace {

// Lookups here are linear scans over constant rows or over the readers' key definitions, and give
// null or a NONE value when nothing matches. A row pairs a number with a string literal, so a name
// handed out from these tables lives as long as the program and is not freed by the caller.
struct NumberName {
    unsigned int number;
    const char *name;
};

#define HFS_ERROR_NAME_(name, code) {code, #name},
const NumberName kErrorNames[] = {QZEFB_ERRORS(HFS_ERROR_NAME_)};
#undef HFS_ERROR_NAME_

#define HFS_WARNING_NAME_(name, number) {number, #name},
const NumberName kWarningNames[] = {QZEFB_WARNINGS(HFS_WARNING_NAME_)};
#undef HFS_WARNING_NAME_

// The list's error and item columns are dropped here, as only the number and its name are looked
// up.
#define HFS_DETAIL_NAME_(name, number, error, item) {number, #name},
const NumberName kDetailNames[] = {QZEFB_DETAILS(HFS_DETAIL_NAME_)};
#undef HFS_DETAIL_NAME_

// Both lists below have the same two columns, so one macro serves them and is undefined only after
// the second.
#define HFS_CODE_NAME_(name, number) {number, #name},
const NumberName kDropCauseNames[] = {QZEFB_DROP_CAUSES(HFS_CODE_NAME_)};
const NumberName kUnreadReasonNames[] = {QZEFB_UNREAD_REASONS(HFS_CODE_NAME_)};
#undef HFS_CODE_NAME_

// Takes the fileName text instead of the stringized name, as HostFileOfBaseName matches against
// the part in front of its '.'.
#define HFS_FILE_NAME_(name, number, fileName) {number, fileName},
const NumberName kFileNames[] = {QZEFB_HOST_FILES(HFS_FILE_NAME_)};
#undef HFS_FILE_NAME_

// The first row's name: several errors share a code, and the first of them
// names it.
template <size_t N>
const char *NameOf(const NumberName (&rows)[N], unsigned int number) {
    for (const NumberName &row : rows) {
        if (row.number == number) return row.name;
    }
    return nullptr;
}

}  // namespace

extern "C" const char *QZEFbHostFileName(int file) {
    // The sign is tested before the cast, as -1 would turn into the largest unsigned number and be
    // looked up as such.
    return file > 0 ? NameOf(kFileNames, (unsigned int)file) : nullptr;
}

extern "C" const char *QZEFbErrorName(unsigned int code) { return NameOf(kErrorNames, code); }

extern "C" const char *QZEFbDetailName(unsigned int detail) { return NameOf(kDetailNames, detail); }

extern "C" const char *QZEFbWarningName(unsigned int number) {
    return NameOf(kWarningNames, number);
}

extern "C" const char *QZEFbDropCauseName(int cause) {
    return cause > 0 ? NameOf(kDropCauseNames, (unsigned int)cause) : nullptr;
}

extern "C" const char *QZEFbUnreadReasonName(int reason) {
    return reason > 0 ? NameOf(kUnreadReasonNames, (unsigned int)reason) : nullptr;
}

namespace {

// The section kind of a record kind: a pair terminal's is a host terminal's.
HfsSectionKind SectionOfRecordKind(int kind) {
    // Inverts RecordKindOfSection by trying each section kind in turn, which needs the kinds from
    // device to view parameter to be consecutive.
    for (uint32_t k = HFS_SECTION_DEVICE; k <= HFS_SECTION_VIEW_PARAMETER; ++k) {
        if (RecordKindOfSection((HfsSectionKind)k) == kind) return (HfsSectionKind)k;
    }
    return kind == QZEFB_RECORD_PAIR_TERMINAL ? HFS_SECTION_TERMINAL : HFS_SECTION_NONE;
}

}  // namespace

namespace {

const char *KeyNameOf(HfsKeyKind kind) {
    for (const hfs::KeyName &key : hfs::kKeyNames) {
        if (key.kind == kind) return key.name;
    }
    return nullptr;
}

// The reader whose required items the detail numbers, and the rule that
// gives that item, or null.
const HfsKeyRule *RuleOfDetail(unsigned int detail, HfsSectionKind *section) {
    for (uint32_t k = HFS_SECTION_DEVICE; k <= HFS_SECTION_VIEW_PARAMETER; ++k) {
        const HfsReaderDef *def = ReaderOfSection((HfsSectionKind)k);
        // The lower bound is tested first, as the unsigned subtraction would wrap for a smaller
        // detail. With firstDetail 40 and itemCount 5, details 40 to 44 pass and stand for items 0
        // to 4.
        if (def == nullptr || detail < def->firstDetail || detail - def->firstDetail >= def->itemCount)
            continue;
        for (size_t i = 0; i < def->keyCount; ++i) {
            // When no key of this reader gives the item, the search goes on with the next section
            // kind; *section is written only on a match.
            if (def->keys[i].item != (int)(detail - def->firstDetail)) continue;
            *section = (HfsSectionKind)k;
            return &def->keys[i];
        }
    }
    return nullptr;
}

}  // namespace

extern "C" const char *QZEFbSectionKeyName(int sectionKind, unsigned int i) {
    const HfsReaderDef *def = ReaderOfSection(SectionOfRecordKind(sectionKind));
    // Null comes back for an index past the last key, and also for a key whose kind has no row in
    // kKeyNames.
    if (def == nullptr || i >= def->keyCount) return nullptr;
    return KeyNameOf(def->keys[i].key);
}

extern "C" const char *QZEFbDetailKeyName(unsigned int detail) {
    HfsSectionKind section = HFS_SECTION_NONE;
    const HfsKeyRule *rule = RuleOfDetail(detail, &section);
    return rule != nullptr ? KeyNameOf(rule->key) : nullptr;
}

extern "C" int QZEFbDetailSectionKind(unsigned int detail) {
    HfsSectionKind section = HFS_SECTION_NONE;
    return RuleOfDetail(detail, &section) != nullptr ? RecordKindOfSection(section) : QZEFB_RECORD_NONE;
}

// The match is exact and case-sensitive: "Dev" fails because 'i' follows it in "Device.hfs", and
// the full "Device.hfs" fails because the terminator follows, not a '.'. Reading row.name[length]
// stays in bounds because strncmp has already matched that many characters.
int HostFileOfBaseName(const char *baseName) {
    if (baseName == nullptr) return QZEFB_FILE_NONE;
    const size_t length = strlen(baseName);
    for (const NumberName &row : kFileNames) {
        // "Device" names "Device.hfs".
        if (strncmp(row.name, baseName, length) == 0 && row.name[length] == '.') return (int)row.number;
    }
    return QZEFB_FILE_NONE;
}
