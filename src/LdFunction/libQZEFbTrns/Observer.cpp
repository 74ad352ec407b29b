// SPDX-License-Identifier: MIT
// The observation of a call: whose it is on this thread, every report handed
// to the observer with where it comes from, and the reading context that
// tells where. The places are found from the report itself and the context
// it is made in, so every report has them and no site passes them.
#include <stdlib.h>
#include <string.h>

#include "DevelopDef.h"
#include "GetHostFileSetReader.h"
#include "HostFileSet.h"
#include "Observer.h"

namespace {

thread_local HfsObservation *tCurrent = nullptr;

// The reports that are about a folder or a file rather than a place in one.
enum PathKind { PATH_ENTRY_FOLDER, PATH_HOST_FOLDER, PATH_NAMED_FILE };

const struct {
    int kind;
    const char *name;
    PathKind path;
    const char *baseName;  // the file's base name; null: the report's first text
} kPathReports[] = {
    {QZEFB_REPORT_ERROR, "INV_ARG", PATH_ENTRY_FOLDER, nullptr},  // the entry's own check
    {QZEFB_REPORT_ERROR, "NO_DIRECTORY", PATH_HOST_FOLDER, nullptr},
    {QZEFB_REPORT_ERROR, "OPEN_FILE", PATH_NAMED_FILE, nullptr},
    {QZEFB_REPORT_ERROR, "NO_MEMORY", PATH_NAMED_FILE, nullptr},
    {QZEFB_REPORT_WARNING, "VIEW_FILE_MISSING", PATH_NAMED_FILE, "View"},
};

const char kHostFileExtension[] = ".hfs";

// The host file's path as the file map is given it: the host folder, the
// base name, ".hfs"; false without memory for it.
bool HostFilePath(const char *folderPath, const char *baseName, HfsScratch<char> *path) {
    const size_t folder = strlen(folderPath), base = strlen(baseName);
    if (!path->Allocate(folder + base + sizeof kHostFileExtension)) return false;
    char *text = &(*path)[0];
    memcpy(text, folderPath, folder);
    memcpy(text + folder, baseName, base);
    memcpy(text + folder + base, kHostFileExtension, sizeof kHostFileExtension);
    return true;
}

// true when the report is about a folder or file: report's path and file
// set, the path kept in *owned where the observation makes it.
bool PlacePath(const HfsObservation *o, const HfsReportFacts *facts, QZEFbReport *report,
               HfsScratch<char> *owned) {
    if (facts->name == nullptr) return false;  // a warning of no known number
    for (const auto &row : kPathReports) {
        if (row.kind != facts->kind || strcmp(row.name, facts->name) != 0) continue;
        if (row.path == PATH_ENTRY_FOLDER) {
            if (o->set != nullptr) return false;  // a stage's check, not the entry's
            report->path = o->folder;
            return true;
        }
        if (o->set == nullptr) return false;
        if (row.path == PATH_HOST_FOLDER) {
            report->path = o->set->folderPath;
            return true;
        }
        const char *baseName = row.baseName != nullptr ? row.baseName
                               : facts->textCount > 0  ? facts->texts[0]
                                                       : nullptr;
        if (baseName == nullptr) return false;
        report->section.file = HostFileOfBaseName(baseName);
        if (HostFilePath(o->set->folderPath, baseName, owned)) report->path = &(*owned)[0];
        return true;
    }
    return false;
}

// The item of the reader's required list that a report of a missing item is
// about (warning 7719 with its detail number, or READ_FILE with the item's
// name), or -1.
int MissingItem(const HfsReaderDef *def, const HfsReportFacts *facts) {
    if (facts->kind == QZEFB_REPORT_WARNING && facts->number == QZEFB_W_DETAIL &&
        facts->numberCount > 0) {
        const unsigned int detail = facts->numbers[0];
        if (detail >= def->firstDetail && detail - def->firstDetail < def->itemCount)
            return (int)(detail - def->firstDetail);
        return -1;
    }
    if (facts->kind == QZEFB_REPORT_ERROR && strcmp(facts->name, "READ_FILE") == 0 &&
        facts->textCount > 1) {
        for (unsigned int i = 0; i < def->itemCount; ++i) {
            if (strcmp(DetailItemName(def->firstDetail + i), facts->texts[1]) == 0) return (int)i;
        }
    }
    return -1;
}

// The item a key gives in the reader: that of its first rule, as the reading
// takes it, or -1.
int ItemOfKey(const HfsReaderDef *def, HfsKeyKind key) {
    for (size_t i = 0; i < def->keyCount; ++i) {
        if (def->keys[i].key == key) return def->keys[i].item;
    }
    return -1;
}

// The value of the last line of the section that has a key of the item: a
// line that gave it nothing (empty, a number out of range, a repeated key
// that gave nothing the last time), or null when no line has such a key.
HfsKeyLine LastLineOfItem(const HfsObservation *o, const HfsReading *reading, int item) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = reading->def->sectionKind;
    scanner.cursor = reading->keys;
    scanner.end = o->lines.end;
    HfsKeyLine last = {nullptr, 0};
    for (;;) {
        const HfsKeyLine line = NextKeyLine(&scanner);
        if (line.value == nullptr) return last;
        if (ItemOfKey(reading->def, scanner.keyKind) == item) last = line;
    }
}

// A report made while a section is read: the section's header and the key
// line concerned.
void PlaceInSection(HfsObservation *o, const HfsReportFacts *facts, QZEFbReport *report) {
    const HfsReading *reading = o->reading;
    if (reading->keys == nullptr) return;  // no section begun yet
    report->section = LocateHeader(o, reading->keys, &report->sectionText, &report->sectionLength);
    HfsKeyLine value = {reading->taking, (uint32_t)reading->takingLength};
    if (value.value == nullptr) {
        const int item = MissingItem(reading->def, facts);
        if (item >= 0) value = LastLineOfItem(o, reading, item);
    }
    if (value.value == nullptr) return;
    report->key = LocateKeyLine(o, value.value, &report->keyText, &report->keyLength);
    if (report->key.file == QZEFB_FILE_NONE) return;
    // The key line is its text from the line's first byte on.
    report->valueColumn = (unsigned int)(value.value - report->keyText) + 1;
    report->valueLength = value.length;
}

// The row of a record development got to, or QZEFB_NO_ROW.
template <typename T>
unsigned int RowOf(const T *record, const T *table) {
    return record != nullptr ? (unsigned int)(record - table) : QZEFB_NO_ROW;
}

// The most records a development report names.
const unsigned int kStepRecordsMax = 7;

// One record development got to, if any, with its table position and place.
template <typename T>
void AddRecord(const HfsObservation *o, int kind, const T *record, const T *table,
               QZEFbRecordRef *records, unsigned int *count) {
    if (record == nullptr) return;
    const unsigned int index = RowOf(record, table);
    records[(*count)++] = {kind, index, RowPlace(o, kind, index)};
}

// The VCR usage record that gave a device's VCR slot of vcrNumber: the
// first of the device's usages of a kind that VCR development takes, within
// the slots it fills, with that number; or null.
const HfsVcrUsage *VcrUsageOfSlot(const HostFileSet *set, const char *pdTag, uint8_t vcrNumber) {
    unsigned int slots = 0;
    for (unsigned int i = 0; i < set->vcrUsageCount && slots < QZE_FB_MAX_VCRS; ++i) {
        const HfsVcrUsage *usage = &set->vcrUsages[i];
        uint8_t kind = 0;
        if (strcmp(usage->PdTag, pdTag) != 0 || ClassifyVcrUsage(usage->VcrUsage, &kind) != QZEFB_OK ||
            kind == 0)
            continue;
        if (usage->sectionNumber == vcrNumber) return usage;
        ++slots;
    }
    return nullptr;
}

bool IsError(const QZEFbReport *report, const char *name) {
    return report->kind == QZEFB_REPORT_ERROR && report->name != nullptr && strcmp(report->name, name) == 0;
}

// The record whose own value a development report is about, when the wiring
// is not at fault: the pair terminal's parameter name (too long, or not one
// of the block's), or the host terminal's PairTerminalNumber that no
// terminal has. The detail warning in front of each error says the same.
int FaultRecordKind(const HfsDevelopStep &step, const QZEFbReport *report) {
    const unsigned int detail = report->detail;
    if (IsError(report, "NO_PAIR_TERMINAL") || detail == QZEFB_D_TERM_NO_PAIR_TERMINAL)
        return QZEFB_RECORD_HOST_TERMINAL;
    // Until the pair terminal is found, its NO_PARAM and INV_TAG are the
    // terminal's own.
    if (step.pairTerminal != nullptr &&
        (IsError(report, "NO_PARAM") || IsError(report, "INV_TAG") ||
         detail == QZEFB_D_TERM_PAIR_NAME_LONG || detail == QZEFB_D_TERM_PAIR_NO_PARAM))
        return QZEFB_RECORD_PAIR_TERMINAL;
    return QZEFB_RECORD_NONE;
}

// The VCR usage a step got to: the one it looked at, or the one that gave
// the VCR it found in its device's slot.
const HfsVcrUsage *StepVcrUsage(const HostFileSet *set) {
    const HfsDevelopStep &step = set->step;
    if (step.vcrUsage != nullptr || !step.vcrFound || step.device == nullptr) return step.vcrUsage;
    return VcrUsageOfSlot(set, step.device->PdTag, step.vcrNumber);
}

// A report made while development runs: its terminal and the records its
// step got to, the device first in the steps over devices and in the order
// a terminal meets them otherwise.
void PlaceInDevelopment(const HfsObservation *o, QZEFbReport *report, QZEFbRecordRef *records) {
    const HostFileSet *set = o->set;
    const HfsDevelopStep &step = set->step;
    report->terminal = step.terminal;
    unsigned int count = 0;
    const bool deviceFirst = step.terminal == 0;
    if (deviceFirst) AddRecord(o, QZEFB_RECORD_DEVICE, step.device, set->devices, records, &count);
    AddRecord(o, QZEFB_RECORD_BLOCK, step.block, set->blocks, records, &count);
    AddRecord(o, QZEFB_RECORD_BLOCK_PARAM, step.param, set->blockParams, records, &count);
    AddRecord(o, QZEFB_RECORD_HOST_TERMINAL, step.hostTerminal, set->terminals, records, &count);
    AddRecord(o, QZEFB_RECORD_VIEW, step.view, set->views, records, &count);
    AddRecord(o, QZEFB_RECORD_PAIR_TERMINAL, step.pairTerminal, set->terminals, records, &count);
    if (!deviceFirst) AddRecord(o, QZEFB_RECORD_DEVICE, step.device, set->devices, records, &count);
    AddRecord(o, QZEFB_RECORD_VCR_USAGE, StepVcrUsage(set), set->vcrUsages, records, &count);
    report->recordCount = count;
    report->records = count != 0 ? records : nullptr;
    const int faultKind = FaultRecordKind(step, report);
    for (unsigned int i = 0; i < count && faultKind != QZEFB_RECORD_NONE; ++i) {
        if (records[i].kind != faultKind) continue;
        report->faultRecord = i;
        report->section = records[i].at;
        break;
    }
}

}  // namespace

HfsObservedCall::HfsObservedCall(const QZEFbObserver *observer, const char *folder)
    : current_(nullptr), previous_(tCurrent) {
    if (observer != nullptr) {
        observation_.folder = folder;
        // A field past the caller's size is absent.
        const size_t size = observer->size;
#define HFS_OBSERVER_HAS_(field) \
    (size >= offsetof(QZEFbObserver, field) + sizeof observer->field)
        if (HFS_OBSERVER_HAS_(context)) observation_.context = observer->context;
        if (HFS_OBSERVER_HAS_(report)) observation_.report = observer->report;
        if (HFS_OBSERVER_HAS_(tables)) observation_.tables = observer->tables;
        if (HFS_OBSERVER_HAS_(dropped)) observation_.dropped = observer->dropped;
        if (HFS_OBSERVER_HAS_(unread)) observation_.unread = observer->unread;
#undef HFS_OBSERVER_HAS_
        // Without a callback there is nothing to observe.
        if (observation_.report != nullptr || observation_.tables != nullptr ||
            observation_.dropped != nullptr || observation_.unread != nullptr)
            current_ = &observation_;
    }
    tCurrent = current_;
}

HfsObservedCall::~HfsObservedCall() {
    tCurrent = previous_;
    ReleaseLinePlaces(&observation_.lines);
}

void HfsObservedCall::Attach(const HostFileSet *set) {
    if (current_ != nullptr) current_->set = set;
}

void HfsObservedCall::ShowTables() {
    if (current_ != nullptr && current_->tables != nullptr) ShowObservedTables(current_);
}

void ObserveReport(const HfsReportFacts *facts) {
    HfsObservation *o = tCurrent;
    if (o == nullptr) return;
    ++o->reports;  // numbered whether told or not: drops name them
    if (o->report == nullptr) return;
    QZEFbReport report;
    memset(&report, 0, sizeof report);
    report.size = sizeof report;
    report.sequence = o->reports;
    report.faultRecord = QZEFB_NO_ROW;
    report.kind = facts->kind;
    report.number = facts->number;
    report.name = facts->name;
    if (facts->kind == QZEFB_REPORT_WARNING && facts->number == QZEFB_W_DETAIL &&
        facts->numberCount > 0) {
        report.detail = facts->numbers[0];
        report.detailName = QZEFbDetailName(report.detail);
    }
    report.textCount = facts->textCount;
    memcpy(report.texts, facts->texts, sizeof report.texts);
    report.numberCount = facts->numberCount;
    memcpy(report.numbers, facts->numbers, sizeof report.numbers);
    report.message = facts->message;
    report.sourceFile = facts->sourceFile;
    report.sourceLine = facts->sourceLine;

    HfsScratch<char> path;
    QZEFbRecordRef records[kStepRecordsMax];
    if (!PlacePath(o, facts, &report, &path)) {
        if (o->reading != nullptr) {
            PlaceInSection(o, facts, &report);
        } else if (o->set != nullptr && o->set->step.developing) {
            PlaceInDevelopment(o, &report, records);
        }
    }
    Tell(o, o->report, &report);
}

void ObserveFileMapped(const char *baseName, const char *begin, const char *end) {
    HfsObservation *o = tCurrent;
    if (o == nullptr) return;
    ReleaseLinePlaces(&o->lines);
    o->sweep = {};
    o->file = HostFileOfBaseName(baseName);
    o->lines.begin = begin;
    o->lines.end = end;
    o->lines.counted = begin;
    o->lines.line = 1;
    o->lines.lineStart = begin;
}

void ObserveFileReleased() {
    HfsObservation *o = tCurrent;
    if (o == nullptr) return;
    ReleaseLinePlaces(&o->lines);
    o->sweep = {};
    o->file = QZEFB_FILE_NONE;
    o->reading = nullptr;
}

HfsObservedPass::HfsObservedPass(HfsReading *reading) {
    HfsObservation *o = tCurrent;
    reading->observation = o;
    if (o == nullptr) return;
    o->reading = reading;
    BeginLineSweep(o);
}

HfsObservedPass::~HfsObservedPass() {
    HfsObservation *o = tCurrent;
    if (o != nullptr) o->reading = nullptr;
}

int RecordKindOfSection(HfsSectionKind kind) {
    switch (kind) {
    case HFS_SECTION_DEVICE: return QZEFB_RECORD_DEVICE;
    case HFS_SECTION_BLOCK: return QZEFB_RECORD_BLOCK;
    case HFS_SECTION_PARAMETER: return QZEFB_RECORD_BLOCK_PARAM;
    case HFS_SECTION_TERMINAL: return QZEFB_RECORD_HOST_TERMINAL;
    case HFS_SECTION_VCR_USAGE: return QZEFB_RECORD_VCR_USAGE;
    case HFS_SECTION_VIEW: return QZEFB_RECORD_VIEW;
    case HFS_SECTION_VIEW_PARAMETER: return QZEFB_RECORD_VIEW_PARAM;
    default: return QZEFB_RECORD_NONE;
    }
}

void ObserveSections(HfsObservation *o, const HfsReading *reading, unsigned int sections) {
    if (!WantsRowPlaces(o)) return;
    if (reading->def->sectionKind == HFS_SECTION_VIEW_PARAMETER) {
        o->viewParams.lines.Reserve(sections);
        return;
    }
    const int kind = RecordKindOfSection(reading->def->sectionKind);
    if (kind != QZEFB_RECORD_NONE) o->rows[kind].lines.Reserve(sections);
}

void ObserveStored(HfsObservation *o, const HfsReading *reading, unsigned int k) {
    if (WantsWrittenNames(o)) KeepWrittenNames(o, reading, k);
    const int kind = RecordKindOfSection(reading->def->sectionKind);
    if (kind == QZEFB_RECORD_BLOCK_PARAM && o->tables != nullptr) KeepParamBlockTag(o, reading, k);
    if (kind == QZEFB_RECORD_NONE || !WantsRowPlaces(o)) return;
    HfsRowPlaces &rows = o->rows[kind];
    if (k != rows.lines.count) rows.lines.failed = true;  // a row left out: positions would slip
    rows.Add(RowHeaderPlace(o, reading->keys));
}

void ObserveStoredViewParam(HfsObservation *o, const HfsReading *reading, unsigned int view,
                            unsigned int param) {
    if (!WantsRowPlaces(o)) return;
    if (param == 0) o->viewParamStarts.Add({view, (uint32_t)o->viewParams.lines.count});
    o->viewParams.Add(RowHeaderPlace(o, reading->keys));
}

HfsObservation *CurrentObservation() { return tCurrent; }

void SilenceObservation(HfsObservation *o) {
    o->report = nullptr;
    o->tables = nullptr;
    o->dropped = nullptr;
    o->unread = nullptr;
}

unsigned int ObservedReports() {
    const HfsObservation *o = tCurrent;
    return o != nullptr ? o->reports : 0;
}

namespace {

// The names of a record left out: a field the section did not give is left
// empty by the reader.
struct DropNames {
    const char *blockTag;
    const char *pdTag;
    const char *writtenBlockTag;
    const char *writtenPdTag;
};

const char *Given(const char *text) { return text[0] != '\0' ? text : nullptr; }

DropNames NamesOf(const HfsDevice &r) { return {nullptr, Given(r.PdTag), nullptr, nullptr}; }
DropNames NamesOf(const HfsBlock &r) { return {Given(r.BlockTag), Given(r.PdTag), nullptr, nullptr}; }
DropNames NamesOf(const HfsTerminal &r) { return {Given(r.BlockTag), nullptr, nullptr, nullptr}; }
DropNames NamesOf(const HfsVcrUsage &r) { return {nullptr, Given(r.PdTag), nullptr, nullptr}; }
// A view holds its names as written.
DropNames NamesOf(const HfsView &r) {
    return {Given(r.BlockTag), Given(r.PdTag), Given(r.BlockTag), Given(r.PdTag)};
}

// The written names of a section just read, in buffers of the caller's.
struct WrittenTags {
    char blockTag[HFS_PARAM_NAME_SIZE];
    char pdTag[HFS_PARAM_NAME_SIZE];
};

const char *CopyWritten(const HfsWrittenSection &names, int slot, char *buffer, size_t room) {
    if (names.at[slot] == nullptr || names.length[slot] >= room) return nullptr;
    memcpy(buffer, names.at[slot], names.length[slot]);
    buffer[names.length[slot]] = '\0';
    return buffer;
}

void AddWrittenOfSection(const HfsObservation *o, const HfsReading *reading, WrittenTags *tags,
                         DropNames *names) {
    if (names->writtenBlockTag != nullptr || names->writtenPdTag != nullptr) return;  // a view's own
    HfsWrittenSection written;
    FindWrittenNames(o, reading, &written);
    if (names->blockTag != nullptr)
        names->writtenBlockTag = CopyWritten(written, HFS_WRITTEN_BLOCK_TAG, tags->blockTag, sizeof tags->blockTag);
    if (names->pdTag != nullptr)
        names->writtenPdTag = CopyWritten(written, HFS_WRITTEN_PD_TAG, tags->pdTag, sizeof tags->pdTag);
}

// A row's, where the readers kept them.
DropNames AddWrittenOfRow(const HfsObservation *o, int kind, unsigned int index, DropNames names) {
    if (kind == QZEFB_RECORD_VIEW || !WrittenNamesKept(o, kind, index + 1)) return names;
    names.writtenBlockTag = WrittenName(o, kind, index, HFS_WRITTEN_BLOCK_TAG, names.blockTag);
    names.writtenPdTag = WrittenName(o, kind, index, HFS_WRITTEN_PD_TAG, names.pdTag);
    return names;
}

// A section of the kind just read and stored nowhere.
DropNames NamesOfSection(const HfsRecord &r, int kind) {
    switch (kind) {
    case QZEFB_RECORD_DEVICE: return NamesOf(r.device);
    case QZEFB_RECORD_BLOCK: return NamesOf(r.block);
    case QZEFB_RECORD_HOST_TERMINAL: return NamesOf(r.terminal);
    case QZEFB_RECORD_VCR_USAGE: return NamesOf(r.vcrUsage);
    case QZEFB_RECORD_VIEW: return NamesOf(r.view);
    default: return {nullptr, nullptr, nullptr, nullptr};
    }
}

// Row index of the set's table of the kind.
DropNames NamesOfRow(const HostFileSet *set, int kind, unsigned int index) {
    switch (kind) {
    case QZEFB_RECORD_DEVICE: return index < set->deviceCount ? NamesOf(set->devices[index]) : DropNames{};
    case QZEFB_RECORD_BLOCK: return index < set->blockCount ? NamesOf(set->blocks[index]) : DropNames{};
    case QZEFB_RECORD_VCR_USAGE:
        return index < set->vcrUsageCount ? NamesOf(set->vcrUsages[index]) : DropNames{};
    case QZEFB_RECORD_VIEW: return index < set->viewCount ? NamesOf(set->views[index]) : DropNames{};
    default: return {nullptr, nullptr, nullptr, nullptr};
    }
}

void TellDrop(HfsObservation *o, int cause, const QZEFbRecordRef &record,
              const QZEFbLocation &section, const char *sectionText, size_t sectionLength,
              const DropNames &names, unsigned int reportsBefore) {
    QZEFbDrop drop;
    memset(&drop, 0, sizeof drop);
    drop.size = sizeof drop;
    drop.cause = cause;
    drop.record = record;
    drop.section = section;
    drop.sectionText = sectionText;
    drop.sectionLength = sectionLength;
    drop.reportCount = o->reports - reportsBefore;
    drop.firstReport = drop.reportCount != 0 ? reportsBefore + 1 : 0;
    drop.BlockTag = names.blockTag;
    drop.PdTag = names.pdTag;
    drop.writtenBlockTag = names.writtenBlockTag;
    drop.writtenPdTag = names.writtenPdTag;
    Tell(o, o->dropped, &drop);
}

}  // namespace

void ObserveSectionDropped(HfsObservation *o, const HfsReading *reading, int cause, int kind,
                           unsigned int index, unsigned int reportsBefore) {
    if (o == nullptr || o->dropped == nullptr) return;
    const char *text = nullptr;
    size_t length = 0;
    const QZEFbLocation section = LocateHeader(o, reading->keys, &text, &length);
    // A section never stored stands at its own header; a view, at its row's.
    const QZEFbLocation at = index == QZEFB_NO_ROW ? section : RowPlace(o, kind, index);
    WrittenTags tags;
    DropNames names;
    if (index == QZEFB_NO_ROW) {
        names = NamesOfSection(reading->record, kind);
        AddWrittenOfSection(o, reading, &tags, &names);
    } else {
        names = AddWrittenOfRow(o, kind, index, NamesOfRow(reading->set, kind, index));
    }
    TellDrop(o, cause, {kind, index, at}, section, text, length, names, reportsBefore);
}

void ObserveRecordDropped(int cause, int kind, unsigned int index, unsigned int reportsBefore) {
    HfsObservation *o = tCurrent;
    if (o == nullptr || o->dropped == nullptr) return;
    const QZEFbLocation at = RowPlace(o, kind, index);
    TellDrop(o, cause, {kind, index, at}, at, nullptr, 0,
             AddWrittenOfRow(o, kind, index, NamesOfRow(o->set, kind, index)), reportsBefore);
}

void ObserveVcrUsagesDropped(const HostFileSet *set, unsigned int i, unsigned int reportsBefore) {
    const HfsObservation *o = tCurrent;
    if (o == nullptr || o->dropped == nullptr) return;
    const char *pdTag = set->vcrUsages[i].PdTag;
    for (; i < set->vcrUsageCount; ++i) {
        const HfsVcrUsage *usage = &set->vcrUsages[i];
        uint8_t kind = 0;
        if (strcmp(usage->PdTag, pdTag) != 0 || ClassifyVcrUsage(usage->VcrUsage, &kind) != QZEFB_OK ||
            kind == 0)
            continue;
        ObserveRecordDropped(QZEFB_DROP_VCR_OVER, QZEFB_RECORD_VCR_USAGE, i, reportsBefore);
    }
}

void ObserveViewEmptied(HfsObservation *o, unsigned int view, unsigned int paramsRead) {
    if (o != nullptr && o->tables != nullptr) o->emptied.Add({view, paramsRead});
}

namespace {

unsigned int EmptiedViewOfStep(const HfsObservation *o, const HostFileSet *set) {
    const HfsDevelopStep &step = set->step;
    if (step.view != nullptr || step.block == nullptr || step.param == nullptr) return QZEFB_NO_ROW;
    for (size_t i = 0; i < o->emptied.count; ++i) {
        const HfsEmptiedView &e = o->emptied.items[i];
        const HfsView *view = &set->views[e.view];
        if (view->ViewType >= VIEW_TYPE_FIRST && view->ViewType <= VIEW_TYPE_LAST &&
            ViewAppliesToBlock(view, step.block->BlockTag, step.block->BlockType) &&
            ViewParamsList(view->params, e.read, step.param->ParameterName))
            return e.view;
    }
    return QZEFB_NO_ROW;
}

}  // namespace

void ObserveTerminalStep(const HostFileSet *set) {
    HfsObservation *o = tCurrent;
    if (o == nullptr || o->tables == nullptr || o->wiredCount == QZE_FB_TERMINALS) return;
    const HfsDevelopStep &step = set->step;
    o->emptiedViews[o->wiredCount] = EmptiedViewOfStep(o, set);
    o->wired[o->wiredCount++] = {step.terminal,
                                 RowOf(step.block, set->blocks),
                                 RowOf(step.param, set->blockParams),
                                 RowOf(step.hostTerminal, set->terminals),
                                 RowOf(step.view, set->views),
                                 RowOf(step.pairTerminal, set->terminals),
                                 RowOf(step.device, set->devices),
                                 RowOf(StepVcrUsage(set), set->vcrUsages)};
}
