/* SPDX-License-Identifier: MIT */
// One call of QZEFbReadHostFileSet on a fresh record, with what the
// environment saw of it: the journal lines and the allocation figures of this
// call alone.
#ifndef FBTRNS_READCALL_H
#define FBTRNS_READCALL_H

#include <stdio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostic.h"
#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "Wiring.h"

// The journal lines of a call, in order, taken from the environment's journal
// sink as the call makes them. The output shows them behind the record, which
// is known only when the call returns, so they are held until then: the first
// kSpoolMemoryBytes in memory, the rest in a temporary file, so that a call
// with millions of reports costs the tool no more memory than a small one.
// Should no temporary file open, or the disk fill, the lines stay in memory.
class EventSpool {
public:
    EventSpool() = default;
    EventSpool(EventSpool &&) = default;
    EventSpool &operator=(EventSpool &&) = default;

    void Add(const char *line, size_t length);
    // Each line in order; false when lines of the temporary file could not be
    // read back (they are left out).
    bool ForEach(const std::function<void(const std::string &)> &each) const;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The library's warnings and errors among them (IsLibraryReport).
    size_t LibraryReports() const { return libraryReports_; }
    // The last ERR line of the library for each code, for ErrorNameOf.
    const std::vector<std::string> &LastErrors() const { return lastErrors_; }

private:
    struct FileCloser {
        void operator()(FILE *file) const { fclose(file); }
    };
    std::vector<std::string> memory_;          // the first lines
    size_t memoryBytes_ = 0;
    std::unique_ptr<FILE, FileCloser> file_;   // the lines behind them, length-prefixed
    size_t fileLines_ = 0;
    bool fileFailed_ = false;                  // no file, or it took no more
    std::vector<std::string> tail_;            // lines the file did not take
    size_t count_ = 0;
    size_t libraryReports_ = 0;
    std::vector<std::string> lastErrors_;
    std::vector<unsigned int> lastErrorCodes_;   // the code of each of lastErrors_
};

struct ReadOutcome {
    unsigned int result = 0;
    std::unique_ptr<QZEEdtIOMFbusData> record;
    EventSpool events;                 // journal lines of the call, in order
    EventSpool reports;                // the library's warnings and errors as the
                                       // observer saw them, with their places, a
                                       // line each in the output's form
    unsigned long allocations = 0;     // QZEEngMalloc calls of the call
    unsigned long live = 0;            // of them, blocks not freed at return
};

// The call is the observed entry's, which makes the same call and tells each
// report's place. The environment is left as it is (no reset), so that a
// fault injected before the call (QZE_FAIL_ALLOC) hits this call.
// How a report becomes its line of ReadOutcome::reports, made as the call
// makes it, so that the output needs nothing else of it.
typedef std::string (*ReportLineForm)(const Diagnostic &report);

ReadOutcome ReadHostFileSet(const std::string &folder, const std::vector<WiringRow> &rows,
                            ReportLineForm form);

// True when the library reported an error or wrote a warning in the call.
bool HasReports(const ReadOutcome &outcome);

#endif
