// SPDX-License-Identifier: MIT
// The entry as a caller sees it: argument checks, the folder check, and what
// the record keeps.
#include <gtest/gtest.h>
#include <string.h>

#include <new>
#include <random>
#include <vector>

#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZPlatform.h"

namespace {

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
};

// A fixed seed gives the same bytes on every run. Setting the lowest bit keeps each byte different
// from 0, so a cleared byte can be told from an untouched one.
std::vector<unsigned char> Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(size);
    for (auto &b : bytes) b = (unsigned char)(random() | 1);  // never zero
    return bytes;
}

TEST_F(EntryTest, NullArgumentsReportInvArgOnceAndTouchNothing) {
    ProjectFolder project;
    std::vector<unsigned char> noise = Noise(sizeof(QZEEdtIOMFbusData), 1);
    QZEEdtIOMFbusData record;
    memcpy(&record, noise.data(), sizeof record);

    struct Case { const char *folder; QZEEdtIOMFbusData *record; } cases[] = {
        {nullptr, &record}, {project.path().c_str(), nullptr}, {nullptr, nullptr}};
    for (const Case &c : cases) {
        // The journal and the allocation count must start empty for each case, or the count of two
        // lines would add up over the cases.
        QZEEnvReset();
        EXPECT_EQ(QZEFbReadHostFileSet(c.folder, 0, c.record), 0x2000010Au);
        std::vector<std::string> journal = Journal();
        ASSERT_EQ(journal.size(), 2u) << JournalText();
        // rfind with position 0 tests for a prefix: the error line has to come first and the log
        // line second.
        EXPECT_EQ(journal[0].rfind("ERR 9313 src\\LdFunction\\libQZEFbTrns\\QZEFbReadHostFileSet ", 0),
                  0u) << journal[0];
        EXPECT_NE(journal[0].find(" 0x2000010A INV_ARG"), std::string::npos) << journal[0];
        EXPECT_EQ(journal[1].rfind("LOG FbTrns src\\LdFunction\\libQZEFbTrns\\Message ", 0), 0u);
        // The arguments are checked before anything is allocated.
        EXPECT_EQ(QZEEnvMallocCalls(), 0u);
    }
    // Covers all three cases at once; the one that matters is the null folder with a valid record,
    // which must not be cleared.
    EXPECT_EQ(memcmp(&record, noise.data(), sizeof record), 0);
}

TEST_F(EntryTest, MissingHfsFolderGivesNoDirectoryWithOutputsCleared) {
    ProjectFolder project(/*withHfs=*/false);
    std::vector<unsigned char> noise = Noise(sizeof(QZEEdtIOMFbusData), 2);
    QZEEdtIOMFbusData record;
    memcpy(&record, noise.data(), sizeof record);

    // The outputs are already cleared when the folder check fails, so a caller never sees stale
    // results next to this code.
    EXPECT_EQ(QZEFbReadHostFileSet(project.path().c_str(), 0, &record), 0x20000103u);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"NO_DIRECTORY"});
    EXPECT_NE(Journal()[0].find(" 0x20000103 NO_DIRECTORY"), std::string::npos);
    EXPECT_EQ(QZEEnvMallocCalls(), 0u);

    // Outputs zero; inputs and reserved bytes as the caller left them.
    EXPECT_EQ(record.deviceCount, 0);
    // The device count is byte 0 of the record, so the reserved bytes start at noise byte 1.
    EXPECT_EQ(memcmp(record.reserved, noise.data() + 1, sizeof record.reserved), 0);
    for (const QZEEdtIOMFbusDevice &device : record.devices) {
        const QZEEdtIOMFbusDevice zero = {};
        EXPECT_EQ(memcmp(&device, &zero, sizeof device), 0);
    }
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        const QZEEdtIOMFbusTerminal &terminal = record.terminals[t];
        // Offsets within an entry: tag and name 0 to 48, read-back name 48 to 80, direction and
        // reserved 80 to 88, method and view 88 to 96, read access 96 to 104, write access 104 to
        // 112, reserved from 112 to 128. The last two bytes of each access are reserved, hence 102
        // and 110.
        const unsigned char *before =
            noise.data() + offsetof(QZEEdtIOMFbusData, terminals) + t * sizeof terminal;
        EXPECT_EQ(memcmp(terminal.BlockTag, before, 48), 0);            // tag, name
        EXPECT_EQ(memcmp(&terminal.direction, before + 80, 8), 0);      // direction, reserved
        EXPECT_EQ(memcmp(terminal.reserved2, before + 112, 16), 0);
        EXPECT_EQ(memcmp(terminal.readAccess.reserved, before + 102, 2), 0);
        EXPECT_EQ(memcmp(terminal.writeAccess.reserved, before + 110, 2), 0);
        EXPECT_EQ(terminal.accessMethod, 0);
        EXPECT_EQ(terminal.ViewType, 0);
        EXPECT_EQ(terminal.readAccess.index, 0);
        EXPECT_EQ(terminal.writeAccess.vcrNumber, 0);
        EXPECT_EQ(terminal.readbackParameter[0], 0);
    }
}

TEST_F(EntryTest, HfsThatIsAFileGivesNoDirectory) {
    ProjectFolder project(/*withHfs=*/false);
    // A plain file named Hfs shows that existence alone is not enough; it has to be a folder.
    FILE *file = fopen((project.path() + "/Hfs").c_str(), "w");
    ASSERT_NE(file, nullptr);
    fclose(file);
    QZEEdtIOMFbusData record = {};
    EXPECT_EQ(QZEFbReadHostFileSet(project.path().c_str(), 0, &record), 0x20000103u);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"NO_DIRECTORY"});
}

// The folder may be written with or without a trailing separator, in either
// separator; the second argument has no effect.
TEST_F(EntryTest, FolderFormsAndReservedArgumentGiveTheSameResult) {
    ProjectFolder project;
    project.WriteMinimalSet();
    QZEEdtIOMFbusData expected = {};
    // The path without a trailing separator serves as the reference for the other forms.
    unsigned int expectedCode = QZEFbReadHostFileSet(project.path().c_str(), 0, &expected);
    std::vector<std::string> expectedJournal = Journal();

    const std::string forms[] = {project.path() + "\\", project.path() + "/"};
    const unsigned int reserved[] = {0, 1, 0xFFFFFFFFu};
    for (const std::string &folder : forms) {
        for (unsigned int r : reserved) {
            QZEEnvReset();
            // Starting from zeros, like the reference record, lets memcmp compare whole records,
            // including bytes the call leaves alone.
            QZEEdtIOMFbusData record = {};
            EXPECT_EQ(QZEFbReadHostFileSet(folder.c_str(), r, &record), expectedCode) << folder;
            EXPECT_EQ(memcmp(&record, &expected, sizeof record), 0) << folder;
            // Only the number of journal lines is compared, not their text.
            EXPECT_EQ(Journal().size(), expectedJournal.size()) << folder;
        }
    }
}

// A failed string allocation inside the call leaves the call as an exception,
// but nothing of what the call allocated stays behind.
TEST_F(EntryTest, ExceptionThroughTheEntryReleasesEveryTable) {
    ProjectFolder project;
    project.WriteMinimalSet();
    int thrown = 0;
    // Each round lets a later allocation fail, so the exception leaves the call from a different
    // point every time. The limit of 400 only bounds the loop.
    for (unsigned long n = 1; n < 400; ++n) {
        QZEEnvReset();
        QZEEdtIOMFbusData record = {};
        QZPlatformFailAllocation(n);
        bool threw = false;
        try {
            QZEFbReadHostFileSet(project.path().c_str(), 0, &record);
        } catch (const std::bad_alloc &) {
            threw = true;
        }
        // Switched off before the checks, so that a failure still pending cannot hit a later
        // allocation.
        QZPlatformFailAllocation(0);
        // Checked in the last, successful round too, so the normal return must release everything
        // as well.
        EXPECT_EQ(QZEEnvLiveBlocks(), 0u) << "allocation " << n;
        if (!threw) break;  // n is past the call's last allocation
        ++thrown;
    }
    // Without this, a failure switch that never fires would end the loop in its first round and
    // the test would prove nothing.
    EXPECT_GT(thrown, 0);
}

}  // namespace
