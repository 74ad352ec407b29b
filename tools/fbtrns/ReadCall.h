// One call of QZEFbReadHostFileSet on a fresh record, with what the
// environment saw of it: the journal lines and the allocation figures of this
// call alone.
#ifndef FBTRNS_READCALL_H
#define FBTRNS_READCALL_H

#include <memory>
#include <string>
#include <vector>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "Wiring.h"

struct ReadOutcome {
    unsigned int result = 0;
    std::unique_ptr<QZEEdtIOMFbusData> record;
    std::vector<std::string> events;   // journal lines of the call, in order
    unsigned long allocations = 0;     // QZEEngMalloc calls of the call
    unsigned long live = 0;            // of them, blocks not freed at return
};

// The environment is left as it is (no reset), so that a fault injected
// before the call (QZE_FAIL_ALLOC) hits this call.
ReadOutcome ReadHostFileSet(const std::string &folder, const std::vector<WiringRow> &rows);

// True when the library reported an error or wrote a warning in the call.
bool HasReports(const ReadOutcome &outcome);

#endif
