// SPDX-License-Identifier: MIT
// The straightforward GetHostFileSetView.cpp, kept as the oracle of the perf tests: a
// verbatim copy under other names (OracleNames.h), so that the readers of the
// library can be compared with it on generated host file sets.
#include "OracleNames.h"

// The View reader: the [View n] sections by the shared procedure, then, view
// by view, the [View n Parameter m] sections that belong to it. The View file
// may be missing: the call then goes on without views.
#include <stdlib.h>
#include <string.h>

#include "GetHostFileSetReader.h"
#include "Message.h"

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

unsigned int ReadViewFile(HostFileSet *set) {
    unsigned int code = ReadHostFile(set, &kViewFile);
    if (code != QZEFB_OK) return code;
    // No table: the file is missing or holds no view, so no parameter lists.
    if (set->views == nullptr) return QZEFB_OK;
    return ReadViewParamFile(set);
}

unsigned int ReadViewParamFile(HostFileSet *set) {
    if (set == nullptr) {
        ReportError(QZE_HERE, QZE_ERR(INV_ARG));
        return QZEFB_E_INV_ARG;
    }
    HostFileMap file;
    if (file.Open(set, kViewParamSections.baseName, kViewParamSections.optional) != QZEFB_OK)
        return QZEFB_OK;

    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = kViewParamSections.sectionKind;
    scanner.end = file.end();
    if (set->viewCount == 0 || set->views == nullptr) return QZEFB_OK;

    HfsReading reading;
    memset(&reading, 0, sizeof reading);
    reading.set = set;
    reading.def = &kViewParamSections;
    for (unsigned int i = 0; i < set->viewCount; ++i) {
        HfsView *view = &set->views[i];
        scanner.viewNumber = view->sectionNumber;
        scanner.cursor = file.begin();
        SeekSection(HFS_SEEK_COUNT, &scanner);
        const unsigned int sections = scanner.sectionCount;
        view->paramCount = sections;
        if (sections == 0) continue;

        view->params = (HfsViewParam *)AllocateTable(sections, sizeof(HfsViewParam));
        if (view->params == nullptr) {
            ReportError(QZE_HERE, QZE_ERR(NO_MEMORY), kViewParamSections.baseName);
            return QZEFB_E_NO_MEMORY;
        }
        scanner.cursor = file.begin();
        for (unsigned int j = 0; j < sections; ++j) {
            ReadSection(&scanner, &reading);
            if (!CheckRequiredItems(&reading)) {
                // One bad parameter section spoils the view's whole list.
                view->paramCount = 0;
                break;
            }
            view->params[j] = reading.record.viewParam;
        }
    }
    return QZEFB_OK;
}
