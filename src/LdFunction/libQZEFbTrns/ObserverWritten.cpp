// SPDX-License-Identifier: MIT
// The names the tables hold normalised (tags upper-cased, parameter names
// without separators), as the host files write them, for an engineer to be
// told. Each section stored is looked at once more while its bytes are at
// hand, and only for an observer with a tables or dropped callback: a name
// is kept only where it differs from the tables' own.
#include <string.h>

#include "GetHostFileSetReader.h"
#include "HfsKeyLook.h"
#include "Observer.h"

namespace {

// The name slot a rule fills, or -1: a text the reader normalises into a
// field of the record, which its row then holds, or into a block
// parameter's BlockTag, which the tables view tells beside its row.
int SlotOfRule(const HfsKeyRule *rule) {
    const size_t record = offsetof(HfsReading, record);
    const bool inRecord = rule->offset >= record && rule->offset < record + sizeof(HfsRecord);
    if (rule->takeOver != TakeText || (rule->flags & (HFS_UPPER | HFS_SEPARATOR_FREE)) == 0 ||
        (!inRecord && rule->offset != offsetof(HfsReading, blockTag)))
        return -1;
    switch (rule->key) {
    case HFS_KEY_BLOCKTAG: return HFS_WRITTEN_BLOCK_TAG;
    case HFS_KEY_PDTAG: return HFS_WRITTEN_PD_TAG;
    case HFS_KEY_PARAMETERNAME: return HFS_WRITTEN_PARAMETER_NAME;
    default: return -1;
    }
}

// Whether a key line beginning with c may be one of a name: the keys of
// the three names begin so, and keys are matched byte for byte.
bool CouldNameKey(char c) { return c == 'B' || c == 'P'; }

bool HasNames(int kind) {
    return kind == QZEFB_RECORD_DEVICE || kind == QZEFB_RECORD_BLOCK || kind == QZEFB_RECORD_BLOCK_PARAM ||
           kind == QZEFB_RECORD_HOST_TERMINAL || kind == QZEFB_RECORD_VCR_USAGE;
}

}  // namespace

void FindWrittenNames(const HfsObservation *o, const HfsReading *reading, HfsWrittenSection *names) {
    memset(names, 0, sizeof *names);
    const HfsReaderDef *def = reading->def;
    if (reading->keys == nullptr || reading->rulesOf != def) return;
    // Every field but the value buffer, which NextKeyLine leaves alone: its
    // kilobyte is not cleared for each row.
    HfsScanner scanner;
    scanner.sectionKind = def->sectionKind;
    scanner.sectionCount = 0;
    scanner.sectionNumber = 0;
    scanner.viewNumber = 0;
    scanner.keyKind = HFS_KEY_NONE;
    scanner.cursor = reading->keys;
    scanner.end = o->lines.end;
    scanner.valueSearches = 0;
    const char *p = reading->keys;
    const char *end = o->lines.end;
    for (;;) {
        // Only a line whose key begins as a name's does is read as the
        // reader reads it (from there on); the others are passed by.
        const char *key = p;
        while (key < end && (*key == ' ' || *key == '\t')) ++key;
        if (key >= end || *key == '[') return;
        if (!CouldNameKey(*key)) {
            const char *lf = (const char *)memchr(key, '\n', (size_t)(end - key));
            if (lf == nullptr) return;
            p = lf + 1;
            continue;
        }
        // As the reader's loop reads it.
        hfs::HfsLookedLine line;
        if (!hfs::NextLookedLine(&scanner, p, end, &line)) return;
        p = line.next;
        const unsigned int position = reading->ruleOf[line.kind];
        if (position == 0) continue;
        const HfsKeyRule *rule = &def->keys[position - 1];
        const int slot = SlotOfRule(rule);
        if (slot < 0) continue;
        // As TakeTextAt takes it: as much as the field holds; an empty value
        // gives nothing, and a rejected one is ignored.
        const size_t room = rule->size - 1;
        if ((rule->flags & HFS_REJECT_LONGER) != 0 && line.length > room) continue;
        const size_t length = line.length < room ? line.length : room;
        if (length == 0) continue;
        names->at[slot] = line.value;
        names->length[slot] = length;
    }
}

void KeepWrittenNames(HfsObservation *o, const HfsReading *reading, unsigned int k) {
    const int kind = RecordKindOfSection(reading->def->sectionKind);
    if (!HasNames(kind)) return;
    HfsKeptList<uint32_t> &rows = o->written[kind];
    if ((size_t)k * HFS_WRITTEN_NAMES != rows.count) rows.failed = true;  // a row left out: rows would slip
    HfsWrittenSection names;
    FindWrittenNames(o, reading, &names);
    uint32_t kept[HFS_WRITTEN_NAMES] = {0, 0, 0};
    const HfsReaderDef *def = reading->def;
    for (size_t i = 0; i < def->keyCount; ++i) {
        const int slot = SlotOfRule(&def->keys[i]);
        if (slot < 0 || names.at[slot] == nullptr || kept[slot] != 0) continue;
        const char *held = (const char *)reading + def->keys[i].offset;
        const size_t length = names.length[slot];
        if (strlen(held) == length && memcmp(held, names.at[slot], length) == 0) continue;
        HfsKeptList<char> &text = o->writtenText;
        const size_t first = text.count;
        text.AddAll(names.at[slot], length);
        text.Add('\0');
        kept[slot] = (uint32_t)first + 1;
    }
    for (uint32_t name : kept) rows.Add(name);
}

bool WrittenNamesKept(const HfsObservation *o, int kind, unsigned int rows) {
    if (!HasNames(kind) || o->writtenText.failed) return false;
    const HfsKeptList<uint32_t> &kept = o->written[kind];
    return !kept.failed && (size_t)rows * HFS_WRITTEN_NAMES <= kept.count;
}

const char *WrittenName(const HfsObservation *o, int kind, unsigned int index, int slot, const char *held) {
    if (held == nullptr || !HasNames(kind)) return nullptr;
    const HfsKeptList<uint32_t> &kept = o->written[kind];
    const size_t at = (size_t)index * HFS_WRITTEN_NAMES + (size_t)slot;
    if (at >= kept.count || kept.items[at] == 0) return held;
    return &o->writtenText.items[kept.items[at] - 1];
}

void KeepParamBlockTag(HfsObservation *o, const HfsReading *reading, unsigned int k) {
    HfsKeptList<uint32_t> &tags = o->paramBlockTags;
    HfsKeptList<char> &text = o->writtenText;
    if (k != tags.count) tags.failed = true;  // a row left out: rows would slip
    if (tags.failed || text.failed) return;
    const char *tag = reading->blockTag;
    // Parameters mostly come block by block: a tag like the one before is
    // not kept again.
    const uint32_t last = tags.count > 0 ? tags.items[tags.count - 1] : 0;  // a copy: Add may move the items
    if (last != 0 && strcmp(&text.items[last - 1], tag) == 0) {
        tags.Add(last);
        return;
    }
    const size_t first = text.count;
    text.AddAll(tag, strlen(tag));
    text.Add('\0');
    tags.Add((uint32_t)first + 1);
}

const char *ParamBlockTag(const HfsObservation *o, unsigned int rows, unsigned int k) {
    const HfsKeptList<uint32_t> &tags = o->paramBlockTags;
    if (tags.failed || o->writtenText.failed || rows > tags.count || k >= rows) return nullptr;
    return &o->writtenText.items[tags.items[k] - 1];
}
