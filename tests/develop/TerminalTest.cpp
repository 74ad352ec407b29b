// SPDX-License-Identifier: MIT
// Terminal development: resolution, classification, the nine kinds with their
// outputs, and what a failing terminal leaves behind.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>

#include "DevelopDef.h"
#include "DevelopTables.h"
#include "Journal.h"
#include "QZEEnvObserve.h"

namespace {

// The outputs of one terminal entry.
struct Outputs {
    // The expected rows below fill this struct by position, so the member order must not change.
    // For example {4, 1, "", 2000, 2, 4, 2, 0, 0, 0} means method 4, view 1, no read-back name, a
    // read of index 2000 with kind 2 at offset 4 over VCR 2, and an all-zero write side.
    int32_t accessMethod;
    int32_t viewType;
    const char *readback;
    uint16_t readIndex, readKind;
    uint8_t readOffset, readVcr;
    uint16_t writeIndex, writeKind;
    // There is no member for the write offset because OutputsAre demands that it is zero.
    uint8_t writeVcr;
};

::testing::AssertionResult OutputsAre(const QZEEdtIOMFbusTerminal &t, const Outputs &want) {
    // The expected name is padded with zeros to the full field and compared with memcmp, so
    // leftover bytes behind a short name also fail the check. The last byte is always zero here; a
    // name that fills the field has to be compared directly, as FullLengthTextsAndReservedBytes
    // does.
    char readback[QZE_FB_PARAM_LEN] = {};
    strncpy(readback, want.readback, sizeof readback - 1);
    // The read-back slot stays empty in this copy: the field in the record may lack a terminating
    // zero, so it is compared and printed from the record itself with a bounded length.
    const Outputs got = {t.accessMethod, t.ViewType, "",
                         t.readAccess.index, t.readAccess.indexKind,
                         t.readAccess.offset, t.readAccess.vcrNumber,
                         t.writeAccess.index, t.writeAccess.indexKind, t.writeAccess.vcrNumber};
    bool same = got.accessMethod == want.accessMethod && got.viewType == want.viewType &&
                memcmp(t.readbackParameter, readback, sizeof readback) == 0 &&
                got.readIndex == want.readIndex && got.readKind == want.readKind &&
                got.readOffset == want.readOffset && got.readVcr == want.readVcr &&
                got.writeIndex == want.writeIndex && got.writeKind == want.writeKind &&
                got.writeVcr == want.writeVcr && t.writeAccess.offset == 0;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "method " << got.accessMethod << " view " << got.viewType << " readback '"
           << std::string(t.readbackParameter, strnlen(t.readbackParameter, 32)) << "' read "
           << got.readIndex << "/" << got.readKind << "/" << (int)got.readOffset << "/"
           << (int)got.readVcr << " write " << got.writeIndex << "/" << got.writeKind << "/"
           << (int)t.writeAccess.offset << "/" << (int)got.writeVcr;
}

const QZEEdtIOMFbusTerminal kZeroTerminal = {};

// Devices, blocks and VCRs first, quietly, so that the journal shows only the
// terminals' reports.
unsigned int DevelopTerminalsAlone(DevelopTables &tables) {
    // These are EXPECT and not ASSERT checks because the function returns a value, and a fatal
    // assertion can only be used in a function returning void.
    EXPECT_EQ(DevelopDevices(&tables.set), 0u);
    EXPECT_EQ(DevelopBlocks(&tables.set), 0u);
    EXPECT_EQ(DevelopVcrs(&tables.set), 0u);
    // The reset must come after the three steps and before the terminals; otherwise reports of the
    // earlier steps, such as those about a block on an unknown device, could mix with the ones
    // under test.
    QZEEnvReset();
    return DevelopTerminals(&tables.set);
}

// Holds fresh tables for each test, since the test framework builds a new fixture object every
// time. The block pointer refers to the segment's FIC100 inside those tables, so it is valid only
// as long as the fixture.
class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZEEnvReset();
        block = &tables.Segment();
    }
    DevelopTables tables;
    HfsBlock *block = nullptr;
};

// The overview's road: terminal 3 wired to fic100/PV as an input.
TEST_F(TerminalTest, SubscribedInputOfTheOverview) {
    // The lower-case tag is deliberate: the block is FIC100, so this also shows that case does not
    // matter when a tag is resolved.
    tables.Wire(3, "fic100", "PV", 1);
    ASSERT_EQ(DevelopDef(&tables.set), 0u);
    EXPECT_TRUE(ReportsAre({}));
    const QZEEdtIOMFbusDevice &device = tables.record->devices[0];
    EXPECT_EQ(tables.record->deviceCount, 1);
    // Seven bytes cover the six characters and the zero behind them, so a longer tag that merely
    // starts with FIC100 would fail.
    EXPECT_EQ(memcmp(device.blocks[0].BlockTag, "FIC100", 7), 0);
    ASSERT_EQ(device.vcrCount, 4);
    // The array is filled by position, not by VCR number: VCR 5 stands in the third of four
    // entries.
    EXPECT_EQ(device.vcrs[2].vcrNumber, 5);
    EXPECT_EQ(device.vcrs[2].vcrKind, QZE_FB_VCR_SUBSCRIBER);
    EXPECT_TRUE(OutputsAre(tables.Terminal(3), {1, 0, "", 1007, 0, 0, 5, 0, 0, 0}));
    // The whole 128-byte entry is compared, inputs and reserved bytes included, so a write to any
    // neighbour of terminal 3 shows up. Terminal numbers start at 1.
    for (int t = 1; t <= 32; ++t) {
        if (t == 3) continue;
        EXPECT_EQ(memcmp(&tables.Terminal(t), &kZeroTerminal, 128), 0) << t;
    }
}

// Every kind, with the segment's VCRs: 2 is on demand, 5 subscribed, 6 published.
TEST(TerminalKindTest, EachKindWritesItsOutputs) {
    const struct {
        const char *name;
        // Runs after the segment is built and before terminal 3 is wired; the second argument is
        // the segment's FIC100. A null entry leaves the segment as it is.
        std::function<void(DevelopTables &, HfsBlock &)> extra;
        const char *tag, *parameter;
        int32_t direction;
        // Without a view, the read index is the parameter's own object index with kind 0. With a
        // view, it is the view's object index with kind 2, and the offset is the summed size of
        // the items in front: SP behind a 4-byte MODEBLK reads at offset 4. View items and
        // parameters match without regard to case, "_" or "-", as mode_blk and S-P show.
        Outputs outputs;
    } cases[] = {
        {"1 subscribed input", nullptr, "FIC100", "PV", 1, {1, 0, "", 1007, 0, 0, 5, 0, 0, 0}},
        {"2 view 1 input",
         [](DevelopTables &t, HfsBlock &) { t.View(1, 0, "", "AI", {{"MODEBLK", 4}, {"SP", 5}}); },
         "FIC100", "SP", 1, {4, 1, "", 2000, 2, 4, 2, 0, 0, 0}},
        {"2 instance index -1",
         [](DevelopTables &t, HfsBlock &b) {
             // The view's object index is the block's start index for that view type plus the
             // instance index, which may be negative: 100 - 1 gives 99.
             b.View3Index = 100;
             t.View(3, -1, "FIC100", "", {{"SP", 5}});
         },
         "FIC100", "SP", 1, {4, 3, "", 99, 2, 0, 2, 0, 0, 0}},
        {"2 view index 0",
         [](DevelopTables &t, HfsBlock &b) {
             // 2 - 2 gives 0, the lowest index accepted; one less is refused in the failure table
             // below.
             b.View1Index = 2;
             t.View(1, -2, "", "AI", {{"SP", 5}});
         },
         "FIC100", "SP", 1, {4, 1, "", 0, 2, 0, 2, 0, 0, 0}},
        {"3 view 2 input",
         [](DevelopTables &t, HfsBlock &) { t.View(2, 2, "", "AI", {{"SP", 5}, {"MODEBLK", 3}}); },
         "fic100", "mode_blk", 1, {6, 2, "", 2003, 2, 5, 2, 0, 0, 0}},
        {"4 read input, PUB host terminal", nullptr, "FIC100", "OUT", 1,
         {4, 0, "", 1008, 0, 0, 2, 0, 0, 0}},
        {"4 read input, host Access sub",
         [](DevelopTables &t, HfsBlock &) { PutText(t.set.terminals[0].Access, "sub"); },
         "FIC100", "PV", 1, {4, 0, "", 1007, 0, 0, 2, 0, 0, 0}},
        {"5 published output with read-back",
         [](DevelopTables &t, HfsBlock &) { t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 1, 302); },
         "FIC100", "SP", 2, {3, 0, "PV", 1007, 0, 0, 5, 302, 0, 6}},
        {"6 published output, views aside",
         [](DevelopTables &t, HfsBlock &) { t.View(1, 0, "", "AI", {{"OUT", 4}}); },
         "FIC100", "OUT", 2, {2, 0, "", 0, 0, 0, 0, 301, 0, 6}},
        {"7 view 3 output",
         [](DevelopTables &t, HfsBlock &) {
             // An output through a view is read back from the view, here index 2002 at offset 4,
             // but written to the parameter's own object index 1009. Both go over the on-demand
             // VCR 2.
             t.View(3, 0, "FIC100", "", {{"MODEBLK", 4}, {"SP", 5}});
         },
         "FIC100", "SP", 2, {5, 3, "SP", 2002, 2, 4, 2, 1009, 0, 2}},
        {"8 view 4 output",
         [](DevelopTables &t, HfsBlock &) { t.View(4, 3, "", "AI", {{"SP", 7}}); },
         "FIC100", "S-P", 2, {7, 4, "SP", 2006, 2, 0, 2, 1009, 0, 2}},
        {"8 view index 65535",
         [](DevelopTables &t, HfsBlock &b) {
             // 65534 + 1 gives 65535, the largest value the 16-bit index can hold; the next one is
             // refused in the failure table below.
             b.View4Index = 65534;
             t.View(4, 1, "", "AI", {{"SP", 7}});
         },
         "FIC100", "SP", 2, {7, 4, "SP", 65535, 2, 0, 2, 1009, 0, 2}},
        {"9 written output, SUB host terminal", nullptr, "FIC100", "PV", 2,
         {5, 0, "PV", 1007, 0, 0, 2, 1007, 0, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new tables, because the extra step changes rows that a following case
        // would otherwise inherit.
        DevelopTables tables;
        HfsBlock &segmentBlock = tables.Segment();
        // A std::function made from nullptr is empty, and calling it would throw.
        if (c.extra) c.extra(tables, segmentBlock);
        tables.Wire(3, c.tag, c.parameter, c.direction);
        QZEEnvReset();
        ASSERT_EQ(DevelopDef(&tables.set), 0u);
        EXPECT_TRUE(ReportsAre({}));
        EXPECT_TRUE(OutputsAre(tables.Terminal(3), c.outputs));
    }
}

TEST(ClassifyTerminalTest, KindByDirectionHostTerminalAndView) {
    HfsTerminal sub = {}, pub = {}, pubPair = {};
    PutText(sub.Access, "SUB");
    PutText(pub.Access, "PUB");
    PutText(pubPair.Access, "PUB");
    pubPair.PairTerminalNumber = 4;
    sub.PairTerminalNumber = 4;  // a pair means nothing to an input
    HfsView views[5] = {};
    // Slot 0 stays unused so that the array position equals the view type: &views[3] is a view of
    // type 3.
    for (int i = 1; i <= 4; ++i) views[i].ViewType = i;
    const struct {
        int32_t direction;
        const HfsTerminal *host;
        const HfsView *view;
        // The rows fix the precedence. For an input, a SUB host terminal wins over a view (kind
        // 1), then views 1 and 3 give kind 2, views 2 and 4 give kind 3, and no view gives kind 4.
        // For an output, a PUB host terminal wins, with kind 5 if it has a pair and 6 if not;
        // otherwise view 3 gives 7, views 2 and 4 give 8, and no view gives 9. A PUB terminal on
        // an input or a SUB terminal on an output is ignored.
        uint8_t kind;
    } cases[] = {
        {1, &sub, &views[2], 1},     {1, &pub, nullptr, 4},   {1, nullptr, &views[1], 2},
        {1, &pub, &views[3], 2},     {1, nullptr, &views[2], 3}, {1, nullptr, &views[4], 3},
        {2, &pub, &views[1], 6},     {2, &pubPair, nullptr, 5}, {2, &sub, nullptr, 9},
        {2, nullptr, &views[3], 7},  {2, &sub, &views[2], 8},  {2, nullptr, &views[4], 8},
    };
    // One reset serves the whole test, so the final check for exactly two INV_ARG reports also
    // proves that the successful classifications reported nothing.
    QZEEnvReset();
    for (const auto &c : cases) {
        // Starts at 0, which is not a kind, so a call that succeeds without writing its result is
        // noticed.
        uint8_t kind = 0;
        ASSERT_EQ(ClassifyTerminal(c.direction, c.host, c.view, &kind), 0u);
        EXPECT_EQ(kind, c.kind) << "direction " << c.direction << " host "
                                << (c.host ? c.host->Access : "none") << " view "
                                << (c.view ? c.view->ViewType : 0);
    }
    uint8_t kind = 0;
    EXPECT_EQ(ClassifyTerminal(0, &sub, nullptr, &kind), 0x2000010Au);
    EXPECT_EQ(ClassifyTerminal(1, &sub, nullptr, nullptr), 0x2000010Au);
    EXPECT_TRUE(ReportsAre({Error("INV_ARG"), Error("INV_ARG")}));
}

// Each handler failure: its reports in order, terminal 3's outputs all zero,
// and terminal 4 still developed.
TEST(TerminalKindTest, HandlerFailureDropsOnlyItsTerminal) {
    // One character more than the 32 bytes of the read-back field.
    const std::string longName(33, 'L');
    const struct {
        const char *name;
        std::function<void(DevelopTables &, HfsBlock &)> extra;
        const char *tag, *parameter;
        int32_t direction;
        // The expected order matters: a detail code comes directly before its error text, and
        // NO_DEVICE comes ahead of the VCR error it leads to.
        std::vector<Report> reports;
    } cases[] = {
        {"VCR missing",
         [](DevelopTables &t, HfsBlock &) { t.set.terminals[0].VcrNumber = 9; },
         "FIC100", "PV", 1, {Detail(0x20246171), Error("NO_VCR FIC100 PV 9")}},
        {"published VCR missing",
         [](DevelopTables &t, HfsBlock &) { t.set.terminals[1].VcrNumber = 8; },
         "FIC100", "OUT", 2, {Detail(0x20246171), Error("NO_VCR FIC100 OUT 8")}},
        {"no on-demand VCR",
         [](DevelopTables &t, HfsBlock &) {
             // FT-2 is a known device, so NO_DEVICE is not expected; only the search for its
             // on-demand VCR fails.
             t.Device("FT-2");
             t.VcrUsage(2, "FT-2", "FM");
             t.Param(t.Block("FIC200", "FT-2", 10), "PV", 1);
         },
         "FIC200", "PV", 1, {Detail(0x20246172), Error("NO_ON_DEMAND_VCR FIC200 PV")}},
        {"device missing, VCR check",
         [](DevelopTables &t, HfsBlock &) {
             // FT-9 is never added as a device. The SUB host terminal makes this a subscribed
             // input, which checks VCR 5; the next case has no host terminal and therefore
             // searches for an on-demand VCR instead, giving a different second error.
             t.Param(t.Block("FIC300", "FT-9", 10), "PV", 1);
             t.HostTerminal(9, "FIC300", "PV", "SUB", 5);
         },
         "FIC300", "PV", 1,
         {Error("NO_DEVICE FT-9"), Detail(0x20246171), Error("NO_VCR FIC300 PV 5")}},
        {"device missing, on-demand VCR",
         [](DevelopTables &t, HfsBlock &) { t.Param(t.Block("FIC300", "FT-9", 10), "PV", 1); },
         "FIC300", "PV", 2,
         {Error("NO_DEVICE FT-9"), Detail(0x20246172), Error("NO_ON_DEMAND_VCR FIC300 PV")}},
        {"object index 65536",
         [](DevelopTables &t, HfsBlock &) { t.Param(t.Block("FIC400", "FT-1", 65530), "PV", 6); },
         "FIC400", "PV", 1, {Detail(0x20246173), Error("INDEX_OVER FIC400 PV")}},
        {"view index -1",
         [](DevelopTables &t, HfsBlock &b) {
             // 1 - 2 gives -1, one below the lowest index accepted.
             b.View1Index = 1;
             t.View(1, -2, "", "AI", {{"SP", 5}});
         },
         "FIC100", "SP", 1, {Detail(0x20246173), Error("INDEX_OVER FIC100 SP")}},
        {"view index 65536",
         [](DevelopTables &t, HfsBlock &b) {
             // 65535 + 1 gives 65536, which no longer fits the 16-bit index and must not wrap to
             // 0.
             b.View2Index = 65535;
             t.View(2, 1, "", "AI", {{"SP", 5}});
         },
         "FIC100", "SP", 2, {Detail(0x20246173), Error("INDEX_OVER FIC100 SP")}},
        {"view offset 256",
         [](DevelopTables &t, HfsBlock &) {
             // SP stands behind 200 + 56 = 256 bytes, one more than the 8-bit offset can express.
             t.View(3, 0, "", "AI", {{"A", 200}, {"B", 56}, {"SP", 1}});
         },
         "FIC100", "SP", 2, {Detail(0x20246174), Error("DATA_SIZE_OVER FIC100 SP 3")}},
        {"pair terminal missing",
         [](DevelopTables &t, HfsBlock &) { t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 9); },
         "FIC100", "SP", 2, {Detail(0x20246175), Error("NO_PAIR_TERMINAL FIC100 SP 9")}},
        {"pair parameter name of 33 characters",
         [&longName](DevelopTables &t, HfsBlock &) {
             // Terminal 3 names terminal 4 as its pair, and the read-back name comes from that
             // pair. The length is refused before the parameter is looked up, so INV_TAG appears
             // and not NO_PARAM.
             t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 4);
             t.HostTerminal(4, "FIC100", longName.c_str(), "SUB", 5);
         },
         "FIC100", "SP", 2, {Detail(0x20246176), Error("INV_TAG FIC100 " + longName)}},
        {"pair parameter of another block",
         [](DevelopTables &t, HfsBlock &) {
             // XX exists in FIC200, but the pair's parameter is looked up in the block of the
             // wired terminal. The error therefore names FIC100 XX.
             t.Param(t.Block("FIC200", "FT-1", 10), "XX", 1);
             t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 4);
             t.HostTerminal(4, "FIC200", "XX", "SUB", 5);
         },
         "FIC100", "SP", 2, {Detail(0x20246177), Error("NO_PARAM FIC100 XX")}},
        {"pair VCR missing",
         [](DevelopTables &t, HfsBlock &) {
             // VCR 9 belongs to the pair, yet the error names SP, the wired parameter, and not the
             // pair's PV.
             t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 4);
             t.HostTerminal(4, "FIC100", "PV", "SUB", 9);
         },
         "FIC100", "SP", 2, {Detail(0x20246171), Error("NO_VCR FIC100 SP 9")}},
        {"pair object index over",
         [](DevelopTables &t, HfsBlock &b) {
             // The segment's block starts at 1000, so 1000 + 64536 gives 65536, one too many.
             // Unlike the VCR error above, this one names the pair's parameter.
             t.Param(b, "BIG", 64536);
             t.HostTerminal(3, "FIC100", "SP", "PUB", 6, 4);
             t.HostTerminal(4, "FIC100", "BIG", "SUB", 5);
         },
         "FIC100", "SP", 2, {Detail(0x20246173), Error("INDEX_OVER FIC100 BIG")}},
        {"host VCR missing behind the pair",
         [](DevelopTables &t, HfsBlock &) { t.HostTerminal(3, "FIC100", "SP", "PUB", 7, 1); },
         "FIC100", "SP", 2, {Detail(0x20246171), Error("NO_VCR FIC100 SP 7")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DevelopTables tables;
        HfsBlock &segmentBlock = tables.Segment();
        if (c.extra) c.extra(tables, segmentBlock);
        tables.Wire(3, c.tag, c.parameter, c.direction);
        // MODE_BLK has neither a host terminal nor a view in these cases, so it stays a plain read
        // over VCR 2 whatever the extra step changed.
        tables.Wire(4, "FIC100", "MODE_BLK", 1);
        // A handler failure is reported in the journal only; the step itself still returns 0.
        EXPECT_EQ(DevelopTerminalsAlone(tables), 0u);
        EXPECT_TRUE(ReportsAre(c.reports));
        EXPECT_TRUE(OutputsZero(tables.Terminal(3)));
        EXPECT_TRUE(OutputsAre(tables.Terminal(4), {4, 0, "", 1005, 0, 0, 2, 0, 0, 0}));
    }
}

// Unresolved terminals are reported with the caller's own texts, before the
// direction is looked at; unwired ones are skipped silently.
TEST_F(TerminalTest, UnresolvedTerminalsAreReportedAndSkipped) {
    // Direction 7 would end development if the tag resolved. Here only the unknown tag is reported
    // and the loop goes on.
    tables.Wire(1, "fic9", "PV", 7);
    tables.Wire(2, "fic100", "p_v_x", 1);
    tables.Wire(3, "fic100", "mode_blk", 1);
    // An empty tag means unwired, so neither the parameter name nor the invalid direction 9 causes
    // a report.
    tables.Wire(5, "", "PV", 9);
    // The same holds when the tag field was never filled, even with a valid direction.
    PutText(tables.Terminal(6).ParameterName, "PV");
    tables.Terminal(6).direction = 1;
    EXPECT_EQ(DevelopTerminalsAlone(tables), 0u);
    EXPECT_TRUE(ReportsAre({
        Warning(7716, {"1", "fic9"}), Error("NO_TAG fic9"),
        Warning(7717, {"2", "fic100", "p_v_x"}), Error("NO_PARAM fic100 p_v_x"),
    }));
    EXPECT_TRUE(OutputsZero(tables.Terminal(1)));
    EXPECT_TRUE(OutputsZero(tables.Terminal(2)));
    EXPECT_TRUE(OutputsAre(tables.Terminal(3), {4, 0, "", 1005, 0, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(OutputsZero(tables.Terminal(5)));
    EXPECT_TRUE(OutputsZero(tables.Terminal(6)));
}

// A resolved terminal with a direction other than 1 or 2 ends development:
// the terminals behind it stay zero, those before it are kept.
TEST(TerminalDirectionTest, OtherDirectionEndsDevelopment) {
    for (int32_t direction : {0, 3, -1}) {
        SCOPED_TRACE(direction);
        DevelopTables tables;
        tables.Segment();
        tables.Wire(2, "FIC100", "PV", 1);
        // FIC100 OUT resolves, so the direction is really examined here.
        tables.Wire(3, "FIC100", "OUT", direction);
        // This wiring is valid and would produce outputs if development went on past terminal 3.
        tables.Wire(4, "FIC100", "OUT", 2);
        QZEEnvReset();
        EXPECT_EQ(DevelopDef(&tables.set), 0x2000010Au);
        EXPECT_TRUE(ReportsAre({Error("INV_ARG")}));
        EXPECT_EQ(tables.Terminal(2).accessMethod, 1);
        EXPECT_TRUE(OutputsZero(tables.Terminal(3)));
        EXPECT_TRUE(OutputsZero(tables.Terminal(4)));
        EXPECT_EQ(tables.record->deviceCount, 1);  // devices, blocks, VCRs complete
        EXPECT_EQ(tables.record->devices[0].vcrCount, 4);
    }
}

// The caller's texts may fill their fields without a terminating zero, and
// the reserved bytes stay as the caller left them.
TEST_F(TerminalTest, FullLengthTextsAndReservedBytes) {
    // The tag has exactly 16 characters and the name below exactly 32, so each fills its field in
    // the terminal entry and leaves no room for a zero.
    const char tag16[] = "ABCDEFGHIJKLMNOP";
    const char name32[] = "P2345678901234567890123456789012";
    tables.Param(tables.Block(tag16, "FT-1", 100), name32, 1);
    // A block tag of 17 characters: the caller's field holds only 16 of them.
    tables.Param(tables.Block("QRSTUVWXYZABCDEFG", "FT-1", 200), "PV", 1);
    // An output with no host terminal and no view is read back by name, which puts the
    // 32-character name into the read-back field as well.
    tables.Wire(1, tag16, name32, 2);
    for (int t = 1; t <= 32; ++t) {
        QZEEdtIOMFbusTerminal &entry = tables.Terminal(t);
        // Four different patterns tell the reserved areas apart, so a copy from one into another
        // is also caught. Unwired terminals get them too, because clearing must spare the bytes
        // there as well.
        memset(entry.reserved1, 0xA5, sizeof entry.reserved1);
        memset(entry.reserved2, 0xA6, sizeof entry.reserved2);
        memset(entry.readAccess.reserved, 0xA7, 2);
        memset(entry.writeAccess.reserved, 0xA8, 2);
    }
    // The field keeps the first 16 characters, and these must not match the 17-character tag as a
    // prefix: the result is NO_TAG with the shortened text.
    tables.Wire(2, "QRSTUVWXYZABCDEFG", "PV", 1);
    EXPECT_EQ(DevelopTerminalsAlone(tables), 0u);
    EXPECT_TRUE(ReportsAre({Warning(7716, {"2", "QRSTUVWXYZABCDEF"}),
                            Error("NO_TAG QRSTUVWXYZABCDEF")}));
    const QZEEdtIOMFbusTerminal &out = tables.Terminal(1);
    EXPECT_EQ(out.accessMethod, 5);
    EXPECT_EQ(memcmp(out.readbackParameter, name32, 32), 0);
    // The block starts at 100 and the parameter is at relative index 1, hence 101.
    EXPECT_EQ(out.readAccess.index, 101);
    for (int t = 1; t <= 32; ++t) {
        const QZEEdtIOMFbusTerminal &entry = tables.Terminal(t);
        for (uint8_t b : entry.reserved1) ASSERT_EQ(b, 0xA5) << t;
        for (uint8_t b : entry.reserved2) ASSERT_EQ(b, 0xA6) << t;
        for (uint8_t b : entry.readAccess.reserved) ASSERT_EQ(b, 0xA7) << t;
        for (uint8_t b : entry.writeAccess.reserved) ASSERT_EQ(b, 0xA8) << t;
    }
}

// INV_ARG from a handler ends development without wiping; a kind outside 1
// to 9 has no handler.
TEST_F(TerminalTest, AssignTerminalAccessArguments) {
    HfsBlockParam *pv = block->firstParam;
    // 0 and 10 are the nearest values on either side of the valid kinds.
    EXPECT_EQ(AssignTerminalAccess(&tables.set, 3, 0, block, pv, nullptr, nullptr), 0x2000010Au);
    EXPECT_EQ(AssignTerminalAccess(&tables.set, 3, 10, block, pv, nullptr, nullptr), 0x2000010Au);
    // A subscribed input takes its VCR from the host terminal, so a null one is an argument error;
    // the view output below needs its view in the same way.
    EXPECT_EQ(AssignTerminalAccess(&tables.set, 3, TERMINAL_KIND_SUBSCRIBED_INPUT, block, pv,
                                   nullptr, nullptr),
              0x2000010Au);
    EXPECT_EQ(AssignTerminalAccess(&tables.set, 3, TERMINAL_KIND_VIEW_OUTPUT_2_4, block, pv,
                                   nullptr, nullptr),
              0x2000010Au);
    // Terminal numbers run from 1 to 32. 33 would address memory behind the last entry, so it has
    // to be refused before anything is written.
    EXPECT_EQ(AssignTerminalAccess(&tables.set, 33, TERMINAL_KIND_READ_INPUT, block, pv, nullptr,
                                   nullptr),
              0x2000010Au);
    EXPECT_TRUE(ReportsAre({Error("INV_ARG"), Error("INV_ARG"), Error("INV_ARG"),
                            Error("INV_ARG"), Error("INV_ARG")}));
    for (int t = 1; t <= 32; ++t) EXPECT_TRUE(OutputsZero(tables.Terminal(t))) << t;
}

// Every development report names the DevelopDef source, whichever file of
// the step raised it.
TEST(DevelopSourceTest, ReportsNameTheDevelopDefSource) {
    DevelopTables tables;
    tables.Segment();
    // Together with the segment's FT-1 this makes 32 devices.
    for (int i = 2; i <= 32; ++i) tables.Device(("FT-" + std::to_string(i)).c_str());
    tables.Param(tables.Block("FIC300", "FT-99", 10), "PV", 1);
    tables.Wire(1, "FIC9", "PV", 1);      // NO_TAG
    tables.Wire(2, "FIC300", "PV", 1);    // NO_DEVICE, NO_ON_DEMAND_VCR
    // This has to be the highest wired terminal: its direction ends development, and terminals
    // behind it would add no reports.
    tables.Wire(3, "FIC100", "PV", 0);    // INV_ARG
    QZEEnvReset();
    EXPECT_EQ(DevelopDef(&tables.set), 0x2000010Au);
    std::vector<std::string> errors = JournalLines("ERR ");
    // Four of the five errors come from the terminals wired above; the other is raised by a step
    // before them. The count is fatal so that the loop below cannot pass on an empty list.
    ASSERT_EQ(errors.size(), 5u) << JournalText();
    for (const std::string &line : errors)
        EXPECT_EQ(line.rfind("ERR 9313 src\\LdFunction\\libQZEFbTrns\\DevelopDef ", 0), 0u)
            << line;
}

}  // namespace
