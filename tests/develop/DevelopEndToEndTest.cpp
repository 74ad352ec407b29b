// SPDX-License-Identifier: MIT
// Development as a caller sees it: host files in a project folder, wired
// terminals in the record, one call of the entry.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>

#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

class DevelopEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZEEnvReset();
        project.WriteMinimalSet();
    }
    void Wire(int t, const char *tag, const char *name, int32_t direction) {
        QZEEdtIOMFbusTerminal &terminal = record->terminals[t - 1];
        // strncpy fills the rest of the field with zeros, so wiring a terminal again leaves
        // nothing of a longer earlier name. The last byte is not written and stays zero from the
        // record's creation.
        strncpy(terminal.BlockTag, tag, sizeof terminal.BlockTag - 1);
        strncpy(terminal.ParameterName, name, sizeof terminal.ParameterName - 1);
        terminal.direction = direction;
    }
    unsigned int Read() { return QZEFbReadHostFileSet(project.path().c_str(), 0, record.get()); }
    const QZEEdtIOMFbusTerminal &Terminal(int t) const { return record->terminals[t - 1]; }

    ProjectFolder project;
    // The parentheses value-initialise the record, so terminals that a test does not wire start
    // out zeroed.
    std::unique_ptr<QZEEdtIOMFbusData> record{new QZEEdtIOMFbusData()};
};

// The expected access in the order of the brace lists below: {1007, 0, 0, 5} is index 1007, index
// kind 0, offset 0, VCR 5.
struct Access {
    uint16_t index, indexKind;
    uint8_t offset, vcrNumber;
};

// Uses EXPECT throughout, so one failing access shows all its wrong fields; which tells the
// terminal and side apart in the output.
void ExpectAccess(const QZEEdtIOMFbusAccess &got, const Access &want, const char *which) {
    EXPECT_EQ(got.index, want.index) << which;
    EXPECT_EQ(got.indexKind, want.indexKind) << which;
    EXPECT_EQ(got.offset, want.offset) << which;
    EXPECT_EQ(got.vcrNumber, want.vcrNumber) << which;
}

// The overview's road: terminal 3 wired to fic100/PV as an input reads PV
// over the subscriber VCR 5 at the block's index plus the parameter's.
TEST_F(DevelopEndToEndTest, SubscribedInputOfTheOverview) {
    // The tag is wired in lower case while the block is FIC100, so this also covers matching
    // without regard to case.
    Wire(3, "fic100", "PV", 1);
    ASSERT_EQ(Read(), 0u);
    EXPECT_TRUE(Journal().empty()) << JournalText();

    ASSERT_EQ(record->deviceCount, 1);
    const QZEEdtIOMFbusDevice &device = record->devices[0];
    EXPECT_EQ(device.deviceNumber, 1);
    // Compares all 16 bytes, so the zero padding behind the tag is checked as well.
    EXPECT_EQ(memcmp(device.PdTag, "FT-1\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(device.NodeAddress, 0x14);
    ASSERT_EQ(device.blockCount, 2);
    // The fifth byte is the terminating zero; without it a longer tag beginning with RS-1 would
    // pass.
    EXPECT_EQ(memcmp(device.blocks[0].BlockTag, "RS-1\0", 5), 0);
    EXPECT_EQ(memcmp(device.blocks[0].BlockType, "R_B\0\0\0\0\0", 8), 0);
    EXPECT_EQ(device.blocks[1].blockNumber, 2);
    EXPECT_EQ(device.blocks[1].BlockIndex, 1000);
    EXPECT_EQ(memcmp(device.blocks[1].BlockTag, "FIC100\0", 7), 0);
    // Pairs of VCR number and kind. The numbers have gaps, so a VCR's place in the array is not
    // its number.
    const uint8_t vcrs[][2] = {{1, 1}, {2, 3}, {5, 4}, {6, 5}};
    ASSERT_EQ(device.vcrCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(device.vcrs[i].vcrNumber, vcrs[i][0]);
        EXPECT_EQ(device.vcrs[i].vcrKind, vcrs[i][1]);
    }

    const QZEEdtIOMFbusTerminal &terminal = Terminal(3);
    EXPECT_EQ(terminal.accessMethod, 1);
    EXPECT_EQ(terminal.ViewType, 0);
    // BlockIndex 1000 plus 7 for PV gives 1007.
    ExpectAccess(terminal.readAccess, {1007, 0, 0, 5}, "read");
    // An input without a write side leaves the whole write access zero.
    ExpectAccess(terminal.writeAccess, {0, 0, 0, 0}, "write");
    EXPECT_EQ(terminal.readbackParameter[0], '\0');
}

// Several terminals of one segment: published, through a view, written with
// read-back through a view, written directly, and one that does not resolve.
TEST_F(DevelopEndToEndTest, TerminalsOfOneSegment) {
    Wire(1, "FIC100", "OUT", 2);
    Wire(2, "FIC100", "SP", 1);
    Wire(4, "FIC100", "MODE_BLK", 2);
    Wire(5, "rs-1", "PV", 1);
    Wire(6, "fic100", "pv", 2);
    ASSERT_EQ(Read(), 0u);
    // Block RS-1 exists but has no PV. The error quotes the tag as it was wired, and the call
    // still returns 0.
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"NO_PARAM rs-1 PV"}) << JournalText();

    EXPECT_EQ(Terminal(1).accessMethod, 2);
    ExpectAccess(Terminal(1).readAccess, {0, 0, 0, 0}, "1 read");
    ExpectAccess(Terminal(1).writeAccess, {301, 0, 0, 6}, "1 write");

    EXPECT_EQ(Terminal(2).accessMethod, 4);
    EXPECT_EQ(Terminal(2).ViewType, 1);
    ExpectAccess(Terminal(2).readAccess, {2000, 2, 4, 2}, "2 read");  // behind MODE_BLK's 4 bytes

    EXPECT_EQ(Terminal(4).accessMethod, 5);
    EXPECT_EQ(Terminal(4).ViewType, 1);
    // The read-back name comes without the underscore of the wired MODE_BLK.
    EXPECT_STREQ(Terminal(4).readbackParameter, "MODEBLK");
    ExpectAccess(Terminal(4).readAccess, {2000, 2, 0, 2}, "4 read");
    // The write goes straight to the parameter, 1000 + 5, while the read-back above takes it from
    // the view at offset 0.
    ExpectAccess(Terminal(4).writeAccess, {1005, 0, 0, 2}, "4 write");

    EXPECT_EQ(Terminal(5).accessMethod, 0);

    EXPECT_EQ(Terminal(6).accessMethod, 5);
    EXPECT_STREQ(Terminal(6).readbackParameter, "PV");
    // As an output, PV is read back at its own index over VCR 2, not over the subscriber VCR 5
    // that serves it as an input.
    ExpectAccess(Terminal(6).readAccess, {1007, 0, 0, 2}, "6 read");
    ExpectAccess(Terminal(6).writeAccess, {1007, 0, 0, 2}, "6 write");
}

// A terminal whose VCR the device lacks is dropped; the call still succeeds.
// A direction other than 1 or 2 ends it with INV_ARG.
TEST_F(DevelopEndToEndTest, FailedTerminalIsDroppedAndBadDirectionEndsTheCall) {
    // VCR 9 is not among the device's VCRs 1, 2, 5 and 6.
    project.Write("Terminal.hfs",
                  "[Terminal 1]\nBlockTag=FIC100\nParameterName=PV\nAccess=SUB\nVcrNumber=9\n"
                  "PairTerminalNumber=0\nIndex=300\n");
    Wire(3, "fic100", "PV", 1);
    // SP does not depend on the faulty entry; it shows that the failure stays with terminal 3.
    Wire(4, "FIC100", "SP", 1);
    ASSERT_EQ(Read(), 0u);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"NO_VCR FIC100 PV 9"});
    std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("0x20246171"), std::string::npos) << messages[0];
    EXPECT_EQ(Terminal(3).accessMethod, 0);
    EXPECT_EQ(Terminal(3).readAccess.vcrNumber, 0);
    EXPECT_EQ(Terminal(4).accessMethod, 4);

    QZEEnvReset();
    Wire(3, "fic100", "PV", 0);
    EXPECT_EQ(Read(), 0x2000010Au);
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"INV_ARG"});
    EXPECT_EQ(Terminal(4).accessMethod, 0);  // cleared by Init, not developed
    // The library must give back its memory when the call ends early, too.
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
}

// The view's instance index moves the block's view index; past 0 or 65535
// the terminal is dropped as an index over its limit.
TEST_F(DevelopEndToEndTest, ViewIndexWithInstanceIndex) {
    // View indexes 5 and 65535 sit close enough to the limits for a small shift to cross them.
    project.Write("Blkinfo.hfs",
                  "[Block 1]\nBlockTag=FIC100\nBlockType=AI\nBlockIndex=1000\nPdTag=FT-1\n"
                  "View1Index=5\nView2Index=65535\nView3Index=7\nView4Index=8\n");
    // The number behind the underscore of ViewType is the instance index, and the view index moves
    // by that number less one: -5 moves it by -6, 2 by +1. VIEW3_ has no number, which counts as 0
    // and moves it by -1.
    project.Write("View.hfs",
                  "[View 1]\nViewType=VIEW1_-5\nBlockType=AI\n"
                  "[View 1 Parameter 1]\nParameterName=SP\nDataSize=5\n"
                  "[View 2]\nViewType=VIEW2_2\nBlockType=AI\n"
                  "[View 2 Parameter 1]\nParameterName=OUT\nDataSize=5\n"
                  "[View 3]\nViewType=VIEW3_\nBlockType=AI\n"
                  "[View 3 Parameter 1]\nParameterName=MODE_BLK\nDataSize=5\n");
    Wire(1, "FIC100", "SP", 1);        // 5 - 6
    Wire(2, "FIC100", "OUT", 1);       // 65535 + 1
    Wire(3, "FIC100", "MODE_BLK", 1);  // 7 - 1
    ASSERT_EQ(Read(), 0u);
    // Crossing the lower and the upper limit gives the same error, one for each terminal, and
    // neither ends the call.
    EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"INDEX_OVER FIC100 SP",
                                                      "INDEX_OVER FIC100 OUT"}))
        << JournalText();
    EXPECT_EQ(Terminal(1).accessMethod, 0);
    EXPECT_EQ(Terminal(2).accessMethod, 0);
    EXPECT_EQ(Terminal(3).accessMethod, 4);
    ExpectAccess(Terminal(3).readAccess, {6, 2, 0, 2}, "3 read");
}

}  // namespace
