// SPDX-License-Identifier: MIT
// The observed entry is the entry with an observer: on the examples, the
// minimal set and every generated shape, with and without an observer, and
// with each of its allocations failing in turn, the record, the result, every
// journal line and the allocations are those of the entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HfsGen.h"
#include "HostFileFixture.h"
#include "Journal.h"
#include "ObserverSupport.h"
#include "ReliabilitySupport.h"

namespace {

// An observer with no callback, and one of a caller that knows only the
// first fields: nothing to call, nothing past its size read.
QZEFbObserver Silent() {
    QZEFbObserver observer = {sizeof(QZEFbObserver), nullptr, nullptr, nullptr, nullptr, nullptr};
    return observer;
}

void ExpectSameCalls(const std::string &name, const std::string &folder,
                     const std::vector<WiringRow> &wiring) {
    const CallSeen entry = RunCall(CALL_ENTRY, folder, wiring, nullptr);
    KeepingObserver keeping;
    const CallSeen observed = RunCall(CALL_OBSERVED, folder, wiring, keeping.get());
    EXPECT_EQ(CallDifference(entry, observed), "") << name;
    EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder, wiring, nullptr)), "") << name;
    const QZEFbObserver silent = Silent();
    EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder, wiring, &silent)), "") << name;
    // Each callback alone.
    for (int alone = 0; alone < 4; ++alone) {
        KeepingObserver one;
        QZEFbObserver *o = one.edit();
        if (alone != 0) o->report = nullptr;
        if (alone != 1) o->tables = nullptr;
        if (alone != 2) o->dropped = nullptr;
        if (alone != 3) o->unread = nullptr;
        EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder, wiring, o)), "")
            << name << ", callback " << alone;
    }
    // A report for every warning and every error of this library (the file
    // map records errors of its own).
    size_t made = 0;
    for (const std::string &line : entry.journal)
        made += line.compare(0, 4, "MSG ") == 0 || line.compare(0, 9, "ERR 9313 ") == 0;
    EXPECT_EQ(keeping.reports.size(), made) << name;
    EXPECT_EQ(keeping.tables.calls, 1) << name;
    // The names as written stand for the names the tables hold.
    EXPECT_EQ(WrittenDisagreement(keeping.tables, keeping.drops), "") << name;
    EXPECT_FALSE(keeping.tables.written.empty()) << name;
    for (const std::string &line : keeping.tables.written)
        EXPECT_EQ(line.find(" none"), std::string::npos) << name << ": " << line;
}

TEST(SameCallTest, ExamplesAndTheMinimalSet) {
    HostFileSets sets;
    for (const HostFileSetCase &set : sets.cases()) ExpectSameCalls(set.name, set.folder, set.wiring);
}

HfsGenOptions Shape(bool interleaved, bool paramsFirst, bool repeatedViews, bool faults) {
    HfsGenOptions o;
    o.interleaved = interleaved;
    o.paramsFirst = paramsFirst;
    o.repeatedViews = repeatedViews;
    o.faults = faults;
    return o;
}

TEST(SameCallTest, EveryGeneratedShape) {
    const struct {
        const char *name;
        HfsGenOptions options;
    } shapes[] = {
        {"plain", Shape(false, false, false, false)},
        {"interleaved", Shape(true, false, false, false)},
        {"params first", Shape(false, true, false, false)},
        {"repeated views", Shape(false, false, true, false)},
        {"faults", Shape(false, false, false, true)},
        {"every shape with faults", Shape(true, true, true, true)},
    };
    for (const auto &shape : shapes) {
        ProjectFolder folder(false);
        const HfsGenSet set = HfsGenerate(shape.options);
        std::string error;
        ASSERT_TRUE(HfsGenWrite(set, folder.path(), &error)) << error;
        std::vector<WiringRow> wiring;
        for (size_t t = 0; t < set.wiring.size() && t < QZE_FB_TERMINALS; ++t) {
            WiringRow row;
            row.terminal = (int)t + 1;
            row.blockTag = set.wiring[t].blockTag;
            row.parameter = set.wiring[t].parameterName;
            row.direction = set.wiring[t].direction;
            wiring.push_back(row);
        }
        ExpectSameCalls(shape.name, folder.path(), wiring);
    }
}

// The allocations keep their order: whichever fails, both entries end alike.
TEST(SameCallTest, EachFailedAllocationEndsBothEntriesAlike) {
    HostFileSets sets;
    for (const HostFileSetCase &set : sets.cases()) {
        const unsigned long allocations = RunCall(CALL_ENTRY, set.folder, set.wiring, nullptr).allocations;
        ASSERT_GT(allocations, 0u) << set.name;
        for (unsigned long n = 1; n <= allocations; ++n) {
            KeepingObserver keeping;
            const CallSeen entry = RunCall(CALL_ENTRY, set.folder, set.wiring, nullptr, n);
            const CallSeen observed = RunCall(CALL_OBSERVED, set.folder, set.wiring, keeping.get(), n);
            EXPECT_EQ(CallDifference(entry, observed), "") << set.name << ", allocation " << n;
            EXPECT_EQ(keeping.reports.empty(), false) << set.name << ", allocation " << n;
        }
    }
}

}  // namespace
