// SPDX-License-Identifier: MIT
// Every warning and error of an observed call reaches the report callback as
// it is made, in the journal's order, with what the environment was handed,
// its names and numbers, and for a folder or file the path concerned. A null
// callback is skipped, fields past the observer's size are not read, and an
// observer cannot change the call, not even by calling the library itself.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <vector>

#include "HostFileFixture.h"
#include "ObserverSupport.h"
#include "ReliabilitySupport.h"

namespace {

const unsigned int kLibraryModule = 9313;

// The code of an error name, from the codes' own list; 0 for none.
unsigned int CodeOfName(const std::string &name) {
#define ERROR_ROW(error, code) {#error, code},
    const struct {
        const char *name;
        unsigned int code;
    } rows[] = {QZEFB_ERRORS(ERROR_ROW)};
#undef ERROR_ROW
    for (const auto &row : rows) {
        if (name == row.name) return row.code;
    }
    return 0;
}

// The journal's own reports (MSG lines, this library's ERR lines), in order.
struct JournalReport {
    bool error;
    std::string text;        // the MSG text, or the ERR line's message
    std::string file;
    unsigned int line = 0;
    unsigned int code = 0;
};

std::vector<JournalReport> JournalReports(const std::vector<std::string> &journal) {
    std::vector<JournalReport> reports;
    for (const std::string &line : journal) {
        if (line.compare(0, 4, "MSG ") == 0) {
            reports.push_back({false, line.substr(4), "", 0, 0});
            continue;
        }
        unsigned int module = 0, sourceLine = 0, code = 0;
        char file[512];
        int consumed = 0;
        if (sscanf(line.c_str(), "ERR %u %511s %u 0x%x %n", &module, file, &sourceLine, &code,
                   &consumed) == 4 &&
            module == kLibraryModule)
            reports.push_back({true, line.substr((size_t)consumed), file, sourceLine, code});
    }
    return reports;
}

TEST(ReportTest, EveryReportAsTheJournalHasItWithItsNames) {
    HostFileSets sets;
    const HostFileSetCase &faulty = sets.cases()[1];
    ASSERT_EQ(faulty.name, "faulty-segment");
    KeepingObserver keeping;
    const CallSeen call = RunCall(CALL_OBSERVED, faulty.folder, faulty.wiring, keeping.get());
    const std::vector<JournalReport> expected = JournalReports(call.journal);
    ASSERT_EQ(keeping.reports.size(), expected.size());
    ASSERT_GE(expected.size(), 20u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const SeenReport &seen = keeping.reports[i];
        const JournalReport &journal = expected[i];
        SCOPED_TRACE("report " + std::to_string(i + 1) + ": " + journal.text);
        EXPECT_EQ(seen.message, journal.text);
        if (journal.error) {
            EXPECT_EQ(seen.kind, QZEFB_REPORT_ERROR);
            EXPECT_EQ(seen.number, journal.code);
            EXPECT_EQ(seen.sourceFile, journal.file);
            EXPECT_EQ(seen.sourceLine, journal.line);
            // The message is the name and the details, blank-separated.
            std::string message = seen.name;
            for (const std::string &text : seen.texts) message += " " + text;
            for (unsigned int number : seen.numbers) message += " " + std::to_string(number);
            EXPECT_EQ(message, seen.message);
            EXPECT_EQ(seen.number, CodeOfName(seen.name));
        } else {
            EXPECT_EQ(seen.kind, QZEFB_REPORT_WARNING);
            EXPECT_EQ(seen.message.compare(0, 8, "WRN:" + std::to_string(seen.number)), 0);
            EXPECT_STREQ(QZEFbWarningName(seen.number), seen.name.c_str());
            EXPECT_EQ(seen.sourceFile, "");
        }
        if (seen.number == QZEFB_W_DETAIL && !journal.error) {
            ASSERT_EQ(seen.numbers.size(), 1u);
            EXPECT_EQ(seen.detail, seen.numbers[0]);
            EXPECT_STREQ(QZEFbDetailName(seen.detail), seen.detailName.c_str());
        } else {
            EXPECT_EQ(seen.detail, 0u);
            EXPECT_EQ(seen.detailName, "");
        }
    }
    // Two of them, as the faulty example makes them.
    EXPECT_EQ(keeping.reports[0].detailName, "DEVICE_ADDRESS");
    EXPECT_EQ(keeping.reports[1].texts, (std::vector<std::string>{"Device", "Address"}));
}

TEST(ReportTest, EntryFolderAndFileFaultsNameThePath) {
    ProjectFolder noHfs(false);
    ProjectFolder noBlkinfo;
    noBlkinfo.WriteMinimalSet();
    noBlkinfo.Remove("Blkinfo.hfs");
    ProjectFolder noView;
    noView.WriteMinimalSet();
    noView.Remove("View.hfs");
    const struct {
        const char *name;
        const char *folder;        // null: no folder at all
        std::vector<std::string> reports;  // name, path, file of each report
    } cases[] = {
        {"no folder", nullptr, {"INV_ARG (none) -"}},
        {"no Hfs folder", noHfs.path().c_str(), {"NO_DIRECTORY " + noHfs.hfsPath() + " -"}},
        {"no Blkinfo file", noBlkinfo.path().c_str(),
         {"OPEN_FILE " + noBlkinfo.hfsPath() + "Blkinfo.hfs Blkinfo.hfs"}},
        {"no View file", noView.path().c_str(),
         {"VIEW_FILE_MISSING " + noView.hfsPath() + "View.hfs View.hfs",
          "OPEN_FILE " + noView.hfsPath() + "View.hfs View.hfs"}},
    };
    for (const auto &c : cases) {
        KeepingObserver keeping;
        QZEEdtIOMFbusData record = {};
        QZEFbReadHostFileSetObserved(c.folder, 0, &record, keeping.get());
        std::vector<std::string> seen;
        for (const SeenReport &report : keeping.reports) {
            const char *file = QZEFbHostFileName(report.section.file);
            seen.push_back(report.name + " " + (report.hasPath ? report.path : "(none)") + " " +
                           (file != nullptr ? file : "-"));
        }
        EXPECT_EQ(seen, c.reports) << c.name;
    }
}

int g_reports = 0;
void CountReport(void *, const QZEFbReport *) { ++g_reports; }
int g_tables = 0;
void CountTables(void *, const QZEFbTables *) { ++g_tables; }

TEST(ReportTest, NullCallbacksAreSkippedAndFieldsPastTheSizeUnread) {
    HostFileSets sets;
    const HostFileSetCase &faulty = sets.cases()[1];
    const struct {
        const char *name;
        size_t size;
        bool report, tables;
        int reportsSeen, tablesSeen;  // -1: some
    } cases[] = {
        {"both", sizeof(QZEFbObserver), true, true, -1, 1},
        {"reports only", sizeof(QZEFbObserver), true, false, -1, 0},
        {"tables only", sizeof(QZEFbObserver), false, true, 0, 1},
        {"a caller without tables", offsetof(QZEFbObserver, tables), true, true, -1, 0},
        {"a caller of the size alone", sizeof(size_t), true, true, 0, 0},
    };
    const CallSeen entry = RunCall(CALL_ENTRY, faulty.folder, faulty.wiring, nullptr);
    for (const auto &c : cases) {
        QZEFbObserver observer = {c.size, nullptr, c.report ? CountReport : nullptr,
                                  c.tables ? CountTables : nullptr, nullptr, nullptr};
        g_reports = g_tables = 0;
        const CallSeen observed = RunCall(CALL_OBSERVED, faulty.folder, faulty.wiring, &observer);
        EXPECT_EQ(CallDifference(entry, observed), "") << c.name;
        if (c.reportsSeen < 0) {
            EXPECT_GT(g_reports, 0) << c.name;
        } else {
            EXPECT_EQ(g_reports, c.reportsSeen) << c.name;
        }
        EXPECT_EQ(g_tables, c.tablesSeen) << c.name;
    }
}

// A report callback that makes a call of its own, observed by another.
struct Nesting {
    std::string folder;
    KeepingObserver inner;
    int outerReports = 0;
    unsigned int innerResult = 1;
};

void NestedCall(void *context, const QZEFbReport *) {
    Nesting *n = (Nesting *)context;
    if (n->outerReports++ != 0) return;
    QZEEdtIOMFbusData record = {};
    n->innerResult = QZEFbReadHostFileSetObserved(n->folder.c_str(), 0, &record, n->inner.get());
}

TEST(ReportTest, ACallFromACallbackIsObservedOnItsOwn) {
    HostFileSets sets;
    const HostFileSetCase &faulty = sets.cases()[1];
    ProjectFolder clean;
    clean.WriteMinimalSet();
    clean.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nDeviceClass=BASIC\n");  // no address
    Nesting nesting;
    nesting.folder = clean.path();
    QZEFbObserver observer = {sizeof observer, &nesting, NestedCall, nullptr, nullptr, nullptr};
    const CallSeen entry = RunCall(CALL_ENTRY, faulty.folder, faulty.wiring, nullptr);
    const CallSeen observed = RunCall(CALL_OBSERVED, faulty.folder, faulty.wiring, &observer);
    EXPECT_EQ(observed.result, entry.result);
    EXPECT_EQ(observed.record, entry.record);
    EXPECT_EQ(nesting.innerResult, 0u);
    ASSERT_EQ(nesting.inner.reports.size(), 2u);  // its own two, none of the outer call
    EXPECT_EQ(nesting.inner.reports[1].message, "READ_FILE Device Address");
    EXPECT_EQ(nesting.inner.tables.calls, 1);
    // The outer call's reports all came to the outer observer.
    EXPECT_EQ((size_t)nesting.outerReports, JournalReports(entry.journal).size());
}

// Calls on many threads at once, each observed by its own observer: each is
// told of its own call's reports, all of them, in their order.
TEST(ReportTest, CallsOnManyThreadsEachTellTheirOwnObserver) {
    HostFileSets sets;
    const HostFileSetCase &faulty = sets.cases()[1];
    ProjectFolder other;
    other.WriteMinimalSet();
    other.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nDeviceClass=BASIC\n");
    auto messages = [](const std::string &folder, const std::vector<WiringRow> &wiring) {
        KeepingObserver keeping;
        std::unique_ptr<GuardedRecord> record = PreparedRecord(wiring, 1);
        QZEFbReadHostFileSetObserved(folder.c_str(), 0, &record->record, keeping.get());
        std::vector<std::string> seen;
        for (const SeenReport &report : keeping.reports)
            seen.push_back(report.message + " " + PlaceText(report.section));
        return seen;
    };
    const std::vector<std::string> expected[2] = {messages(faulty.folder, faulty.wiring),
                                                  messages(other.path(), {})};
    const int kThreads = 8, kCalls = 20;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const bool odd = (t + i) % 2 != 0;
                const std::vector<std::string> seen =
                    odd ? messages(other.path(), {}) : messages(faulty.folder, faulty.wiring);
                wrong[t] += seen != expected[odd ? 1 : 0];
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
