// SPDX-License-Identifier: MIT
// Faults from outside the host files: every engineering allocation of a call
// failing in turn, every class-library allocation failing in turn, and each
// host file missing, unreadable, a folder or larger than a host file can be.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "CallChecks.h"
#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZPlatform.h"
#include "ReliabilitySupport.h"

namespace fs = std::filesystem;

namespace {

size_t CountPrefix(const std::vector<std::string> &texts, const std::string &prefix) {
    return (size_t)std::count_if(texts.begin(), texts.end(), [&](const std::string &text) {
        return text.compare(0, prefix.size(), prefix) == 0;
    });
}

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
    void TearDown() override {
        QZEEnvReset();
        QZPlatformFailAllocation(0);
    }
    HostFileSets sets_;
};

// Allocation n of a clean call fails, for every n: the call ends with
// NO_MEMORY, reported once, makes no allocation after it and leaves no block.
TEST_F(FaultInjectionTest, EveryEngineeringAllocationFailingInTurn) {
    unsigned long injected = 0;
    for (const HostFileSetCase &set : sets_.cases()) {
        SCOPED_TRACE(set.name);
        CallOutcome clean = CheckedCall(set.folder, set.wiring);
        ASSERT_EQ(clean.result, 0u);
        ASSERT_EQ(clean.fault, "");
        ASSERT_GT(clean.allocations, 1u);

        for (unsigned long n = 1; n <= clean.allocations; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n) + " of " +
                         std::to_string(clean.allocations));
            QZEEnvReset();
            QZEEnvFailAllocation(n);
            CallOutcome outcome = CheckedCall(set.folder, set.wiring, 1, /*keepEnvironment=*/true);
            ++injected;
            EXPECT_EQ(outcome.result, 0x20000101u);
            EXPECT_EQ(outcome.fault, "");
            EXPECT_EQ(outcome.allocations, n);
            EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
            std::vector<std::string> errors = LibraryErrorTexts();
            ASSERT_EQ(CountPrefix(errors, "NO_MEMORY"), 1u) << JournalText();
            // The last report names the file whose table could not be had.
            const std::string &last = errors.back();
            EXPECT_EQ(last.rfind("NO_MEMORY ", 0), 0u) << last;
            bool labelled = false;
            for (const char *label : kHostFileLabels) labelled |= last == std::string("NO_MEMORY ") + label;
            EXPECT_TRUE(labelled) << last;
        }
    }
    RecordProperty("faults_injected", (int)injected);
}

// A class-library allocation (a path or message string) failing throws
// through the call: whichever fails, no engineering block outlives the call
// and the caller's bytes stay. Leaks of the strings themselves are for the
// sanitizer and valgrind stages to see.
TEST_F(FaultInjectionTest, EveryClassLibraryAllocationFailingInTurn) {
    const unsigned long kLimit = 100000;
    for (const HostFileSetCase &set : sets_.cases()) {
        SCOPED_TRACE(set.name);
        CallOutcome clean = CheckedCall(set.folder, set.wiring);
        ASSERT_EQ(clean.fault, "");
        unsigned long thrown = 0, n = 1;
        for (; n < kLimit; ++n) {
            std::unique_ptr<GuardedRecord> before = PreparedRecord(set.wiring, 1);
            GuardedRecord after = *before;
            QZEEnvReset();
            QZPlatformFailAllocation(n);
            bool threw = false;
            unsigned int result = 0;
            try {
                result = QZEFbReadHostFileSet(set.folder.c_str(), 0, &after.record);
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            QZPlatformFailAllocation(0);
            ASSERT_EQ(QZEEnvLiveBlocks(), 0u) << "allocation " << n;
            ASSERT_EQ(CheckCallerBytes(before->record, after.record), "") << "allocation " << n;
            if (!threw) {
                // Past the call's last allocation: the clean call again.
                EXPECT_EQ(result, clean.result);
                EXPECT_EQ(memcmp(&after, clean.after.get(), sizeof after), 0);
                break;
            }
            ++thrown;
        }
        EXPECT_LT(n, kLimit);
        EXPECT_GT(thrown, 0u);
        RecordProperty(set.name + "_class_library_faults", (int)thrown);
    }
}

enum FileFault { MISSING, UNREADABLE, FOLDER, TOO_LARGE };
const char *const kFaultNames[] = {"missing", "unreadable", "a folder", "too large"};
// A sparse file (it takes no disk) of 4 GiB - 1 bytes, four times the largest
// host file the library takes: refused by its size, not copied.
const uintmax_t kSparseSize = 0xFFFFFFFFu;

// Makes the file unreadable to the call. chmod 000 stops no one running as
// root, so there the call runs with the effective user "nobody" while the
// folders stay open to it; the returned object restores root.
class Unreadable {
public:
    Unreadable(const ProjectFolder &project, const char *name) {
        std::string file = project.path() + "/Hfs/" + name;
        chmod(file.c_str(), 0);
        if (geteuid() != 0) return;
        chmod(project.path().c_str(), 0755);
        chmod((project.path() + "/Hfs").c_str(), 0755);
        for (const char *other : kHostFileNames)
            if (std::string(other) != name) chmod((project.path() + "/Hfs/" + other).c_str(), 0644);
        const uid_t kNobody = 65534;
        switched_ = seteuid(kNobody) == 0;
        failed_ = !switched_;
    }
    ~Unreadable() {
        if (switched_ && seteuid(0) != 0) abort();
    }
    bool failed() const { return failed_; }

private:
    bool switched_ = false;
    bool failed_ = false;
};

// Each host file missing, unreadable, a folder or too large: the other files are the
// minimal set. Every file but View ends the call with OPEN_FILE after the
// reader's log entry; View is warned about (7710) and passed.
TEST_F(FaultInjectionTest, EachHostFileMissingUnreadableOrAFolder) {
    const HostFileSetCase &minimal = sets_.cases().back();
    CallOutcome clean = CheckedCall(minimal.folder, minimal.wiring);
    ASSERT_EQ(clean.result, 0u);
    for (int fault : {MISSING, UNREADABLE, FOLDER, TOO_LARGE}) {
        for (int file = 0; file < 6; ++file) {
            const char *name = kHostFileNames[file];
            const std::string label = kHostFileLabels[file];
            SCOPED_TRACE(std::string(name) + " " + kFaultNames[fault]);
            ProjectFolder project;
            project.WriteMinimalSet();
            if (fault == MISSING) project.Remove(name);
            if (fault == FOLDER) project.MakeFolder(name);
            if (fault == TOO_LARGE) fs::resize_file(project.path() + "/Hfs/" + name, kSparseSize);

            CallOutcome outcome;
            {
                std::unique_ptr<Unreadable> unreadable;
                if (fault == UNREADABLE) unreadable.reset(new Unreadable(project, name));
                if (unreadable && unreadable->failed()) {
                    // Root without the right to change its user: this form cannot be made.
                    printf("note: %s unreadable skipped: running as root, seteuid failed\n", name);
                    continue;
                }
                outcome = CheckedCall(project.path(), minimal.wiring);
            }
            EXPECT_EQ(outcome.fault, "");
            EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
            std::vector<std::string> errors = LibraryErrorTexts();
            EXPECT_EQ(CountPrefix(errors, "OPEN_FILE"), 1u) << JournalText();
            if (fault == TOO_LARGE) {
                EXPECT_NE(JournalText().find(" File too large"), std::string::npos) << JournalText();
            }

            // The reader's log entry, [warning 7710,] then OPEN_FILE <label>.
            std::vector<std::string> journal = Journal();
            auto open = std::find_if(journal.begin(), journal.end(), [](const std::string &line) {
                return line.find(" 0x20000107 OPEN_FILE ") != std::string::npos;
            });
            ASSERT_NE(open, journal.end()) << JournalText();
            EXPECT_EQ(open->substr(open->rfind(' ') + 1), label);
            bool view = label == "View";
            ASSERT_GE(open - journal.begin(), view ? 2 : 1);
            if (view) {
                EXPECT_EQ(open[-1].rfind("MSG WRN:7710", 0), 0u) << open[-1];
            }
            EXPECT_EQ(open[view ? -2 : -1].rfind("LOG FbTrns src\\LdFunction\\libQZEFbTrns\\GetHostFileSet ", 0),
                      0u) << JournalText();

            if (view) {
                EXPECT_EQ(outcome.result, 0u);
            } else {
                EXPECT_EQ(outcome.result, 0x20000107u);
                // The tables read before it were released; no reader behind it ran.
                EXPECT_EQ(outcome.allocations, (unsigned long)file);
                EXPECT_EQ(outcome.after->record.deviceCount, 0);
            }
        }
    }
}

}  // namespace
