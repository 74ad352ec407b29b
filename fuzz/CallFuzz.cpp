// SPDX-License-Identifier: MIT
// The whole call over a host file set cut from the input, with a terminal
// wiring derived from it, into a record allocated to its exact size (so that
// a write behind it is caught), then every check of CallChecks; then the
// observed entry over the same set, with an observer that reads every text
// and place it is given, must make the same call.
#include "FuzzTargets.h"

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "CallChecks.h"
#include "FuzzInput.h"
#include "NormalisedName.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbObserver.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

// What the observer saw: a place of a text without its line, or none.
struct Looking {
    // Once set it is never cleared, though a later fault overwrites an earlier one. FuzzCall reads
    // it after the observed call.
    std::string fault;
    // Serves to touch every byte handed over, so that a memory checker notices a bad pointer or
    // length. The sum itself is not tested.
    unsigned long bytes = 0;
    unsigned int reports = 0;
};

void LookAt(Looking *looking, const QZEFbLocation &at, const char *text, size_t length) {
    // Reads exactly length bytes and expects no NUL. A null text must therefore come with length
    // 0, and then needs no place.
    for (size_t i = 0; i < length; ++i) looking->bytes += (unsigned char)text[i];
    if (text != nullptr && (at.file == QZEFB_FILE_NONE || at.line == 0 || at.column == 0))
        looking->fault = "a report's text without its place";
}

void LookAtRow(Looking *looking, const QZEFbLocation &at, const char *text) {
    // For texts that end in a NUL; null is allowed. Unlike LookAt it asks for no column, and for a
    // line only when a file is named.
    for (; text != nullptr && *text != '\0'; ++text) ++looking->bytes;
    if (at.file != QZEFB_FILE_NONE && at.line == 0) looking->fault = "a row's place without its line";
}

void LookAtReport(void *context, const QZEFbReport *r) {
    Looking *looking = (Looking *)context;
    // Reports are numbered from 1 without gaps. The count kept here is also what LookAtDrop
    // measures a drop's report numbers against.
    if (r->sequence != ++looking->reports) looking->fault = "a report out of its sequence";
    if (r->faultRecord != QZEFB_NO_ROW && r->faultRecord >= r->recordCount)
        looking->fault = "a fault in a record the report does not name";
    LookAt(looking, r->section, r->sectionText, r->sectionLength);
    LookAt(looking, r->key, r->keyText, r->keyLength);
    // valueColumn counts from 1 within the key line, and 0 means no value, which then must have
    // length 0. With a keyLength of 10, column 4 and length 7 fit, as 3 + 7 = 10, while length 8
    // runs past the end.
    if (r->valueColumn != 0 ? r->key.file == QZEFB_FILE_NONE || r->valueColumn - 1 + r->valueLength > r->keyLength
                            : r->valueLength != 0)
        looking->fault = "a value outside its key line";
    for (unsigned int i = 0; i < r->recordCount; ++i) LookAtRow(looking, r->records[i].at, nullptr);
    // The message and the path have no place of their own, so an empty location goes with them and
    // only their text is read.
    LookAtRow(looking, QZEFbLocation{}, r->message);
    LookAtRow(looking, QZEFbLocation{}, r->path);
}

// Each row's names as written: one for each name the row holds, which is
// that name once normalised (a block parameter's BlockTag is held beside
// the rows, in heldBlockTags).
template <typename Row>
void LookAtWritten(Looking *looking, const Row *rows, const QZEFbWrittenNames *written, unsigned int count,
                   const char *Row::*blockTag, const char *Row::*pdTag, const char *Row::*parameterName,
                   const char *const *heldBlockTags = nullptr) {
    // A null written array skips the whole check. A null member pointer means that this kind of
    // row holds no such name, and its written name must then be null too.
    for (unsigned int i = 0; written != nullptr && i < count; ++i) {
        const QZEFbWrittenNames &w = written[i];
        // held and names keep the same order, BlockTag, PdTag, ParameterName, so that one index
        // pairs them. heldBlockTags, when given, goes before the row's own member.
        const char *const held[] = {heldBlockTags != nullptr ? heldBlockTags[i]
                                    : blockTag != nullptr    ? rows[i].*blockTag
                                                             : nullptr,
                                    pdTag != nullptr ? rows[i].*pdTag : nullptr,
                                    parameterName != nullptr ? rows[i].*parameterName : nullptr};
        const char *const names[] = {w.BlockTag, w.PdTag, w.ParameterName};
        for (int n = 0; n < 3; ++n) {
            // Both names must be present or both absent. Only a present pair is compared, and the
            // flag passed to NormalisedName is true for the parameter name alone, index 2.
            if ((names[n] != nullptr) != (held[n] != nullptr)) looking->fault = "a written name of no name of its row";
            else if (names[n] != nullptr && NormalisedName(names[n], n == 2) != held[n])
                looking->fault = "a written name that is not its row's name";
            LookAtRow(looking, QZEFbLocation{}, names[n]);
        }
    }
}

void LookAtTables(void *context, const QZEFbTables *t) {
    Looking *looking = (Looking *)context;
    // The casts are needed because a bare nullptr has no member pointer type from which the
    // template could deduce Row.
    LookAtWritten(looking, t->devices, t->writtenDevices, t->deviceCount, (const char *QZEFbDeviceRow::*)nullptr,
                  &QZEFbDeviceRow::PdTag, (const char *QZEFbDeviceRow::*)nullptr);
    LookAtWritten(looking, t->blocks, t->writtenBlocks, t->blockCount, &QZEFbBlockRow::BlockTag,
                  &QZEFbBlockRow::PdTag, (const char *QZEFbBlockRow::*)nullptr);
    LookAtWritten(looking, t->blockParams, t->writtenBlockParams, t->blockParamCount,
                  (const char *QZEFbBlockParamRow::*)nullptr, (const char *QZEFbBlockParamRow::*)nullptr,
                  &QZEFbBlockParamRow::ParameterName, t->blockParamTags);
    for (unsigned int i = 0; t->blockParamTags != nullptr && i < t->blockParamCount; ++i) {
        // A parameter may belong to no block row, and its tag is then not compared. Otherwise the
        // index is checked against blockCount before it is used, so a bad one is reported instead
        // of read through.
        const unsigned int block = t->blockParams[i].block;
        if (block != QZEFB_NO_ROW &&
            (block >= t->blockCount || strcmp(t->blockParamTags[i], t->blocks[block].BlockTag) != 0))
            looking->fault = "a parameter's BlockTag that is not its block's";
    }
    LookAtWritten(looking, t->terminals, t->writtenTerminals, t->terminalCount, &QZEFbTerminalRow::BlockTag,
                  (const char *QZEFbTerminalRow::*)nullptr, &QZEFbTerminalRow::ParameterName);
    LookAtWritten(looking, t->vcrUsages, t->writtenVcrUsages, t->vcrUsageCount,
                  (const char *QZEFbVcrUsageRow::*)nullptr, &QZEFbVcrUsageRow::PdTag,
                  (const char *QZEFbVcrUsageRow::*)nullptr);
    // From here on the rows themselves are walked, whether or not written names were given, so
    // that each place and one text per row are read.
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
        // Follows each view into its own parameter array, so that a paramCount too large for it is
        // read past its end and caught.
        for (unsigned int j = 0; j < t->views[i].paramCount; ++j)
            LookAtRow(looking, t->views[i].params[j].at, t->views[i].params[j].ParameterName);
    }
}

// A drop names reports already made, and a section it has a place for.
void LookAtDrop(void *context, const QZEFbDrop *d) {
    Looking *looking = (Looking *)context;
    // Report numbers start at 1, so the last one named is firstReport + reportCount - 1. After 5
    // reports, first 4 with count 2 passes, as 6 is not above 6; first 5 with count 2 gives 7 and
    // fails. This relies on a report being delivered before the drop that names it.
    if (d->firstReport + d->reportCount > looking->reports + 1 || (d->reportCount != 0 && d->firstReport == 0))
        looking->fault = "a drop by a report not made";
    // The two end values only bound the list and are not causes themselves.
    if (d->cause <= QZEFB_DROP_NONE || d->cause >= QZEFB_DROP_END_) looking->fault = "a drop of no cause";
    LookAt(looking, d->section, d->sectionText, d->sectionLength);
    LookAtRow(looking, d->record.at, nullptr);
    // The rule runs one way: a tag may come without its written form, but a written form needs its
    // tag.
    if ((d->writtenBlockTag != nullptr && d->BlockTag == nullptr) || (d->writtenPdTag != nullptr && d->PdTag == nullptr))
        looking->fault = "a drop's written name of no name";
    LookAtRow(looking, QZEFbLocation{}, d->writtenBlockTag);
    LookAtRow(looking, QZEFbLocation{}, d->writtenPdTag);
}

void LookAtUnread(void *context, const QZEFbUnreadLine *u) {
    Looking *looking = (Looking *)context;
    LookAt(looking, u->at, u->text, u->length);
    LookAt(looking, u->section, u->sectionText, u->sectionLength);
    // The key points into the line's own text instead of being a copy, so it must start and end
    // within it. A null key means that none was found.
    if (u->key != nullptr && (u->key < u->text || u->key + u->keyLength > u->text + u->length))
        looking->fault = "an unread key outside its line";
    // LookAt asks for a file only when there is a text; here one is required in any case, and the
    // reason must have a name.
    if (u->at.file == QZEFB_FILE_NONE || QZEFbUnreadReasonName(u->reason) == nullptr)
        looking->fault = "an unread line of no file or reason";
}

}  // namespace

// Makes three calls over one folder and returns the first fault, or "". The first call gets the
// full CheckCall, and the other two are held against its result, journal and outputs.
std::string FuzzCall(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);

    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    // The fill must come before the wiring, which it would otherwise overwrite. Seeding with the
    // size makes the same input give the same record again.
    FillRecordPattern(record.get(), (uint32_t)size);
    WireFromParts(parts, record.get());
    // Taken after the wiring and before the call, so it holds exactly what the library was given.
    std::unique_ptr<QZEEdtIOMFbusData> before(new QZEEdtIOMFbusData(*record));

    // Each of the three calls has its own reset, so that Journal() returns the lines of that call
    // alone.
    QZEEnvReset();
    unsigned int result = QZEFbReadHostFileSet(folder.c_str(), (unsigned int)size, record.get());
    std::string fault = CheckCall(result, *before, *record);
    // With all host files present, a missing folder, an unopened file or a lack of memory is no
    // valid outcome, though CheckResult accepts those codes. An invalid argument still is one.
    if (fault.empty() && parts.size() >= kHostFileCount && result != QZEFB_OK &&
        result != QZEFB_E_INV_ARG)
        fault = "a complete host file set ended the call with " + std::to_string(result);
    if (!fault.empty()) return fault;

    // Again over other stale bytes and another second argument: a read of
    // memory that no one wrote would show as a difference.
    std::vector<std::string> journal = Journal();
    std::unique_ptr<QZEEdtIOMFbusData> again(new QZEEdtIOMFbusData);
    // Inverting the size changes every bit of the seed, so the stale bytes differ from the first
    // call's: size 5 becomes 0xFFFFFFFA.
    FillRecordPattern(again.get(), ~(uint32_t)size);
    CopyTerminalInputs(*before, again.get());
    QZEEnvReset();
    unsigned int result2 = QZEFbReadHostFileSet(folder.c_str(), 0, again.get());
    if (result2 != result) return "the same host file set gave another result";
    // Compares the lines one by one and in order, so the same reports in another sequence also
    // count as a difference.
    if (Journal() != journal) return "the same host file set gave other reports";
    fault = CompareOutputs(*record, *again);
    if (!fault.empty()) return fault;

    Looking looking;
    // Passes the address of looking as the context that each callback casts back, so looking has
    // to outlive the observed call.
    const QZEFbObserver observer = {sizeof observer, &looking, LookAtReport, LookAtTables,
                                     LookAtDrop,       LookAtUnread};
    // Starts from the same bytes as the first call, stale ones included, so that a difference can
    // be put down to the observed entry.
    std::unique_ptr<QZEEdtIOMFbusData> observed(new QZEEdtIOMFbusData(*before));
    QZEEnvReset();
    if (QZEFbReadHostFileSetObserved(folder.c_str(), (unsigned int)size, observed.get(), &observer) != result)
        return "the observed entry gave another result";
    if (Journal() != journal) return "the observed entry gave other reports";
    // Looked at only once result and journal agree.
    if (!looking.fault.empty()) return looking.fault;
    return CompareOutputs(*record, *observed);
}
