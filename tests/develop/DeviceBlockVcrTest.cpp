// SPDX-License-Identifier: MIT
// Devices, blocks and VCRs into the record's slots, with its three capacities.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "DevelopDef.h"
#include "DevelopTables.h"
#include "QZEEnvObserve.h"

namespace {

// Each test runs twice: the steps on their own, comparing every text, and
// with the lookup keys that DevelopDef gives them.
class DeviceBlockVcrTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { QZEEnvReset(); }
    // Call it after the test has filled its tables, since the keys are built from what they hold
    // at that moment. Devices go first because blocks and VCRs are placed in device slots. A
    // failing step skips the later ones, but its code is kept until the keys are released, so the
    // set is not left with keys that end with this function.
    unsigned int DevelopSlots() {
        HfsLookupKeys keys;
        if (GetParam()) BuildLookupKeys(&tables.set, &keys);
        unsigned int code = DevelopDevices(&tables.set);
        if (code == 0) code = DevelopBlocks(&tables.set);
        if (code == 0) code = DevelopVcrs(&tables.set);
        if (GetParam()) ReleaseLookupKeys(&tables.set, &keys);
        return code;
    }
    // Counts from 0, while deviceNumber counts from 1: Slot(30) holds device 31.
    const QZEEdtIOMFbusDevice &Slot(int d) { return tables.record->devices[d]; }
    DevelopTables tables;
};

// Returns a temporary, so its c_str() lasts only to the end of the calling statement. That is
// enough here, because the table methods copy the text into the record.
std::string Numbered(const char *prefix, int n) { return prefix + std::to_string(n); }

// Looks at raw bytes, padding included, and may span several neighbouring array elements in one
// call.
bool IsZero(const void *bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (((const unsigned char *)bytes)[i] != 0) return false;
    return true;
}

// Tags are matched by the full text in the tables, not by the 16 characters kept in the slot. Slot
// 0 therefore takes the first and third block as numbers 1 and 2, and slot 1 takes the second,
// fifth and sixth as 1, 2 and 3.
TEST_P(DeviceBlockVcrTest, CopiesDevicesAndBlocksInTableOrder) {
    tables.Device("ABCDEFGHIJKLMNOPQRST", 0x14);  // 20 characters: the slot keeps 16
    tables.Device("FT-2", 7);
    tables.Block("RS-1", "ABCDEFGHIJKLMNOPQRST", 400, "RESOURCE");
    tables.Block("FIC100", "FT-2", 1000, "AI");
    tables.Block("TAG-OF-SIXTEEN-C", "ABCDEFGHIJKLMNOPQRST", 401, "ANALOG_INPUT");
    tables.Block("FIC101", "ABCDEFGHIJKLMNOP", 402);  // the device's tag cut: no match
    // Only the exact text RESOURCE becomes R_B. This one differs in case, and the next is one
    // character longer; its type is cut to RESOURCE in the slot and still not replaced, so the cut
    // must not come before the comparison.
    tables.Block("RS-2", "FT-2", 403, "resource");
    tables.Block("RS-3", "FT-2", 404, "RESOURCE2");
    tables.VcrUsage(9, "ABCDEFGHIJKLMNOP", "FM");  // the cut tag again: no match
    tables.VcrUsage(8, "ABCDEFGHIJKLMNOPQRST", "FM");
    ASSERT_EQ(DevelopSlots(), 0u);
    EXPECT_TRUE(ReportsAre({}));

    const QZEEdtIOMFbusData &record = *tables.record;
    EXPECT_EQ(record.deviceCount, 2);
    EXPECT_EQ(Slot(0).deviceNumber, 1);
    EXPECT_EQ(memcmp(Slot(0).PdTag, "ABCDEFGHIJKLMNOP", 16), 0);
    EXPECT_EQ(Slot(0).NodeAddress, 0x14);
    EXPECT_EQ(Slot(1).deviceNumber, 2);
    // The zeros written out in the literal make the comparison cover all 16 bytes, so leftovers
    // behind a short tag would fail too.
    EXPECT_EQ(memcmp(Slot(1).PdTag, "FT-2\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(Slot(1).NodeAddress, 7);

    // An assertion rather than an expectation, because the lines below read the entries it counts.
    ASSERT_EQ(Slot(0).blockCount, 2);
    const QZEEdtIOMFbusFuncBlock &resource = Slot(0).blocks[0];
    EXPECT_EQ(resource.blockNumber, 1);
    EXPECT_EQ(resource.BlockIndex, 400);
    EXPECT_EQ(memcmp(resource.BlockType, "R_B\0\0\0\0\0", 8), 0);
    const QZEEdtIOMFbusFuncBlock &full = Slot(0).blocks[1];
    EXPECT_EQ(full.blockNumber, 2);
    EXPECT_EQ(memcmp(full.BlockTag, "TAG-OF-SIXTEEN-C", 16), 0);
    EXPECT_EQ(memcmp(full.BlockType, "ANALOG_I", 8), 0);

    ASSERT_EQ(Slot(0).vcrCount, 1);
    EXPECT_EQ(Slot(0).vcrs[0].vcrNumber, 8);
    EXPECT_EQ(Slot(1).vcrCount, 0);

    ASSERT_EQ(Slot(1).blockCount, 3);
    EXPECT_EQ(memcmp(Slot(1).blocks[0].BlockTag, "FIC100\0\0\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(memcmp(Slot(1).blocks[0].BlockType, "AI\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(memcmp(Slot(1).blocks[1].BlockType, "resource", 8), 0);
    EXPECT_EQ(memcmp(Slot(1).blocks[2].BlockType, "RESOURCE", 8), 0);
    EXPECT_EQ(Slot(1).blocks[2].blockNumber, 3);
    // A slot has 34 blocks and three are used, which leaves 31 to be untouched; likewise 30 of the
    // 32 device slots below.
    EXPECT_TRUE(IsZero(&Slot(1).blocks[3], sizeof(QZEEdtIOMFbusFuncBlock) * 31));
    EXPECT_TRUE(IsZero(&Slot(2), sizeof(QZEEdtIOMFbusDevice) * 30));
}

// The block and the VCR name a device that is not in the table; they are passed over without a
// report.
TEST_P(DeviceBlockVcrTest, EmptyDeviceTableDevelopsNothing) {
    tables.Block("FIC100", "FT-1", 1000);
    tables.VcrUsage(1, "FT-1", "FM");
    ASSERT_EQ(DevelopSlots(), 0u);
    EXPECT_EQ(tables.record->deviceCount, 0);
    EXPECT_TRUE(IsZero(tables.record->devices, sizeof tables.record->devices));
    EXPECT_TRUE(ReportsAre({}));
}

// The limit itself: 31 devices are developed although the record has 32 slots, and the next test
// shows the last slot staying zero.
TEST_P(DeviceBlockVcrTest, ThirtyOneDevicesFitWithoutMessage) {
    for (int i = 1; i <= 31; ++i) tables.Device(Numbered("FT-", i).c_str());
    ASSERT_EQ(DevelopSlots(), 0u);
    EXPECT_EQ(tables.record->deviceCount, 31);
    EXPECT_EQ(Slot(30).deviceNumber, 31);
    EXPECT_TRUE(ReportsAre({}));
}

// One warning and one error however many devices are left out; their blocks
// and VCRs are not developed and cause no message.
TEST_P(DeviceBlockVcrTest, DevicesPast31AreReportedOnce) {
    for (int i = 1; i <= 40; ++i) tables.Device(Numbered("FT-", i).c_str());
    // FT-35 is among the nine devices left out. Its 36 blocks and 40 VCRs would pass the limits of
    // 34 and 36, so developing them by mistake would add reports that the list below does not
    // allow.
    for (int i = 1; i <= 36; ++i) tables.Block(Numbered("B", i).c_str(), "FT-35", (uint16_t)i);
    for (int i = 1; i <= 40; ++i) tables.VcrUsage((uint8_t)i, "FT-35", "FM");
    ASSERT_EQ(DevelopSlots(), 0u);
    EXPECT_EQ(tables.record->deviceCount, 31);
    EXPECT_TRUE(IsZero(&Slot(31), sizeof(QZEEdtIOMFbusDevice)));
    EXPECT_TRUE(ReportsAre({Warning(7712, {"31", "32"}), Error("DEVICE_OVER")}));
}

TEST_P(DeviceBlockVcrTest, BlocksPast34AreReportedEach) {
    tables.Device("FT-1");
    tables.Device("FT-2");
    // Two blocks too many for FT-1 and one for FT-2. Each device gives one warning 7714, followed
    // by a 7715 and an error for each block left out, and all reports of FT-1 come before those of
    // FT-2. The count starts afresh for each device.
    for (int i = 1; i <= 36; ++i) tables.Block(Numbered("A", i).c_str(), "FT-1", (uint16_t)i);
    for (int i = 1; i <= 35; ++i) tables.Block(Numbered("B", i).c_str(), "FT-2", (uint16_t)i);
    ASSERT_EQ(DevelopSlots(), 0u);
    EXPECT_EQ(Slot(0).blockCount, 34);
    EXPECT_EQ(Slot(0).blocks[33].blockNumber, 34);
    EXPECT_EQ(Slot(0).blocks[33].BlockIndex, 34);
    EXPECT_EQ(Slot(1).blockCount, 34);
    EXPECT_TRUE(ReportsAre({
        Warning(7714, {"FT-1", "34", "35"}),
        Warning(7715, {"A35"}), Error("BLOCK_OVER FT-1 A35"),
        Warning(7715, {"A36"}), Error("BLOCK_OVER FT-1 A36"),
        Warning(7714, {"FT-2", "34", "35"}),
        Warning(7715, {"B35"}), Error("BLOCK_OVER FT-2 B35"),
    }));
}

// Slot d takes the blocks and VCRs of device record d's tag, so two records
// with one tag both get all of them.
TEST_P(DeviceBlockVcrTest, DevicesSharingATagShareBlocksAndVcrs) {
    // The tag is the only link between a device and its blocks and VCRs, so neither record uses
    // them up for the other.
    tables.Device("FT-1");
    tables.Device("FT-1");
    tables.Block("FIC100", "FT-1", 1000);
    tables.VcrUsage(3, "FT-1", "ON_DEMAND");
    tables.VcrUsage(3, "FT-1", "ON_DEMAND");
    ASSERT_EQ(DevelopSlots(), 0u);
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(Slot(d).blockCount, 1);
        ASSERT_EQ(Slot(d).vcrCount, 2);  // a repeated number gets two entries
        EXPECT_EQ(Slot(d).vcrs[1].vcrNumber, 3);
        EXPECT_EQ(Slot(d).vcrs[1].vcrKind, QZE_FB_VCR_ON_DEMAND);
    }
}

TEST_P(DeviceBlockVcrTest, VcrsPast36AreReportedOncePerDevice) {
    tables.Device("FT-1");
    tables.Device("FT-2");
    // Four more than fit, yet one warning and one error are expected, unlike blocks, which are
    // reported one by one.
    for (int i = 1; i <= 40; ++i) tables.VcrUsage((uint8_t)i, "FT-1", "FM");
    // Kind 0 counts for nothing, before or after the limit.
    tables.VcrUsage(100, "FT-2", "TREND");
    // Fills FT-2 to exactly 36: odd i gives a publisher, even i an ALERT_ACK, with numbers 101 to
    // 136. Number 100 above takes no entry, so the first one is 101.
    for (int i = 1; i <= 36; ++i)
        tables.VcrUsage((uint8_t)(i + 100), "FT-2", i % 2 ? "RIO.X_PUB" : "ALERT_ACK");
    // FT-2 is full by now, so these two would cause a VCR_OVER if they were counted before their
    // kind is looked at.
    tables.VcrUsage(200, "FT-2", "FREE");
    tables.VcrUsage(201, "FT-2", "fm");
    ASSERT_EQ(DevelopSlots(), 0u);
    ASSERT_EQ(Slot(0).vcrCount, 36);
    EXPECT_EQ(Slot(0).vcrs[35].vcrNumber, 36);
    EXPECT_EQ(Slot(0).vcrs[35].vcrKind, QZE_FB_VCR_FM);
    ASSERT_EQ(Slot(1).vcrCount, 36);
    EXPECT_EQ(Slot(1).vcrs[0].vcrNumber, 101);
    EXPECT_EQ(Slot(1).vcrs[0].vcrKind, QZE_FB_VCR_PUBLISHER);
    EXPECT_EQ(Slot(1).vcrs[1].vcrKind, QZE_FB_VCR_ALERT_ACK);
    EXPECT_TRUE(ReportsAre({Warning(7718, {"FT-1", "36", "37"}), Error("VCR_OVER FT-1")}));
}

TEST(ClassifyVcrUsageTest, KindsOfUsageTexts) {
    // The fixed names must match as a whole, case and trailing blanks included. Other texts need
    // something before a dot, and the part from the first underscore behind the dot must be
    // exactly _SUB or _PUB: in FIC100.OUT_X_PUB that part is _X_PUB, which gives 0.
    const struct {
        const char *usage;
        uint8_t kind;
    } cases[] = {
        {"FM", 1},
        {"ALERT_ACK", 2},
        {"ON_DEMAND", 3},
        {"FIC100.PV_SUB", 4},
        {"FIC100.OUT_PUB", 5},
        {"A_B.C_PUB", 5},       // an underscore before the dot does not count
        {"ALERT_RECIEVE", 0},
        {"TREND", 0},
        {"FREE", 0},
        {"", 0},
        {"fm", 0},
        {"FM ", 0},
        {".OUT_PUB", 0},        // the dot first
        {"FIC100.OUT", 0},      // no underscore behind the dot
        {"FIC_100.OUT", 0},
        {"FIC100.OUT_PUB_X", 0},
        {"FIC100.OUT_PUBX", 0},
        {"FIC100.OUT_X_PUB", 0},  // the first underscore decides
        {"FIC100._pub", 0},
        {"_PUB", 0},            // no dot
        {"A.B.C_SUB", 4},
    };
    // This test has no fixture, so it must reset the journal itself before ReportsAre can count
    // from here.
    QZEEnvReset();
    for (const auto &c : cases) {
        // No expected kind is 99, so a call that leaves the output unwritten cannot pass for kind
        // 0.
        uint8_t kind = 99;
        ASSERT_EQ(ClassifyVcrUsage(c.usage, &kind), 0u) << c.usage;
        EXPECT_EQ(kind, c.kind) << '"' << c.usage << '"';
    }
    EXPECT_EQ(ClassifyVcrUsage(nullptr, nullptr), 0x2000010Au);
    // The single error comes from the null call, which also shows that unknown texts give kind 0
    // without any report.
    EXPECT_TRUE(ReportsAre({Error("INV_ARG")}));
}

// Supplies the values that GetParam returns; the TEST_P bodies above run only through this. The
// names returned below become part of the test names, so they must differ and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lookups, DeviceBlockVcrTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "WithKeys" : "TextByText";
                         });

}  // namespace
