// SPDX-License-Identifier: MIT
#include "ObserverSupport.h"

#include <gtest/gtest.h>
#include <string.h>

#include "Journal.h"
#include "NormalisedName.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "ReliabilitySupport.h"

namespace {

// Copies all that an observed call hands to its callbacks into strings and vectors of its own, so
// a test can look at it after the call has returned. The constructor of KeepingObserver enters the
// callbacks and passes itself as context, and each callback appends to the vectors of that object.
// RunCall makes a single call and takes its result, allocations, journal and record bytes.
// CallDifference and WrittenDisagreement boil such copies down to one string, "" meaning
// agreement, so that a failing test prints the first thing that differs.
std::string Text(const char *text) { return text != nullptr ? text : ""; }

// The length comes from the caller, so the text needs no terminating zero. A null text gives ""
// whatever the length says.
std::string Span(const char *text, size_t length) {
    return text != nullptr ? std::string(text, length) : std::string();
}

void KeepReport(void *context, const QZEFbReport *report) {
    KeepingObserver *self = (KeepingObserver *)context;
    SeenReport seen;
    seen.kind = report->kind;
    seen.number = report->number;
    seen.name = Text(report->name);
    seen.detail = report->detail;
    seen.detailName = Text(report->detailName);
    for (unsigned int i = 0; i < report->textCount; ++i) seen.texts.push_back(Text(report->texts[i]));
    for (unsigned int i = 0; i < report->numberCount; ++i) seen.numbers.push_back(report->numbers[i]);
    seen.message = Text(report->message);
    seen.sourceFile = Text(report->sourceFile);
    seen.sourceLine = report->sourceLine;
    seen.section = report->section;
    seen.sectionText = Span(report->sectionText, report->sectionLength);
    seen.key = report->key;
    seen.keyText = Span(report->keyText, report->keyLength);
    // The column counts from 1 within the key text and 0 stands for no value. For "NodeAddress=0"
    // the column is 13 and the length 1, so one byte is taken from offset 12 and "13:0" is kept.
    // An empty value keeps its column, as in "10:", and so differs from "-".
    seen.value = "-";
    if (report->valueColumn != 0) {
        // The value must end within the key text: for "NodeAddress=0" that is 12 + 1 <= 13. A
        // failed expectation marks the test but does not stop the callback.
        EXPECT_LE(report->valueColumn - 1 + report->valueLength, report->keyLength);
        seen.value = std::to_string(report->valueColumn) + ":" +
                     Span(report->keyText + report->valueColumn - 1, report->valueLength);
    } else {
        EXPECT_EQ(report->valueLength, 0u);
    }
    seen.terminal = report->terminal;
    for (unsigned int i = 0; i < report->recordCount; ++i) seen.records.push_back(report->records[i]);
    // Text turns null into "", so whether there was a path at all is kept apart.
    seen.hasPath = report->path != nullptr;
    seen.path = Text(report->path);
    seen.sequence = report->sequence;
    seen.faultRecord = report->faultRecord;
    self->reports.push_back(seen);
}

void KeepDrop(void *context, const QZEFbDrop *drop) {
    SeenDrop seen;
    seen.cause = drop->cause;
    seen.record = drop->record;
    seen.section = drop->section;
    seen.sectionText = Span(drop->sectionText, drop->sectionLength);
    seen.firstReport = drop->firstReport;
    seen.reportCount = drop->reportCount;
    // A null tag becomes "-" here, not "" as Text would give. WrittenDisagreement relies on this
    // mark to tell a missing name from an empty one.
    seen.blockTag = drop->BlockTag != nullptr ? drop->BlockTag : "-";
    seen.pdTag = drop->PdTag != nullptr ? drop->PdTag : "-";
    seen.writtenBlockTag = drop->writtenBlockTag != nullptr ? drop->writtenBlockTag : "-";
    seen.writtenPdTag = drop->writtenPdTag != nullptr ? drop->writtenPdTag : "-";
    ((KeepingObserver *)context)->drops.push_back(seen);
}

void KeepUnread(void *context, const QZEFbUnreadLine *line) {
    SeenUnread seen;
    seen.reason = line->reason;
    seen.at = line->at;
    seen.text = Span(line->text, line->length);
    // Span gives "" for a null key and for an empty one alike; this flag tells them apart.
    seen.hasKey = line->key != nullptr;
    seen.key = Span(line->key, line->keyLength);
    seen.sectionKind = line->sectionKind;
    seen.section = line->section;
    seen.sectionText = Span(line->sectionText, line->sectionLength);
    ((KeepingObserver *)context)->unread.push_back(seen);
}

// The row is copied as it stands, pointers included, and the texts follow in the order the caller
// lists them. Tests find a text by that position, so the lists in KeepTables and the comments in
// SeenTables must change together.
template <typename Row>
Seen<Row> Keep(const Row &row, std::initializer_list<const char *> texts) {
    Seen<Row> seen{row, {}};
    for (const char *text : texts) seen.texts.push_back(Text(text));
    return seen;
}

// The names a row holds, in the places of its written ones.
QZEFbWrittenNames HeldNames(const QZEFbDeviceRow &r) { return {nullptr, r.PdTag, nullptr}; }
QZEFbWrittenNames HeldNames(const QZEFbBlockRow &r) { return {r.BlockTag, r.PdTag, nullptr}; }
// The row has no BlockTag of its own to give; KeepWritten fills that place from heldBlockTags.
QZEFbWrittenNames HeldNames(const QZEFbBlockParamRow &r) { return {nullptr, nullptr, r.ParameterName}; }
QZEFbWrittenNames HeldNames(const QZEFbTerminalRow &r) { return {r.BlockTag, nullptr, r.ParameterName}; }
QZEFbWrittenNames HeldNames(const QZEFbVcrUsageRow &r) { return {nullptr, r.PdTag, nullptr}; }

// Each name of each row, as written and as held; a block parameter's
// BlockTag is held beside the rows (heldBlockTags).
template <typename Row>
void KeepWritten(const char *table, const Row *rows, const QZEFbWrittenNames *written, unsigned int count,
                 std::vector<std::string> *lines, const char *const *heldBlockTags = nullptr) {
    // A table without written names leaves one line such as "device none", even when it has no
    // rows.
    if (written == nullptr) {
        lines->push_back(std::string(table) + " none");
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        QZEFbWrittenNames held = HeldNames(rows[i]);
        if (heldBlockTags != nullptr) held.BlockTag = heldBlockTags[i];
        const struct {
            const char *key, *as, *held;
        } names[] = {{"BlockTag", written[i].BlockTag, held.BlockTag},
                     {"PdTag", written[i].PdTag, held.PdTag},
                     {"ParameterName", written[i].ParameterName, held.ParameterName}};
        for (const auto &n : names) {
            // A name missing on both sides does not belong to this kind of row. One missing on a
            // single side is still listed, with "(null)" in its place, so that the gap can be
            // seen.
            if (n.as == nullptr && n.held == nullptr) continue;
            lines->push_back(std::string(table) + " " + std::to_string(i) + " " + n.key + " " +
                             (n.as != nullptr ? n.as : "(null)") + " " + (n.held != nullptr ? n.held : "(null)"));
        }
    }
}

void KeepTables(void *context, const QZEFbTables *t) {
    SeenTables *seen = &((KeepingObserver *)context)->tables;
    // Rows are appended, so an observer used for two calls holds the rows of both, while wired and
    // emptiedViews hold the last call's only.
    ++seen->calls;
    for (unsigned int i = 0; i < t->deviceCount; ++i)
        seen->devices.push_back(Keep(t->devices[i], {t->devices[i].PdTag, t->devices[i].DeviceClass}));
    for (unsigned int i = 0; i < t->blockCount; ++i) {
        const QZEFbBlockRow &b = t->blocks[i];
        seen->blocks.push_back(Keep(b, {b.BlockTag, b.BlockType, b.PdTag}));
    }
    for (unsigned int i = 0; i < t->blockParamCount; ++i)
        seen->blockParams.push_back(Keep(t->blockParams[i], {t->blockParams[i].ParameterName}));
    for (unsigned int i = 0; i < t->terminalCount; ++i) {
        const QZEFbTerminalRow &r = t->terminals[i];
        seen->terminals.push_back(Keep(r, {r.BlockTag, r.ParameterName, r.Access}));
    }
    for (unsigned int i = 0; i < t->vcrUsageCount; ++i)
        seen->vcrUsages.push_back(Keep(t->vcrUsages[i], {t->vcrUsages[i].PdTag, t->vcrUsages[i].VcrUsage}));
    for (unsigned int i = 0; i < t->viewCount; ++i) {
        const QZEFbViewRow &v = t->views[i];
        SeenView view{v, Text(v.BlockTag), Text(v.PdTag), Text(v.BlockType), {}};
        for (unsigned int j = 0; j < v.paramCount; ++j)
            view.params.push_back({v.params[j].at, Text(v.params[j].ParameterName), v.params[j].DataSize});
        seen->views.push_back(view);
    }
    // The slots may be absent although there are devices; the vector then stays empty.
    for (unsigned int i = 0; t->deviceSlots != nullptr && i < t->deviceCount; ++i)
        seen->deviceSlots.push_back(t->deviceSlots[i]);
    seen->wired.assign(t->wired, t->wired + t->wiredCount);
    // This array runs beside the wired terminals, one entry for each, hence the same count.
    seen->emptiedViews.assign(t->emptiedViews, t->emptiedViews + t->wiredCount);
    KeepWritten("device", t->devices, t->writtenDevices, t->deviceCount, &seen->written);
    KeepWritten("block", t->blocks, t->writtenBlocks, t->blockCount, &seen->written);
    KeepWritten("parameter", t->blockParams, t->writtenBlockParams, t->blockParamCount, &seen->written,
                t->blockParamTags);
    // Each parameter's tag is the one its block was found by.
    if (t->blockParamTags == nullptr) seen->written.push_back("parameter tags none");
    for (unsigned int i = 0; t->blockParamTags != nullptr && i < t->blockParamCount; ++i) {
        // The block is an index into the block rows, and QZEFB_NO_ROW must be ruled out before it
        // is used as one.
        const unsigned int block = t->blockParams[i].block;
        if (block != QZEFB_NO_ROW) {
            EXPECT_STREQ(t->blockParamTags[i], t->blocks[block].BlockTag) << "parameter " << i;
        }
    }
    KeepWritten("terminal", t->terminals, t->writtenTerminals, t->terminalCount, &seen->written);
    KeepWritten("usage", t->vcrUsages, t->writtenVcrUsages, t->vcrUsageCount, &seen->written);
}

}  // namespace

std::string WrittenDisagreement(const SeenTables &tables, const std::vector<SeenDrop> &drops) {
    for (const std::string &line : tables.written) {
        // "table row key written held"; names hold no blank in these sets.
        std::vector<std::string> words;
        // The bound is <= so that a line ending in a blank still yields an empty last word, and an
        // empty held name counts as the fifth. "device none" gives "device" from 0 to 6 and "none"
        // from 7 to 11, then 12 ends the loop.
        for (size_t at = 0; at <= line.size();) {
            size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        // Lines of another length, such as "device none" or "parameter tags none", are returned as
        // disagreements too. Only parameter names are normalised with the flag set.
        if (words.size() != 5 || NormalisedName(words[3], words[2] == "ParameterName") != words[4]) return line;
    }
    for (const SeenDrop &d : drops) {
        // A view holds its names as written.
        const bool view = d.record.kind == QZEFB_RECORD_VIEW;
        const std::string blockTag = view ? d.writtenBlockTag : NormalisedName(d.writtenBlockTag, false);
        const std::string pdTag = view ? d.writtenPdTag : NormalisedName(d.writtenPdTag, false);
        // Both forms must be missing or both present, and the written one, normalised unless it is
        // a view's, must equal the held one.
        if ((d.blockTag == "-") != (d.writtenBlockTag == "-") || blockTag != d.blockTag ||
            (d.pdTag == "-") != (d.writtenPdTag == "-") || pdTag != d.pdTag)
            return "drop " + d.blockTag + "/" + d.pdTag + " written " + d.writtenBlockTag + "/" + d.writtenPdTag;
    }
    return "";
}

KeepingObserver::KeepingObserver() {
    memset(&observer_, 0, sizeof observer_);
    observer_.size = sizeof observer_;
    // The context points at this very object, so a copied KeepingObserver would still report into
    // the one it was copied from. Keep it in place while calls use it.
    observer_.context = this;
    observer_.report = KeepReport;
    observer_.tables = KeepTables;
    observer_.dropped = KeepDrop;
    observer_.unread = KeepUnread;
}

CallSeen RunCall(CallEntry entry, const std::string &folder, const std::vector<WiringRow> &wiring,
                 const QZEFbObserver *observer, unsigned long failAllocation) {
    // Prepared ahead of the reset, so that the preparation is not taken for part of the call.
    std::unique_ptr<GuardedRecord> record = PreparedRecord(wiring, 1);
    QZEEnvReset();
    if (failAllocation != 0) QZEEnvFailAllocation(failAllocation);
    CallSeen seen;
    // The count is a difference of two readings, so it does not depend on where the counter
    // starts.
    const unsigned long before = QZEEnvMallocCalls();
    // CALL_ENTRY takes no observer, and the one passed in is ignored.
    seen.result = entry == CALL_ENTRY
                      ? QZEFbReadHostFileSet(folder.c_str(), 0, &record->record)
                      : QZEFbReadHostFileSetObserved(folder.c_str(), 0, &record->record, observer);
    seen.allocations = QZEEnvMallocCalls() - before;
    seen.journal = Journal();
    // The bytes are those of the whole GuardedRecord, not just its record member, so a change
    // anywhere in it shows up in CallDifference.
    const unsigned char *bytes = (const unsigned char *)record.get();
    seen.record.assign(bytes, bytes + sizeof *record);
    return seen;
}

std::string CallDifference(const CallSeen &a, const CallSeen &b) {
    if (a.result != b.result)
        return "result " + std::to_string(a.result) + " and " + std::to_string(b.result);
    if (a.allocations != b.allocations)
        return "allocations " + std::to_string(a.allocations) + " and " + std::to_string(b.allocations);
    if (a.record != b.record) return "the records differ";
    for (size_t i = 0; i < a.journal.size() || i < b.journal.size(); ++i) {
        const std::string x = i < a.journal.size() ? a.journal[i] : "(none)";
        const std::string y = i < b.journal.size() ? b.journal[i] : "(none)";
        if (x != y) return "journal line " + std::to_string(i + 1) + ": " + x + " | " + y;
    }
    return "";
}

std::vector<WiringRow> Wiring(std::initializer_list<const char *> terminals) {
    std::vector<WiringRow> rows;
    for (const char *terminal : terminals) {
        std::string error;
        // An argument that cannot be read fails the test with its error, but the remaining ones
        // are still added.
        EXPECT_TRUE(AddTerminalArgument(terminal, &rows, &error)) << error;
    }
    return rows;
}

std::string PlaceText(const QZEFbLocation &at) {
    const char *name = QZEFbHostFileName(at.file);
    // The file alone decides whether there is a place; line and column are not looked at.
    if (name == nullptr) return "-";
    return std::string(name) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}
