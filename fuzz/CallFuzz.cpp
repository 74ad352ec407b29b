// SPDX-License-Identifier: MIT
// The whole call over a host file set cut from the input, with a terminal
// wiring derived from it, into a record allocated to its exact size (so that
// a write behind it is caught), then every check of CallChecks; then the
// observed entry over the same set, with an observer that reads every text
// and place it is given, must make the same call.
#include "FuzzTargets.h"

#include <memory>
#include <string>
#include <vector>

#include "CallChecks.h"
#include "FuzzInput.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbObserver.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

// What the observer saw: a place of a text without its line, or none.
struct Looking {
    std::string fault;
    unsigned long bytes = 0;
    unsigned int reports = 0;
};

void LookAt(Looking *looking, const QZEFbLocation &at, const char *text, size_t length) {
    for (size_t i = 0; i < length; ++i) looking->bytes += (unsigned char)text[i];
    if (text != nullptr && (at.file == QZEFB_FILE_NONE || at.line == 0 || at.column == 0))
        looking->fault = "a report's text without its place";
}

void LookAtRow(Looking *looking, const QZEFbLocation &at, const char *text) {
    for (; text != nullptr && *text != '\0'; ++text) ++looking->bytes;
    if (at.file != QZEFB_FILE_NONE && at.line == 0) looking->fault = "a row's place without its line";
}

void LookAtReport(void *context, const QZEFbReport *r) {
    Looking *looking = (Looking *)context;
    if (r->sequence != ++looking->reports) looking->fault = "a report out of its sequence";
    if (r->faultRecord != QZEFB_NO_ROW && r->faultRecord >= r->recordCount)
        looking->fault = "a fault in a record the report does not name";
    LookAt(looking, r->section, r->sectionText, r->sectionLength);
    LookAt(looking, r->key, r->keyText, r->keyLength);
    for (unsigned int i = 0; i < r->recordCount; ++i) LookAtRow(looking, r->records[i].at, nullptr);
    LookAtRow(looking, QZEFbLocation{}, r->message);
    LookAtRow(looking, QZEFbLocation{}, r->path);
}

void LookAtTables(void *context, const QZEFbTables *t) {
    Looking *looking = (Looking *)context;
    for (unsigned int i = 0; i < t->deviceCount; ++i) LookAtRow(looking, t->devices[i].at, t->devices[i].PdTag);
    for (unsigned int i = 0; i < t->blockCount; ++i) LookAtRow(looking, t->blocks[i].at, t->blocks[i].BlockTag);
    for (unsigned int i = 0; i < t->blockParamCount; ++i)
        LookAtRow(looking, t->blockParams[i].at, t->blockParams[i].ParameterName);
    for (unsigned int i = 0; i < t->terminalCount; ++i)
        LookAtRow(looking, t->terminals[i].at, t->terminals[i].Access);
    for (unsigned int i = 0; i < t->vcrUsageCount; ++i)
        LookAtRow(looking, t->vcrUsages[i].at, t->vcrUsages[i].VcrUsage);
    for (unsigned int i = 0; i < t->viewCount; ++i) {
        LookAtRow(looking, t->views[i].at, t->views[i].BlockType);
        for (unsigned int j = 0; j < t->views[i].paramCount; ++j)
            LookAtRow(looking, t->views[i].params[j].at, t->views[i].params[j].ParameterName);
    }
}

// A drop names reports already made, and a section it has a place for.
void LookAtDrop(void *context, const QZEFbDrop *d) {
    Looking *looking = (Looking *)context;
    if (d->firstReport + d->reportCount > looking->reports + 1 || (d->reportCount != 0 && d->firstReport == 0))
        looking->fault = "a drop by a report not made";
    if (d->cause <= QZEFB_DROP_NONE || d->cause >= QZEFB_DROP_END_) looking->fault = "a drop of no cause";
    LookAt(looking, d->section, d->sectionText, d->sectionLength);
    LookAtRow(looking, d->record.at, nullptr);
}

void LookAtUnread(void *context, const QZEFbUnreadLine *u) {
    Looking *looking = (Looking *)context;
    LookAt(looking, u->at, u->text, u->length);
    LookAt(looking, u->section, u->sectionText, u->sectionLength);
    if (u->key != nullptr && (u->key < u->text || u->key + u->keyLength > u->text + u->length))
        looking->fault = "an unread key outside its line";
    if (u->at.file == QZEFB_FILE_NONE || QZEFbUnreadReasonName(u->reason) == nullptr)
        looking->fault = "an unread line of no file or reason";
}

}  // namespace

std::string FuzzCall(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);

    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    FillRecordPattern(record.get(), (uint32_t)size);
    WireFromParts(parts, record.get());
    std::unique_ptr<QZEEdtIOMFbusData> before(new QZEEdtIOMFbusData(*record));

    QZEEnvReset();
    unsigned int result = QZEFbReadHostFileSet(folder.c_str(), (unsigned int)size, record.get());
    std::string fault = CheckCall(result, *before, *record);
    if (fault.empty() && parts.size() >= kHostFileCount && result != QZEFB_OK &&
        result != QZEFB_E_INV_ARG)
        fault = "a complete host file set ended the call with " + std::to_string(result);
    if (!fault.empty()) return fault;

    // Again over other stale bytes and another second argument: a read of
    // memory that no one wrote would show as a difference.
    std::vector<std::string> journal = Journal();
    std::unique_ptr<QZEEdtIOMFbusData> again(new QZEEdtIOMFbusData);
    FillRecordPattern(again.get(), ~(uint32_t)size);
    CopyTerminalInputs(*before, again.get());
    QZEEnvReset();
    unsigned int result2 = QZEFbReadHostFileSet(folder.c_str(), 0, again.get());
    if (result2 != result) return "the same host file set gave another result";
    if (Journal() != journal) return "the same host file set gave other reports";
    fault = CompareOutputs(*record, *again);
    if (!fault.empty()) return fault;

    Looking looking;
    const QZEFbObserver observer = {sizeof observer, &looking, LookAtReport, LookAtTables,
                                     LookAtDrop,       LookAtUnread};
    std::unique_ptr<QZEEdtIOMFbusData> observed(new QZEEdtIOMFbusData(*before));
    QZEEnvReset();
    if (QZEFbReadHostFileSetObserved(folder.c_str(), (unsigned int)size, observed.get(), &observer) != result)
        return "the observed entry gave another result";
    if (Journal() != journal) return "the observed entry gave other reports";
    if (!looking.fault.empty()) return looking.fault;
    return CompareOutputs(*record, *observed);
}
