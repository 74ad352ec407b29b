/* SPDX-License-Identifier: MIT */
// The records the library left out, as its drops tell them, and the faults
// of development they cause: a terminal's NO_TAG for the tag of a block
// section left out, the VCR faults of a device past the record's slots. One
// linker, used by check and report alike, so that both tell the same causes.
#ifndef FBTRNS_DROPCAUSES_H
#define FBTRNS_DROPCAUSES_H

#include <stddef.h>

#include <map>
#include <string>
#include <vector>

#include "Diagnostic.h"
#include "QZEFbTrns/QZEFbObserver.h"
#include "StructHas.h"

// What a development fault names, kept from its report past the callback.
struct FaultFacts {
    std::string name;                      // "NO_TAG"
    std::string tag;                       // its first text: the tag it names
    unsigned int number = 0;               // its first number: a VCR number
    std::vector<QZEFbRecordRef> records;   // the host records it got to
};

FaultFacts FactsOfReport(const QZEFbReport &report);

// One record left out.
struct LeftOutRecord {
    int cause = 0;                  // QZEFbDropCause
    int kind = 0;                   // QZEFbRecordKind
    std::string what;               // "device PT-202", "[Block 3]" of one that gave no tag
    SourcePlace at;                 // where it is told: the report that left it out, or its section
    std::string why;                // that report's message, or what the record holds
    unsigned long long report = 0;  // the sequence of the last report that left it out; 0 for none
    unsigned long long drop = 0;    // which drop of the call told it, from 1
};

// A cause of a fault: certain where the record left out is the one the fault
// names (by its tag, its row), else one it may have been (a section that
// gave no tag).
struct DropCause {
    const LeftOutRecord *record;
    bool certain;
    std::string message;            // "device PT-202 was left out: [Device 3] has no NodeAddress ..."
};

class DropCauses {
public:
    // Each drop as told: at and why the place and message of the report
    // that left it out where the caller has them, else empty.
    // section: the record's own place. Returns which drop of the call it is,
    // from 1.
    unsigned long long TakeDrop(const QZEFbDrop &drop, const SourcePlace &at, const std::string &why,
                  const SourcePlace &section);
    // Once the tables are known: the VCR numbers of the VCR usages left out.
    void TakeTables(const QZEFbTables &tables);

    // The causes of one development fault; the certain one first, else those
    // it may have been.
    std::vector<DropCause> CausesOf(const FaultFacts &fault, const QZEFbTables &tables) const;
    // The record left out that gave this tag: a device (QZEFB_RECORD_DEVICE)
    // or block; null for none.
    const LeftOutRecord *ByTag(int kind, const std::string &tag) const;
    // The record left out of table row `row` of the kind: a device or block
    // row past the record's slots; null for none.
    const LeftOutRecord *ByRow(int kind, unsigned int row) const;
    // The cause as it reads at a fault.
    static std::string CauseMessage(const LeftOutRecord &left);

private:
    bool Keep(const std::string &key, const LeftOutRecord &left);

    // By key: "tag KIND TAG", "row KIND ROW", "vcr PDTAG NUMBER",
    // "on demand PDTAG"; the first record of each.
    std::map<std::string, LeftOutRecord> kept_;
    // Those that gave no tag, by kind: the first few, and how many in all.
    std::map<int, std::vector<LeftOutRecord>> untagged_;
    std::map<int, unsigned long long> untaggedCount_;
    // The VCR usage rows past a device's slots, to be numbered by the tables.
    std::vector<unsigned int> vcrRowsOver_;
    unsigned long long drops_ = 0;
};

#endif
