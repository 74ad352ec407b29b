/* SPDX-License-Identifier: MIT */
// What the reliability tests share: the host file sets they run over (the
// examples and the fixture's minimal set, each with its wiring), a record
// with room behind it that must stay untouched, and one checked call.
#ifndef QZEFB_TEST_RELIABILITYSUPPORT_H
#define QZEFB_TEST_RELIABILITYSUPPORT_H

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "Wiring.h"

struct HostFileSetCase {
    std::string name;
    std::string folder;               // the project folder handed to the call
    std::vector<WiringRow> wiring;
};

// examples/clean-segment, examples/faulty-segment with their wiring.csv, and
// the fixture's minimal set, wired to its two host terminals and a view.
class HostFileSets {
public:
    HostFileSets();
    const std::vector<HostFileSetCase> &cases() const { return cases_; }

private:
    ProjectFolder minimal_;
    std::vector<HostFileSetCase> cases_;
};

// The six host file names, in the order the call reads them, and their labels.
extern const char *const kHostFileNames[6];
extern const char *const kHostFileLabels[6];

// The fixture's minimal set as texts with "\n" line ends, by file name; the
// order of kHostFileNames.
std::vector<std::string> MinimalSetTexts();

// A caller's record with stale bytes in it and room behind it that is also
// the caller's: a call may write neither outside the outputs.
struct GuardedRecord {
    QZEEdtIOMFbusData record;
    unsigned char behind[512];
};

struct CallOutcome {
    unsigned int result = 0;
    std::unique_ptr<GuardedRecord> after;
    unsigned long allocations = 0;    // QZEEngMalloc calls of the call
    std::string fault;                // "" or what CheckCall and the guard found
};

// Prepares a record (pattern seed, then the wiring), runs the call on folder
// and checks it. Resets the environment first unless keepEnvironment.
CallOutcome CheckedCall(const std::string &folder, const std::vector<WiringRow> &wiring,
                        uint32_t seed = 1, bool keepEnvironment = false);

// A fresh record as CheckedCall prepares it: stale bytes in outputs and
// reserved bytes, the inputs of the terminals not wired empty.
std::unique_ptr<GuardedRecord> PreparedRecord(const std::vector<WiringRow> &wiring, uint32_t seed);

// The guard behind the record and the checks of CallChecks.h.
std::string CheckGuardedCall(unsigned int result, const GuardedRecord &before,
                             const GuardedRecord &after);

#endif
