// SPDX-License-Identifier: MIT
// The table lookups of development: first-match and last-match rules, limits,
// and how a device is found for its VCRs.
#include <gtest/gtest.h>

#include "DevelopDef.h"
#include "DevelopTables.h"
#include "QZEEnvObserve.h"

namespace {

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
    DevelopTables tables;
};

TEST_F(LookupTest, FirstMatchWinsForBlocksParametersAndTerminals) {
    HfsBlock &first = tables.Block("FIC100", "FT-1", 100);
    HfsBlock &second = tables.Block("FIC100", "FT-1", 200);
    HfsBlockParam &pv = tables.Param(first, "PV", 1);
    tables.Param(first, "PV", 2);
    tables.Param(second, "SP", 3);
    HfsTerminal &host = tables.HostTerminal(7, "FIC100", "PV", "SUB", 5);
    tables.HostTerminal(7, "FIC100", "PV", "PUB", 6);

    HfsBlock *block = nullptr;
    ASSERT_EQ(FindBlock(&tables.set, "FIC100", &block), 0u);
    EXPECT_EQ(block, &first);
    HfsBlockParam *param = nullptr;
    ASSERT_EQ(FindBlockParam(block, "PV", &param), 0u);
    EXPECT_EQ(param, &pv);
    // Only the block's own list is searched.
    EXPECT_EQ(FindBlockParam(block, "SP", &param), QZEFB_CODE_NO_TAG);
    EXPECT_EQ(param, nullptr);
    HfsTerminal *terminal = nullptr;
    ASSERT_EQ(FindHostTerminal(&tables.set, "FIC100", "PV", &terminal), 0u);
    EXPECT_EQ(terminal, &host);
    ASSERT_EQ(FindPairTerminal(&tables.set, 7, &terminal), 0u);
    EXPECT_EQ(terminal, &host);

    // Not found: null, and only FindHostTerminal calls that a success.
    EXPECT_EQ(FindBlock(&tables.set, "fic100", &block), QZEFB_CODE_NO_TAG);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(FindHostTerminal(&tables.set, "FIC100", "SP", &terminal), 0u);
    EXPECT_EQ(terminal, nullptr);
    EXPECT_EQ(FindPairTerminal(&tables.set, 8, &terminal), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(terminal, nullptr);
    EXPECT_TRUE(ReportsAre({}));
}

TEST_F(LookupTest, NullArgumentsAreReportedAsInvArg) {
    HfsBlock &block = tables.Block("FIC100", "FT-1", 100);
    HfsBlockParam &param = tables.Param(block, "PV", 1);
    HfsView &view = tables.View(1, 0, "", "AI", {{"PV", 4}});
    HfsBlock *foundBlock;
    HfsBlockParam *foundParam;
    HfsTerminal *foundTerminal;
    HfsView *foundView;
    uint16_t index;
    uint8_t number;
    const unsigned int results[] = {
        FindBlock(&tables.set, nullptr, &foundBlock),
        FindBlockParam(&block, "PV", nullptr),
        FindHostTerminal(nullptr, "FIC100", "PV", &foundTerminal),
        FindPairTerminal(&tables.set, 1, nullptr),
        FindView(&tables.set, "FIC100", nullptr, "PV", &foundView),
        ComputeObjectIndex(&block, nullptr, &index),
        GetBlockViewIndex(&block, 1, nullptr),
        GetViewDataOffset(&view, &param, nullptr),
        FindDeviceNumber(&tables.set, nullptr, &number),
        CheckDeviceVcr(nullptr, "FT-1", 1),
        FindOnDemandVcr(&tables.set, "FT-1", nullptr),
    };
    (void)foundParam;
    std::vector<Report> expected;
    for (unsigned int result : results) {
        EXPECT_EQ(result, 0x2000010Au);
        expected.push_back(Error("INV_ARG"));
    }
    EXPECT_TRUE(ReportsAre(expected));
}

// The lowest view type wins; within it the last record that applies to the
// block (by tag ignoring case, or without a tag by block type) and lists the
// parameter.
TEST_F(LookupTest, FindViewTakesLastQualifyingRecordOfLowestType) {
    HfsView &byType = tables.View(2, 0, "", "AI", {{"PV", 4}});
    HfsView &byTag = tables.View(2, 0, "fic100", "PID", {{"MODEBLK", 2}, {"PV", 4}});
    tables.View(2, 0, "", "AI", {{"SP", 4}});      // does not list PV
    tables.View(2, 0, "", "ai", {{"PV", 4}});      // block type compares exactly
    tables.View(2, 0, "FIC101", "AI", {{"PV", 4}});  // a tag decides, not the type
    tables.View(3, 0, "", "AI", {{"PV", 4}});      // higher type
    tables.View(5, 0, "", "AI", {{"PV", 4}});      // no view type of a terminal
    HfsView &spView = tables.View(4, 0, "FIC100", "", {{"SP", 1}});

    HfsView *view = nullptr;
    ASSERT_EQ(FindView(&tables.set, "FIC100", "AI", "PV", &view), 0u);
    EXPECT_EQ(view, &byTag);
    byTag.ViewType = 3;
    ASSERT_EQ(FindView(&tables.set, "FIC100", "AI", "PV", &view), 0u);
    EXPECT_EQ(view, &byType);
    ASSERT_EQ(FindView(&tables.set, "FIC100", "AI", "SP", &view), 0u);
    EXPECT_EQ(view->ViewType, 2);
    EXPECT_EQ(FindView(&tables.set, "FIC100", "DI", "SP", &view), 0u);
    EXPECT_EQ(view, &spView);
    EXPECT_EQ(FindView(&tables.set, "FIC100", "AI", "OUT", &view), 0u);
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(ReportsAre({}));
}

// DevelopDef's keys change how much a lookup compares, never what it finds:
// texts that share their first 16 characters share a key, case-blind tags
// share one, and a view's tag never stands for a block type.
TEST_F(LookupTest, WithKeysALookupFindsWhatItFindsTextByText) {
    const char *kTagA = "BLOCK-0123456789-A";  // 18 characters, 16 of them shared
    const char *kTagB = "BLOCK-0123456789-B";
    HfsBlock &a = tables.Block(kTagA, "FT-1", 100, "AI");
    HfsBlock &b = tables.Block(kTagB, "FT-1", 200, "FIC100");
    tables.Block("BLOCK-0123456789", "FT-1", 300, "AI");
    tables.HostTerminal(1, kTagA, "PV", "SUB", 5);
    HfsTerminal &hostB = tables.HostTerminal(2, kTagB, "PV", "PUB", 6);
    HfsView &byTagB = tables.View(1, 0, "block-0123456789-b", "", {{"PV", 4}});
    HfsView &byTypeFic = tables.View(1, 0, "", "FIC100", {{"PV", 4}});
    HfsView &tagFic = tables.View(2, 0, "FIC100", "", {{"PV", 4}});
    tables.View(1, 0, kTagA, "AI", {{"SP", 4}});

    struct Query {
        const char *tag, *type, *name;
    };
    const Query queries[] = {
        {kTagA, "AI", "PV"},    {kTagB, "FIC100", "PV"}, {"BLOCK-0123456789", "AI", "PV"},
        {kTagA, "AI", "SP"},    {"FIC100", "AI", "PV"},  {"fic100", "FIC100", "PV"},
        {"", "FIC100", "PV"},   {"BLOCK", "", "PV"},      {kTagB, "AI", "PV"},
    };
    auto lookUp = [&]() {
        std::vector<const void *> found;
        for (const Query &q : queries) {
            HfsBlock *block = nullptr;
            HfsTerminal *terminal = nullptr;
            HfsView *view = nullptr;
            FindBlock(&tables.set, q.tag, &block);
            FindHostTerminal(&tables.set, q.tag, q.name, &terminal);
            FindView(&tables.set, q.tag, q.type, q.name, &view);
            found.insert(found.end(), {block, terminal, view});
        }
        return found;
    };
    const std::vector<const void *> textByText = lookUp();
    HfsLookupKeys keys;
    BuildLookupKeys(&tables.set, &keys);
    const std::vector<const void *> withKeys = lookUp();
    ReleaseLookupKeys(&tables.set, &keys);
    EXPECT_EQ(tables.set.lookupKeys, nullptr);
    EXPECT_EQ(withKeys, textByText);

    // (kTagB, FIC100) finds B, its host terminal and the later of its two
    // type-1 views; the tag FIC100 finds the view of that tag, not the one of
    // that type.
    const std::vector<const void *> second(withKeys.begin() + 3, withKeys.begin() + 6);
    EXPECT_EQ(second, (std::vector<const void *>{&b, &hostB, &byTypeFic}));
    EXPECT_EQ(withKeys[0], &a);
    EXPECT_EQ(withKeys[4 * 3 + 2], &tagFic);
    EXPECT_EQ(withKeys.back(), &byTagB);  // its tag, case-blind
    EXPECT_TRUE(ReportsAre({}));
}

TEST_F(LookupTest, ObjectIndexUpTo65535) {
    HfsBlock &block = tables.Block("FIC100", "FT-1", 65000);
    HfsBlockParam &fits = tables.Param(block, "PV", 535);
    HfsBlockParam &over = tables.Param(block, "SP", 536);
    uint16_t index = 1;
    ASSERT_EQ(ComputeObjectIndex(&block, &fits, &index), 0u);
    EXPECT_EQ(index, 65535);
    index = 1;
    EXPECT_EQ(ComputeObjectIndex(&block, &over, &index), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(ReportsAre({}));
}

TEST_F(LookupTest, ViewOffsetIsSizeOfParametersBeforeUpTo255) {
    HfsBlock &block = tables.Block("FIC100", "FT-1", 100);
    HfsBlockParam &pv = tables.Param(block, "PV", 1);
    HfsBlockParam &sp = tables.Param(block, "SP", 2);
    HfsBlockParam &out = tables.Param(block, "OUT", 3);
    HfsView &fits = tables.View(1, 0, "", "AI", {{"A", 200}, {"B", 55}, {"PV", 4}, {"C", 9}});
    HfsView &over = tables.View(1, 0, "", "AI", {{"A", 200}, {"B", 56}, {"SP", 4}});
    HfsView &empty = tables.View(1, 0, "", "AI", {});
    uint8_t offset = 1;
    ASSERT_EQ(GetViewDataOffset(&fits, &pv, &offset), 0u);
    EXPECT_EQ(offset, 255);
    EXPECT_EQ(GetViewDataOffset(&fits, &out, &offset), QZEFB_CODE_NOT_FOUND);  // all, 268
    offset = 1;
    EXPECT_EQ(GetViewDataOffset(&over, &sp, &offset), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(offset, 1);
    ASSERT_EQ(GetViewDataOffset(&empty, &out, &offset), 0u);
    EXPECT_EQ(offset, 0);
    HfsView &small = tables.View(1, 0, "", "AI", {{"A", 3}, {"B", 4}});
    ASSERT_EQ(GetViewDataOffset(&small, &out, &offset), 0u);  // not listed: all sizes
    EXPECT_EQ(offset, 7);
    EXPECT_TRUE(ReportsAre({}));
}

TEST_F(LookupTest, BlockViewIndexByViewType) {
    HfsBlock &block = tables.Block("FIC100", "FT-1", 100);
    block.View1Index = 11;
    block.View2Index = 12;
    block.View3Index = 13;
    block.View4Index = 14;
    for (uint32_t type = 1; type <= 4; ++type) {
        uint16_t index = 0;
        ASSERT_EQ(GetBlockViewIndex(&block, type, &index), 0u);
        EXPECT_EQ(index, 10 + type);
    }
    uint16_t index = 0;
    EXPECT_EQ(GetBlockViewIndex(&block, 0, &index), 0x2000010Au);
    EXPECT_EQ(GetBlockViewIndex(&block, 5, &index), 0x2000010Au);
    EXPECT_TRUE(ReportsAre({Error("INV_ARG"), Error("INV_ARG")}));
}

// A device is checked against its own slot; a tag that no device record has
// is NO_DEVICE, a device without a slot is simply not found.
TEST_F(LookupTest, DeviceVcrsOfTheBlocksDevice) {
    for (int i = 0; i < 32; ++i) tables.Device(("FT-" + std::to_string(i + 1)).c_str());
    tables.VcrUsage(4, "FT-2", "FM");
    tables.VcrUsage(2, "FT-2", "ON_DEMAND");
    tables.VcrUsage(3, "FT-2", "ON_DEMAND");
    tables.VcrUsage(2, "FT-32", "ON_DEMAND");
    ASSERT_EQ(DevelopDevices(&tables.set), 0u);
    ASSERT_EQ(DevelopVcrs(&tables.set), 0u);
    QZEEnvReset();

    uint8_t number = 0;
    EXPECT_EQ(FindDeviceNumber(&tables.set, "FT-2", &number), 0u);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "FT-2", 4), 0u);
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "FT-1", 4), QZEFB_CODE_NOT_FOUND);
    ASSERT_EQ(FindOnDemandVcr(&tables.set, "FT-2", &number), 0u);
    EXPECT_EQ(number, 2);  // the first on-demand VCR
    number = 9;
    EXPECT_EQ(FindOnDemandVcr(&tables.set, "FT-1", &number), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(number, 9);
    // FT-32 is in the device table but has no slot.
    EXPECT_EQ(FindDeviceNumber(&tables.set, "FT-32", &number), 0u);
    EXPECT_EQ(number, 32);
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "FT-32", 2), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(FindOnDemandVcr(&tables.set, "FT-32", &number), QZEFB_CODE_NOT_FOUND);
    EXPECT_TRUE(ReportsAre({}));

    EXPECT_EQ(FindDeviceNumber(&tables.set, "FT-99", &number), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "FT-99", 2), QZEFB_CODE_NOT_FOUND);
    EXPECT_EQ(FindOnDemandVcr(&tables.set, "ft-2", &number), QZEFB_CODE_NOT_FOUND);
    EXPECT_TRUE(ReportsAre({Error("NO_DEVICE FT-99"), Error("NO_DEVICE ft-2")}));
}

// Past 255 device records the 8-bit deviceNumber wraps: record 256 carries 0
// and record 257 carries 1, the number of slot 0's device. Both are devices
// without a slot, neither missing nor slot 0's device.
TEST_F(LookupTest, DevicesPast255AreFoundWithoutSlot) {
    for (int i = 0; i < 257; ++i) tables.Device(("D" + std::to_string(i + 1)).c_str());
    ASSERT_EQ(tables.set.devices[255].deviceNumber, 0);
    ASSERT_EQ(tables.set.devices[256].deviceNumber, 1);
    tables.VcrUsage(2, "D1", "ON_DEMAND");
    ASSERT_EQ(DevelopDevices(&tables.set), 0u);
    ASSERT_EQ(DevelopVcrs(&tables.set), 0u);
    QZEEnvReset();

    uint8_t number = 0;
    for (const char *tag : {"D256", "D257"}) {
        EXPECT_EQ(CheckDeviceVcr(&tables.set, tag, 2), QZEFB_CODE_NOT_FOUND) << tag;
        EXPECT_EQ(FindOnDemandVcr(&tables.set, tag, &number), QZEFB_CODE_NOT_FOUND) << tag;
    }
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "D1", 2), 0u);
    EXPECT_TRUE(ReportsAre({}));
    EXPECT_EQ(CheckDeviceVcr(&tables.set, "D258", 2), QZEFB_CODE_NOT_FOUND);
    EXPECT_TRUE(ReportsAre({Error("NO_DEVICE D258")}));
}

}  // namespace
