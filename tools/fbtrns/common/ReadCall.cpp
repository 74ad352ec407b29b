// SPDX-License-Identifier: MIT
#include "ReadCall.h"

#include "CheckPlaces.h"
#include "CheckReports.h"
#include "Names.h"
#include "ReportMessage.h"

#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbObserver.h"

namespace {

// Lines held in memory before the spool moves to its temporary file.
const size_t kSpoolMemoryBytes = 4u << 20;

// context is the EventSpool that ReadHostFileSet handed to QZEEnvSetJournalSink.
void TakeLine(void *context, const char *line, size_t length) {
    static_cast<EventSpool *>(context)->Add(line, length);
}

// One taker serves one call: messages carries state from a report to the next, so it must start
// fresh with each call and see the reports in their order.
struct ReportTaker {
    CheckPlaces places;
    ReportLineForm form;
    EventSpool *reports;
    ReportMessages messages;   // check's sentence of each report
};

// Nothing may unwind into the library.
void TakeReport(void *context, const QZEFbReport *report) {
    if (report == nullptr) return;
    try {
        ReportTaker *taker = static_cast<ReportTaker *>(context);
        Diagnostic d = DiagnosticOfReport(*report, taker->places, {});
        d.message = taker->messages.Of(*report);
        std::string line = taker->form(d);
        taker->reports->Add(line.data(), line.size());
    } catch (...) {
    }
}

}  // namespace

// Counts the line and notes the library's errors first, then stores it in one of three places:
// memory_, the file, or tail_. Read in that order, they give back the order of arrival.
void EventSpool::Add(const char *line, size_t length) {
    std::string text(line, length);
    ++count_;
    if (IsLibraryReport(text)) {
        ++libraryReports_;
        JournalError error;
        if (ParseJournalError(text, &error)) {   // the library's: its module code
            // lastErrorCodes_ and lastErrors_ run in parallel, one entry a code. A code seen again
            // overwrites its line, so the list grows with the number of different codes, not of
            // reports.
            size_t i = 0;
            while (i < lastErrorCodes_.size() && lastErrorCodes_[i] != error.code) ++i;
            if (i == lastErrorCodes_.size()) {
                lastErrorCodes_.push_back(error.code);
                lastErrors_.push_back(text);
            } else {
                lastErrors_[i] = text;
            }
        }
    }
    // The file is opened once, by the first line that would take memory past the limit. Lines
    // already in memory stay there, and a failed tmpfile is remembered so that it is not tried
    // again for each line.
    if (!file_ && !fileFailed_ && memoryBytes_ + length > kSpoolMemoryBytes) {
        file_.reset(tmpfile());
        fileFailed_ = !file_;
    }
    if (file_ && !fileFailed_) {
        // The length goes in front because a line may hold any bytes, so no separator could mark
        // its end. fileLines_ counts a line only after both writes succeed.
        if (fwrite(&length, sizeof length, 1, file_.get()) == 1 &&
            fwrite(line, 1, length, file_.get()) == length) {
            ++fileLines_;
            return;
        }
        // A full disk: the file keeps the lines it took whole, the rest stay in
        // memory behind them. A record cut short is not read back.
        fileFailed_ = true;
    }
    // While the file holds no line, memory_ is still the end of the sequence; once it holds one, a
    // line put there would come out too early, so it goes to tail_.
    std::vector<std::string> &lines = fileLines_ == 0 ? memory_ : tail_;
    memoryBytes_ += length;
    lines.push_back(std::move(text));
}

bool EventSpool::ForEach(const std::function<void(const std::string &)> &each) const {
    for (const std::string &line : memory_) each(line);
    bool whole = true;
    if (fileLines_ != 0) {
        FILE *file = file_.get();
        // A stream that was written to must be flushed or repositioned before it is read. If
        // either step fails, the file's lines are skipped, but tail_ is still given out.
        whole = fflush(file) == 0 && fseek(file, 0, SEEK_SET) == 0;
        std::string line;
        // The first failed read ends the loop: without a sound length the start of the next line
        // is unknown.
        for (size_t i = 0; whole && i < fileLines_; ++i) {
            size_t length = 0;
            whole = fread(&length, sizeof length, 1, file) == 1;
            if (whole) line.resize(length);
            if (whole && length != 0) whole = fread(&line[0], 1, length, file) == length;
            if (whole) each(line);
        }
        fseek(file, 0, SEEK_END);   // lines added later follow the others
    }
    for (const std::string &line : tail_) each(line);
    return whole;
}

ReadOutcome ReadHostFileSet(const std::string &folder, const std::vector<WiringRow> &rows,
                            ReportLineForm form) {
    ReadOutcome outcome;
    outcome.record.reset(new QZEEdtIOMFbusData());   // zero-filled
    ApplyWiring(rows, outcome.record.get());

    unsigned long mallocBefore = QZEEnvMallocCalls();
    unsigned long liveBefore = QZEEnvLiveBlocks();

    ReportTaker taker;
    taker.places = PlacesOfFolder(folder, &rows);
    taker.form = form;
    // The taker points into outcome and the observer at the taker, so both must stay in place
    // until the call returns.
    taker.reports = &outcome.reports;
    QZEFbObserver observer = {};
    observer.size = sizeof observer;
    observer.context = &taker;
    observer.report = TakeReport;

    QZEEnvSetJournalSink(&TakeLine, &outcome.events);
    outcome.result = QZEFbReadHostFileSetObserved(folder.c_str(), 0, outcome.record.get(), &observer);
    // The sink holds the address of outcome.events, a local, so it must be taken off before this
    // function returns.
    QZEEnvSetJournalSink(nullptr, nullptr);

    unsigned long mallocAfter = QZEEnvMallocCalls();
    unsigned long liveAfter = QZEEnvLiveBlocks();
    outcome.allocations = mallocAfter - mallocBefore;
    // The counts are unsigned: with 5 live blocks before and 3 after, a plain difference would
    // wrap to a huge number, so it is told as 0.
    outcome.live = liveAfter > liveBefore ? liveAfter - liveBefore : 0;
    return outcome;
}

// This goes by the journal lines, not by outcome.reports, which lacks a report whose handling
// threw in TakeReport.
bool HasReports(const ReadOutcome &outcome) { return outcome.events.LibraryReports() != 0; }
