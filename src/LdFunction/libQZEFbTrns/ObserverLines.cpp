// SPDX-License-Identifier: MIT
// The lines of a host file that no reader took, told once the file is read,
// and only to an observer that asks: one more pass over the file, line by
// line, with the readers' own header forms and key rules.
#include <stdlib.h>
#include <string.h>

#include "GetHostFileSetReader.h"
#include "HfsKeyLook.h"
#include "HostFileSet.h"
#include "Observer.h"

namespace {

// Where the pass stands: the section of the last header, and whether a
// reader of the file takes its lines.
enum SectionState { BEFORE_FIRST_HEADER, SECTION_READ, SECTION_UNREAD };

struct HeaderLine {
    QZEFbLocation at;
    const char *text;
    size_t length;
    int kind;                    // QZEFbRecordKind, 0 for none
    const HfsReaderDef *def;     // the reader that takes its lines
};

int CompareNumbers(const void *a, const void *b) {
    const int32_t x = *(const int32_t *)a, y = *(const int32_t *)b;
    return x < y ? -1 : x > y;
}

// The accepted views' numbers, sorted: a [View n Parameter m] section is
// read only for a view n. Without memory for them, every such section
// counts as read (nothing is told that may be false).
struct ViewNumbers {
    HfsScratch<int32_t> numbers;
    size_t count = 0;
    bool known = false;

    void Take(const HostFileSet *set) {
        if (set == nullptr || set->views == nullptr || !numbers.Allocate(set->viewCount)) return;
        for (unsigned int i = 0; i < set->viewCount; ++i) numbers[i] = set->views[i].sectionNumber;
        count = set->viewCount;
        qsort(&numbers[0], count, sizeof(int32_t), CompareNumbers);
        known = true;
    }
    bool Has(int32_t number) const {
        return !known ||
               bsearch(&number, &numbers[0], count, sizeof(int32_t), CompareNumbers) != nullptr;
    }
};

// The reader of the file that takes a header of kind, or null.
const HfsReaderDef *ReaderInFile(int file, HfsSectionKind kind) {
    const HfsReaderDef *def = ReaderOfSection(kind);
    return def != nullptr && HostFileOfBaseName(def->baseName) == file ? def : nullptr;
}

bool TakesKey(const HfsReaderDef *def, HfsKeyKind key) {
    for (size_t i = 0; i < def->keyCount; ++i) {
        if (def->keys[i].key == key) return true;
    }
    return false;
}

// The line told, in the section of header; false once the observer is told
// no more.
bool TellLine(HfsObservation *o, QZEFbUnreadLine *line, const HeaderLine &header) {
    line->sectionKind = header.kind;
    line->section = header.at;
    line->sectionText = header.text;
    line->sectionLength = header.length;
    Tell(o, o->unread, line);
    return o->unread != nullptr;
}

}  // namespace

void ObserveFileRead() {
    HfsObservation *o = CurrentObservation();
    if (o == nullptr || o->unread == nullptr || o->file == QZEFB_FILE_NONE) return;
    const char *const end = o->lines.end;
    ViewNumbers views;
    if (o->file == QZEFB_FILE_VIEW) views.Take(o->set);

    SectionState state = BEFORE_FIRST_HEADER;
    HeaderLine header = {{QZEFB_FILE_NONE, 0, 0}, nullptr, 0, QZEFB_RECORD_NONE, nullptr};
    unsigned int number = 1;
    for (const char *p = o->lines.begin; p < end; ++number) {
        const char *lf = (const char *)memchr(p, '\n', (size_t)(end - p));
        const char *next = lf != nullptr ? lf + 1 : end;
        const char *textEnd = lf != nullptr ? lf : end;
        if (textEnd > p && textEnd[-1] == '\r') --textEnd;
        const char *first = p;
        while (first < textEnd && hfs::IsBlank(*first)) ++first;
        const char *start = p;
        p = next;
        if (first == textEnd || *first == ';') continue;  // blank, or a comment

        QZEFbUnreadLine line;
        memset(&line, 0, sizeof line);
        line.size = sizeof line;
        line.at = {o->file, number, (unsigned int)(first - start) + 1};
        line.text = start;
        line.length = (size_t)(textEnd - start);
        if (*first == '[') {
            int32_t viewNumber = 0;
            const HfsSectionKind kind = HeaderKindAt(first, next, &viewNumber);
            header = {line.at, line.text, line.length, RecordKindOfSection(kind),
                      ReaderInFile(o->file, kind)};
            if (kind == HFS_SECTION_VIEW_PARAMETER && !views.Has(viewNumber)) header.def = nullptr;
            state = header.def != nullptr ? SECTION_READ : SECTION_UNREAD;
            if (state == SECTION_READ) continue;
            line.reason = kind != HFS_SECTION_NONE ? QZEFB_UNREAD_UNREAD_SECTION : QZEFB_UNREAD_UNKNOWN_HEADER;
            if (!TellLine(o, &line, header)) return;
            continue;
        }
        if (state == SECTION_UNREAD) continue;  // told at its header
        if (state == BEFORE_FIRST_HEADER) {
            line.reason = QZEFB_UNREAD_BEFORE_HEADER;
            if (!TellLine(o, &line, header)) return;
            continue;
        }
        const char *equals = (const char *)memchr(first, '=', (size_t)(textEnd - first));
        if (equals == nullptr) {
            line.reason = QZEFB_UNREAD_NOT_A_KEY_LINE;
        } else {
            if (TakesKey(header.def, KeyOfLine(first, equals, end))) continue;
            line.reason = QZEFB_UNREAD_KEY;
            const char *keyEnd = equals;
            while (keyEnd > first && hfs::IsBlank(keyEnd[-1])) --keyEnd;
            line.key = first;
            line.keyLength = (size_t)(keyEnd - first);
        }
        if (!TellLine(o, &line, header)) return;
    }
}
