// SPDX-License-Identifier: MIT
#include "ReliabilitySupport.h"

#include <string.h>

#include <stdexcept>

#include "CallChecks.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

// The position in this table is the file's number throughout the tests: MinimalSetTexts returns
// its texts in this order, and HostileInputTest picks files by index or mask bit, so View.hfs at
// index 5 is bit 0x20. Keep the labels below in the same order.
const char *const kHostFileNames[6] = {"Device.hfs",   "Blkinfo.hfs",  "Blkparam.hfs",
                                       "Terminal.hfs", "Vcrusage.hfs", "View.hfs"};
const char *const kHostFileLabels[6] = {"Device",   "Blkinfo",  "Blkparam",
                                        "Terminal", "Vcrusage", "View"};

namespace {

// Not zero, so that zeros written behind the record show up as a change.
const unsigned char kBehindByte = 0xA5;

std::vector<WiringRow> ReadWiring(const std::string &path) {
    std::vector<WiringRow> rows;
    std::string error;
    // Throws, so that an unreadable wiring.csv stops the test instead of letting the call run with
    // nothing wired.
    if (!ReadWiringFile(path, &rows, &error)) throw std::runtime_error(error);
    return rows;
}

WiringRow Row(int terminal, const char *tag, const char *parameter, int32_t direction) {
    WiringRow row;
    row.terminal = terminal;
    row.blockTag = tag;
    row.parameter = parameter;
    row.direction = direction;
    row.origin = "test";
    return row;
}

}  // namespace

HostFileSets::HostFileSets() {
    const std::string examples = QZEFB_RELIABILITY_EXAMPLES;
    for (const char *name : {"clean-segment", "faulty-segment"}) {
        std::string folder = examples + "/" + name;
        cases_.push_back({name, folder, ReadWiring(folder + "/wiring.csv")});
    }
    minimal_.WriteMinimalSet();
    // Stays the last case: tests fetch the minimal set with cases().back().
    cases_.push_back({"minimal",
                      minimal_.path(),
                      {Row(1, "fic100", "PV", QZE_FB_DIRECTION_INPUT),
                       Row(2, "FIC100", "OUT", QZE_FB_DIRECTION_OUTPUT),
                       Row(3, "FIC100", "SP", QZE_FB_DIRECTION_INPUT),
                       Row(4, "FIC100", "MODE_BLK", QZE_FB_DIRECTION_OUTPUT)}});
}

std::vector<std::string> MinimalSetTexts() {
    // Read back from a folder the fixture wrote, so that these stay its texts.
    ProjectFolder folder;
    folder.WriteMinimalSet();
    std::vector<std::string> texts;
    for (const char *name : kHostFileNames) {
        FILE *file = fopen((folder.path() + "/Hfs/" + name).c_str(), "rb");
        if (file == nullptr) throw std::runtime_error(std::string("cannot read ") + name);
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        fclose(file);
        // Callers turn "\n" into CR LF themselves where a case needs it, so no CR may remain in
        // the text.
        std::string lf;
        for (char c : text)
            if (c != '\r') lf += c;
        texts.push_back(lf);
    }
    return texts;
}

std::unique_ptr<GuardedRecord> PreparedRecord(const std::vector<WiringRow> &wiring, uint32_t seed) {
    std::unique_ptr<GuardedRecord> guarded(new GuardedRecord);
    FillRecordPattern(&guarded->record, seed);
    // Stale bytes everywhere but in the inputs of the terminals it does not wire.
    for (QZEEdtIOMFbusTerminal &terminal : guarded->record.terminals) {
        // This must come after the pattern and before ApplyWiring: earlier, the pattern would fill
        // the inputs again; later, the wiring would be wiped out.
        memset(terminal.BlockTag, 0, sizeof terminal.BlockTag);
        memset(terminal.ParameterName, 0, sizeof terminal.ParameterName);
        terminal.direction = 0;
    }
    memset(guarded->behind, kBehindByte, sizeof guarded->behind);
    ApplyWiring(wiring, &guarded->record);
    return guarded;
}

std::string CheckGuardedCall(unsigned int result, const GuardedRecord &before,
                             const GuardedRecord &after) {
    // CheckCall gets only the two records, so the bytes behind them are compared here, and a
    // change there is reported ahead of anything it would find.
    if (memcmp(before.behind, after.behind, sizeof before.behind) != 0)
        return "the call wrote behind the record";
    return CheckCall(result, before.record, after.record);
}

CallOutcome CheckedCall(const std::string &folder, const std::vector<WiringRow> &wiring,
                        uint32_t seed, bool keepEnvironment) {
    std::unique_ptr<GuardedRecord> before = PreparedRecord(wiring, seed);
    CallOutcome outcome;
    // The call works on a copy, so before keeps the bytes as they were handed over and the check
    // can compare the two.
    outcome.after.reset(new GuardedRecord(*before));
    if (!keepEnvironment) QZEEnvReset();
    unsigned long callsBefore = QZEEnvMallocCalls();
    outcome.result = QZEFbReadHostFileSet(folder.c_str(), 0, &outcome.after->record);
    // Taken as a difference, so that with keepEnvironment the requests of earlier calls are not
    // counted for this one.
    outcome.allocations = QZEEnvMallocCalls() - callsBefore;
    outcome.fault = CheckGuardedCall(outcome.result, *before, *outcome.after);
    return outcome;
}
