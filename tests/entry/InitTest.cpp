// SPDX-License-Identifier: MIT
// Init and its two helpers clear exactly the output bytes of the record.
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <vector>

#include "HostFileSet.h"
#include "Journal.h"
#include "QZEEnvObserve.h"

namespace {

// Byte ranges that are outputs, relative to one terminal entry.
const struct { size_t from, to; } kTerminalOutputs[] = {{48, 80}, {88, 102}, {104, 110}};

std::vector<unsigned char> NoisyRecord(QZEEdtIOMFbusData *record, unsigned seed) {
    std::mt19937 random(seed);
    unsigned char *bytes = (unsigned char *)record;
    // Setting the top bit keeps every byte non-zero, so a cleared byte always differs from the
    // copy returned below.
    for (size_t i = 0; i < sizeof *record; ++i) bytes[i] = (unsigned char)(random() | 0x80);
    return std::vector<unsigned char>(bytes, bytes + sizeof *record);
}

// The ranges are half-open: byte 79 is an output and byte 80 is not. The gaps hold the inputs and
// the reserved bytes, for example 102 and 103.
bool IsTerminalOutput(size_t offsetInTerminal) {
    for (const auto &range : kTerminalOutputs)
        if (offsetInTerminal >= range.from && offsetInTerminal < range.to) return true;
    return false;
}

TEST(InitTest, ClearsExactlyTheOutputs) {
    QZEEnvReset();
    QZEEdtIOMFbusData record;
    std::vector<unsigned char> before = NoisyRecord(&record, 7);
    HostFileSet set = {};
    set.fbusData = &record;

    ASSERT_EQ(Init(&set), 0u);
    EXPECT_TRUE(Journal().empty());

    const unsigned char *after = (const unsigned char *)&record;
    const size_t terminals = offsetof(QZEEdtIOMFbusData, terminals);
    for (size_t i = 0; i < sizeof record; ++i) {
        // Byte 0 is the device count, bytes 1 to 15 are reserved, and the devices run from 16 up
        // to the terminals. Behind that, the remainder by 128 gives the position within an entry:
        // byte 90 of the second terminal is terminals + 218, and 218 % 128 is 90, an output.
        bool output = i == 0 || (i >= 16 && i < terminals) ||
                      (i >= terminals && IsTerminalOutput((i - terminals) % 128));
        if (output)
            ASSERT_EQ(after[i], 0) << "output byte " << i;
        else
            ASSERT_EQ(after[i], before[i]) << "input or reserved byte " << i;
    }
}

TEST(InitTest, ClearTerminalOutputsTouchesOnlyItsTerminal) {
    QZEEdtIOMFbusData record;
    std::vector<unsigned char> before = NoisyRecord(&record, 8);
    ASSERT_EQ(ClearTerminalOutputs(&record, 5), 0u);
    const unsigned char *after = (const unsigned char *)&record;
    // Terminal numbers start at 1, so terminal 5 lies four entries of 128 bytes into the array.
    const size_t terminal5 = offsetof(QZEEdtIOMFbusData, terminals) + 4 * 128;
    for (size_t i = 0; i < sizeof record; ++i) {
        bool cleared = i >= terminal5 && i < terminal5 + 128 && IsTerminalOutput(i - terminal5);
        // The bytes of terminals 4 and 6 are compared as well, so an index that is off by one
        // fails here.
        ASSERT_EQ(after[i], cleared ? 0 : before[i]) << "byte " << i;
    }
}

TEST(InitTest, NullArgumentsAndTerminalNumbersOutOfRangeAreInvArg) {
    QZEEnvReset();
    QZEEdtIOMFbusData record = {};
    EXPECT_EQ(Init(nullptr), 0x2000010Au);
    EXPECT_EQ(ClearTerminalOutputs(nullptr, 1), 0x2000010Au);
    // 0 and 33 are the nearest numbers outside the valid range of 1 to 32.
    EXPECT_EQ(ClearTerminalOutputs(&record, 0), 0x2000010Au);
    EXPECT_EQ(ClearTerminalOutputs(&record, 33), 0x2000010Au);
    EXPECT_EQ(ClearDevices(nullptr), 0x2000010Au);
    std::vector<std::string> errors = JournalLines("ERR ");
    ASSERT_EQ(errors.size(), 5u);
    // The two helpers report under the source name Init, just as Init itself does.
    for (const std::string &line : errors)
        EXPECT_EQ(line.rfind("ERR 9313 src\\LdFunction\\libQZEFbTrns\\Init ", 0), 0u) << line;
}

}  // namespace
