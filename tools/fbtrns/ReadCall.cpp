/*
 * Runs the library once on a wired, zero-filled record and works out that call's share of the
 * environment's running totals by comparing them before and after.
 */
#include "ReadCall.h"

#include "Names.h"

#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

static std::string JournalLine(size_t i) {
    std::string line(256, '\0');
    size_t length = QZEEnvJournalLine(i, &line[0], line.size());
    if (length >= line.size()) {   // cut: fetch it whole
        line.assign(length + 1, '\0');
        QZEEnvJournalLine(i, &line[0], line.size());
    }
    line.resize(length);
    return line;
}

ReadOutcome ReadHostFileSet(const std::string &folder, const std::vector<WiringRow> &rows) {
    ReadOutcome outcome;
    outcome.record.reset(new QZEEdtIOMFbusData());   // zero-filled
    ApplyWiring(rows, outcome.record.get());

    // Taken after the record is made and wired, so that this work is not counted as the library's.
    size_t journalBefore = QZEEnvJournalCount();
    unsigned long mallocBefore = QZEEnvMallocCalls();
    unsigned long liveBefore = QZEEnvLiveBlocks();

    outcome.result = QZEFbReadHostFileSet(folder.c_str(), 0, outcome.record.get());

    unsigned long mallocAfter = QZEEnvMallocCalls();
    unsigned long liveAfter = QZEEnvLiveBlocks();
    size_t journalAfter = QZEEnvJournalCount();
    outcome.allocations = mallocAfter - mallocBefore;
    // The counters are unsigned: if the call frees more blocks than it leaves, a plain difference
    // would wrap to a huge number, so 0 is given.
    outcome.live = liveAfter > liveBefore ? liveAfter - liveBefore : 0;
    for (size_t i = journalBefore; i < journalAfter; ++i) outcome.events.push_back(JournalLine(i));
    return outcome;
}

bool HasReports(const ReadOutcome &outcome) {
    for (const std::string &line : outcome.events)
        if (IsLibraryReport(line)) return true;
    return false;
}
