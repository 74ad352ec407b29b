// SPDX-License-Identifier: MIT
// The View reader: the [View n] sections by the shared procedure, then, view
// by view, the [View n Parameter m] sections that belong to it. The View file
// may be missing: the call then goes on without views.
#include <stdlib.h>
#include <string.h>

#include "GetHostFileSetReader.h"
#include "HfsIndexHash.h"
#include "Message.h"
#include "Observer.h"

static const char kSourceFile[] = QZE_SRC_GETHOSTFILESET;

#define HFS_VIEW_TYPE_LEN    9  // characters of a ViewType value that are read
#define HFS_VIEW_TYPE_DIGIT  4  // with an underscore: the place of the type digit

static int32_t DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// "VIEW3" is type 3, instance 0; "VIEW4_2" is type 4, instance 1.
static void TakeViewType(HfsReading *reading, const HfsKeyRule *rule, const char *value) {
    char text[HFS_VIEW_TYPE_LEN + 1];
    size_t length = strnlen(value, HFS_VIEW_TYPE_LEN);
    if (length == 0) return;
    memcpy(text, value, length);
    text[length] = '\0';
    HfsView *view = &reading->record.view;
    const char *underscore = strrchr(text, '_');
    if (underscore == nullptr) {
        view->ViewType = DigitValue(text[length - 1]);
        view->viewTypeIndex = 0;
    } else {
        view->ViewType = length > HFS_VIEW_TYPE_DIGIT ? DigitValue(text[HFS_VIEW_TYPE_DIGIT]) : 0;
        view->viewTypeIndex = (int16_t)(atoi(underscore + 1) - 1);
    }
    reading->given |= 1u << rule->item;
}

static const HfsKeyRule kViewKeys[] = {
    {HFS_KEY_VIEWTYPE, TakeViewType, HFS_FIELD(record.view.ViewType), 0, 0, 0, 0, 0},
    HFS_TEXT(HFS_KEY_BLOCKTYPE, record.view.BlockType, 1, HFS_AS_WRITTEN, 0),
    HFS_TEXT(HFS_KEY_BLOCKTAG, record.view.BlockTag, HFS_OPTIONAL, HFS_AS_WRITTEN, 0),
    HFS_TEXT(HFS_KEY_PDTAG, record.view.PdTag, HFS_OPTIONAL, HFS_AS_WRITTEN, 0),
};

static unsigned int *ViewCount(HostFileSet *set) { return &set->viewCount; }
static void AttachViews(HostFileSet *set, void *table) { set->views = (HfsView *)table; }
static void BeginView(HfsReading *reading, int32_t sectionNumber) {
    reading->record.view.sectionNumber = sectionNumber;
}

static const HfsReaderDef kViewFile = {
    "View", HFS_SECTION_VIEW, sizeof(HfsView),
    kViewKeys, sizeof kViewKeys / sizeof kViewKeys[0], QZEFB_D_VIEW_VIEWTYPE, 2,
    true, ViewCount, AttachViews, BeginView, nullptr, nullptr,
};

static const HfsKeyRule kViewParamKeys[] = {
    HFS_TEXT(HFS_KEY_PARAMETERNAME, record.viewParam.ParameterName, 0, HFS_SEPARATOR_FREE, 0),
    HFS_NUMBER(HFS_KEY_DATASIZE, record.viewParam.DataSize, 1, 1, 255),
};

// Read section by section by ReadViewParamFile, not by the shared procedure.
static const HfsReaderDef kViewParamSections = {
    "View", HFS_SECTION_VIEW_PARAMETER, sizeof(HfsViewParam),
    kViewParamKeys, sizeof kViewParamKeys / sizeof kViewParamKeys[0], QZEFB_D_VIEWPARAM_PARAM, 2,
    true, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Where the parameter sections of each view stand: the [View n Parameter m]
// headers of the file whose n is the number of an accepted view, chained by n
// in file order, found by n through a hash table. One pass over the headers
// builds it, so the file is not counted and read again for every view.
// O(views + headers) memory.
struct ViewParamHeader {
    uint32_t keys;        // where its key lines begin, from the file's first byte
    uint32_t next;        // next header with the same n: position + 1; 0 none
};

// The headers of one view number. The lists stand in the order of the views
// that first have their numbers, so that the views, read in table order, take
// their lists one after the other; the hash table's slots stay small.
struct ViewParamList {
    uint32_t count;
    uint32_t first, last; // header positions + 1
};

struct ViewNumberSlot {
    int32_t viewNumber;
    uint32_t list;        // position in lists + 1; 0 a free slot
};

struct ViewParamIndex {
    bool ready = false;
    uint32_t mask = 0;
    size_t room = 0;
    uint32_t count = 0;
    HfsScratch<ViewParamHeader> headers;
    HfsScratch<ViewNumberSlot> slots;
    HfsScratch<ViewParamList> lists;
    HfsScratch<uint32_t> listOf;  // by view: its list's position
    HfsIndexCounts counts = {0, 0};
};

static ViewNumberSlot *FindViewNumber(ViewParamIndex *index, int32_t viewNumber) {
    ++index->counts.lookups;
    for (uint32_t slot = HfsIndexHashNumber(viewNumber) & index->mask;;
         slot = (slot + 1) & index->mask) {
        ++index->counts.probes;
        ViewNumberSlot *s = &index->slots[slot];
        if (s->list == 0 || s->viewNumber == viewNumber) return s;
    }
}

// A list for every view's number, for the noted headers to be linked to.
static bool BeginViewParamIndex(const HostFileSet *set, ViewParamIndex *index) {
    index->ready = false;
    size_t slots = 16;
    while (slots < 2 * (size_t)set->viewCount) slots *= 2;
    if (!index->slots.Allocate(slots) || !index->lists.Allocate(set->viewCount) ||
        !index->listOf.Allocate(set->viewCount))
        return false;
    index->mask = (uint32_t)(slots - 1);
    uint32_t lists = 0;
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        ViewNumberSlot *slot = FindViewNumber(index, set->views[i].sectionNumber);
        if (slot->list == 0) {
            slot->viewNumber = set->views[i].sectionNumber;
            slot->list = ++lists;
        }
        index->listOf[i] = slot->list - 1;
    }
    return true;
}

// The header at position (from 1) to the end of list.
static void LinkToView(ViewParamIndex *index, ViewParamList *list, uint32_t position) {
    if (list->count == 0) {
        list->first = position;
    } else {
        index->headers[list->last - 1].next = position;
    }
    list->last = position;
    ++list->count;
}

// Notes a [View n Parameter m] header whose key lines begin at keys, with n
// where the header keeps its link until LinkNotedViewParamHeaders; false
// when there is no room for it.
static bool NoteViewParamHeader(ViewParamIndex *index, uint32_t keys, int32_t viewNumber) {
    if (!index->headers.RoomFor(index->count, &index->room)) return false;
    index->headers[index->count++] = {keys, (uint32_t)viewNumber};
    return true;
}

// The noted parameter headers (count of them), each with its view number
// where the index keeps its link: linked in place, those of no view left out
// (the array only shrinks, and a link is written only into a header already
// linked).
static void LinkNotedViewParamHeaders(ViewParamIndex *index) {
    const uint32_t noted = index->count;
    uint32_t count = 0;
    for (uint32_t i = 0; i < noted; ++i) {
        const int32_t viewNumber = (int32_t)index->headers[i].next;
        const ViewNumberSlot *slot = FindViewNumber(index, viewNumber);
        if (slot->list == 0) continue;  // no view has the number: never read
        index->headers[count] = {index->headers[i].keys, 0};
        LinkToView(index, &index->lists[slot->list - 1], ++count);
    }
    index->count = count;
}

// The index from a pass of its own over the parameter headers.
static bool BuildViewParamIndex(const HostFileSet *set, HfsScanner *scanner, const char *begin,
                                ViewParamIndex *index) {
    index->ready = false;
    index->count = 0;
    int32_t viewNumber = 0;
    scanner->cursor = begin;
    while (SeekViewParameterHeader(scanner, &viewNumber) == HFS_MATCH) {
        const uint32_t keys = (uint32_t)(scanner->cursor - begin);
        if (!NoteViewParamHeader(index, keys, viewNumber)) return false;
    }
    if (!BeginViewParamIndex(set, index)) return false;
    LinkNotedViewParamHeaders(index);
    index->ready = true;
    return true;
}

// The parameter lists of the views, from the View file's bytes; with the
// index straight to each section, else by counting and seeking per view.
static unsigned int ReadViewParams(HostFileSet *set, const char *begin, const char *end,
                                   ViewParamIndex *index) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = kViewParamSections.sectionKind;
    scanner.end = end;
    HfsReading reading;
    memset(&reading, 0, sizeof reading);
    reading.set = set;
    reading.def = &kViewParamSections;
    HfsObservedPass observed(&reading);
    if (reading.observation != nullptr && index->ready) ObserveSections(reading.observation, &reading, index->count);
    const uint32_t required = RequiredItems(&kViewParamSections);
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        HfsView *view = &set->views[i];
        scanner.viewNumber = view->sectionNumber;
        const ViewParamList *list = nullptr;
        unsigned int sections;
        if (index->ready) {
            list = &index->lists[index->listOf[i]];
            sections = list->count;
        } else {
            scanner.cursor = begin;
            SeekSection(HFS_SEEK_COUNT, &scanner);
            sections = scanner.sectionCount;
        }
        view->paramCount = sections;
        if (sections == 0) continue;

        view->params = (HfsViewParam *)AllocateTable(sections, sizeof(HfsViewParam));
        if (view->params == nullptr) {
            ReportError(QZE_HERE, QZE_ERR(NO_MEMORY), kViewParamSections.baseName);
            return QZEFB_E_NO_MEMORY;
        }
        scanner.cursor = begin;
        uint32_t header = list != nullptr ? list->first : 0;
        for (unsigned int j = 0; j < sections; ++j) {
            const unsigned int reportsBefore = reading.observation != nullptr ? reading.observation->reports : 0;
            if (list != nullptr) {
                // Straight to the j-th section of this view: the one that
                // SeekSection would reach from the end of the one before.
                scanner.cursor = begin + index->headers[header - 1].keys;
                scanner.sectionNumber = view->sectionNumber;
                header = index->headers[header - 1].next;
                ReadSectionHere(&scanner, &reading);
            } else {
                ReadSection(&scanner, &reading);
            }
            if ((reading.given & required) != required && !CheckRequiredItems(&reading)) {
                // One bad parameter section spoils the view's whole list.
                view->paramCount = 0;
                if (reading.observation != nullptr) ObserveViewEmptied(reading.observation, i, j);
                ObserveSectionDropped(reading.observation, &reading, QZEFB_DROP_VIEW_PARAMS,
                                      QZEFB_RECORD_VIEW, i, reportsBefore);
                break;
            }
            view->params[j] = reading.record.viewParam;
            if (reading.observation != nullptr)
                ObserveStoredViewParam(reading.observation, &reading, i, j);
        }
    }
    return QZEFB_OK;
}

unsigned int ReadViewParamFile(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HostFileMap file;
    if (file.Open(set, kViewParamSections.baseName, kViewParamSections.optional) != QZEFB_OK)
        return QZEFB_OK;
    if (set->viewCount == 0 || set->views == nullptr) return QZEFB_OK;

    // Without the index, every view counts and reads the file from the start.
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = kViewParamSections.sectionKind;
    scanner.end = file.end();
    ViewParamIndex index;
    BuildViewParamIndex(set, &scanner, file.begin(), &index);
    const unsigned int code = ReadViewParams(set, file.begin(), file.end(), &index);
    HfsAddIndexCounts(&set->indexCounts, index.counts);
    return code;
}

unsigned int ReadViewFile(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HostFileMap file;
    if (file.Open(set, kViewFile.baseName, kViewFile.optional) != QZEFB_OK) return QZEFB_OK;

    // One pass over the headers notes the views' sections and the parameter
    // sections' headers; the views are read, then their parameter lists.
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_VIEW;
    scanner.cursor = file.begin();
    scanner.end = file.end();
    HfsSectionStarts starts;
    ViewParamIndex index;
    bool noted = true;
    int32_t viewNumber = 0;
    for (HfsSectionKind kind; (kind = NextViewHeader(&scanner, &viewNumber)) != HFS_SECTION_NONE;) {
        if (kind == HFS_SECTION_VIEW) {
            NoteSection(&starts, file.begin(), &scanner);
            continue;
        }
        const uint32_t keys = (uint32_t)(scanner.cursor - file.begin());
        if (noted) noted = NoteViewParamHeader(&index, keys, viewNumber);
    }
    unsigned int code = ReadSections(set, &kViewFile, nullptr, file.begin(), file.end(), &starts);
    // No table: the file holds no view, so no parameter lists.
    if (code != QZEFB_OK || set->views == nullptr) {
        ObserveFileRead();
        return code;
    }

    if (noted && BeginViewParamIndex(set, &index)) {
        LinkNotedViewParamHeaders(&index);
        index.ready = true;
    }
    if (!index.ready) {  // the long way, as a reader without its notes goes
        scanner.sectionKind = kViewParamSections.sectionKind;
        BuildViewParamIndex(set, &scanner, file.begin(), &index);
    }
    code = ReadViewParams(set, file.begin(), file.end(), &index);
    HfsAddIndexCounts(&set->indexCounts, index.counts);
    ObserveFileRead();
    return code;
}

const HfsReaderDef *ViewReaderOfSection(HfsSectionKind kind) {
    if (kind == HFS_SECTION_VIEW) return &kViewFile;
    return kind == HFS_SECTION_VIEW_PARAMETER ? &kViewParamSections : nullptr;
}
