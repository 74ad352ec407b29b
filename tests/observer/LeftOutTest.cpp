// SPDX-License-Identifier: MIT
// What the call left out, as the observer is told it: every record the
// readers or development dropped, with the reports that dropped it and its
// section, and, for an observer that asks, every line no reader took, with
// the keys its section takes.
#include <gtest/gtest.h>
#include <stddef.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "ObserverSupport.h"
#include "ReliabilitySupport.h"

namespace {

// Makes a name that may be null comparable and printable, since a std::string can't be built from
// a null pointer. The "-" equals no key, so a search for it among a section's keys finds nothing.
std::string Str(const char *text) { return text != nullptr ? text : "-"; }

// Built from the list of kinds as a chain of conditionals; a section whose header names no listed
// kind shows as "-".
std::string KindText(int kind) {
#define KIND_NAME(name, number) number == kind ? #name:
    return QZEFB_RECORD_KINDS(KIND_NAME) "-";
#undef KIND_NAME
}

// "CAUSE KIND#row@place in place by REPORT REPORT named BLOCKTAG/PDTAG" of
// each drop; the reports found by their sequence numbers.
std::vector<std::string> DropsOf(const KeepingObserver &keeping) {
    std::vector<std::string> drops;
    // A drop holds only the range of its reports' numbers, so their names are looked up in the
    // reports the same observer kept.
    for (const SeenDrop &d : keeping.drops) {
        std::string text = std::string(QZEFbDropCauseName(d.cause)) + " " + KindText(d.record.kind) +
                           "#" + (d.record.index == QZEFB_NO_ROW ? "-" : std::to_string(d.record.index)) +
                           "@" + PlaceText(d.record.at) + " in " + PlaceText(d.section) + " by";
        // Report numbers start at 1, hence n - 1. A number outside the kept reports prints "?" and
        // fails the comparison instead of reading past the vector. A count of 0 adds no name, as
        // for the host's own interface, which is left out without a report.
        for (unsigned int n = d.firstReport; n < d.firstReport + d.reportCount; ++n)
            text += " " + (n >= 1 && n <= keeping.reports.size() ? keeping.reports[n - 1].name : "?");
        drops.push_back(text + " named " + d.blockTag + "/" + d.pdTag);
    }
    return drops;
}

std::vector<std::string> UnreadOf(const KeepingObserver &keeping) {
    std::vector<std::string> lines;
    for (const SeenUnread &u : keeping.unread) {
        std::string text = std::string(QZEFbUnreadReasonName(u.reason)) + " " + PlaceText(u.at) + " '" +
                           u.text + "'";
        // A line without a key prints no key part at all, so it can be told from a line whose key
        // is empty.
        if (u.hasKey) text += " key '" + u.key + "'";
        text += " in " + KindText(u.sectionKind) + "@" + PlaceText(u.section);
        lines.push_back(text);
    }
    return lines;
}

// Runs the same call first through the plain entry and then observed, and expects both to end
// alike, so each test that uses it also checks that observing changes nothing.
KeepingObserver Observe(const ProjectFolder &folder, const std::vector<WiringRow> &wiring = {}) {
    KeepingObserver keeping;
    const CallSeen entry = RunCall(CALL_ENTRY, folder.path(), wiring, nullptr);
    EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder.path(), wiring, keeping.get())), "");
    // The numbers must run 1, 2, 3 without a gap, because DropsOf takes a report's number as its
    // position in this vector.
    for (size_t i = 0; i < keeping.reports.size(); ++i) EXPECT_EQ(keeping.reports[i].sequence, i + 1);
    return keeping;
}

// Each case replaces one file of the minimal set and must give exactly one drop, with the reports
// that caused it in the order they were made.
TEST(LeftOutTest, ASectionDroppedByTheReaders) {
    // A record refused while it is read has no table row, hence "#-"; an emptied view keeps its
    // row and is named by it. Blkinfo's 70000 is out of range and counts as a missing item. Tags
    // of devices, blocks, terminals and usages are told in upper case, ft-1 as FT-1, but a view's
    // tag as it is written, fic100.
    const struct {
        const char *name;
        const char *file;
        const char *text;
        // The first place is the record's, the second that of the section at fault. They differ
        // only for views: [View 1] is at 1:1 and its bad parameter at 5:1. The column counts the
        // indent, so a header behind two blanks is at column 3.
        const char *drop;
    } cases[] = {
        {"a misspelt key", "Device.hfs", "[Device 1]\nPdTag=ft-1\nNodeAdress=0x14\nDeviceClass=BASIC\n",
         "MISSING_ITEM DEVICE#-@Device.hfs:1:1 in Device.hfs:1:1 by DETAIL READ_FILE named -/FT-1"},
        {"no PdTag line", "Device.hfs", "[Device 1]\nNodeAddress=0x14\nDeviceClass=BASIC\n",
         "MISSING_ITEM DEVICE#-@Device.hfs:1:1 in Device.hfs:1:1 by DETAIL READ_FILE named -/-"},
        {"the host's own interface", "Device.hfs",
         "[Device 1]\nPdTag=HOST\nNodeAddress=1\nDeviceClass=HOSTINTERFACE\n"
         "[Device 2]\nPdTag=FT-1\nNodeAddress=0x14\nDeviceClass=BASIC\n",
         "HOST_INTERFACE DEVICE#-@Device.hfs:1:1 in Device.hfs:1:1 by named -/HOST"},
        {"a number out of range", "Blkinfo.hfs",
         "[Block 1]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockIndex=400\nPdTag=FT-1\n"
         "View1Index=500\nView2Index=501\nView3Index=502\nView4Index=503\n"
         "[Block 2]\nBlockTag=fic100\nBlockType=AI\nBlockIndex=70000\nPdTag=FT-1\n"
         "View1Index=2000\nView2Index=2001\nView3Index=2002\nView4Index=2003\n",
         "MISSING_ITEM BLOCK#-@Blkinfo.hfs:10:1 in Blkinfo.hfs:10:1 by DETAIL READ_FILE named FIC100/FT-1"},
        {"a block type too long, then missing", "Blkinfo.hfs",
         "[Block 1]\nBlockTag=RS-1\nBlockType=RESOURCE_OF_A_NAME_FAR_TOO_LONG_TO_KEEP\nBlockIndex=400\n"
         "PdTag=FT-1\nView1Index=500\nView2Index=501\nView3Index=502\nView4Index=503\n",
         "MISSING_ITEM BLOCK#-@Blkinfo.hfs:1:1 in Blkinfo.hfs:1:1 by INV_TAG DETAIL READ_FILE named RS-1/FT-1"},
        {"a host terminal of no Access", "Terminal.hfs",
         "[Terminal 1]\nBlockTag=fic100\nParameterName=PV\nVcrNumber=1\nPairTerminalNumber=0\nIndex=1\n",
         "MISSING_ITEM HOST_TERMINAL#-@Terminal.hfs:1:1 in Terminal.hfs:1:1 by DETAIL READ_FILE named FIC100/-"},
        {"a VCR usage of no VcrUsage", "Vcrusage.hfs", "[VCR Usage 1]\nPdTag=ft-1\n",
         "MISSING_ITEM VCR_USAGE#-@Vcrusage.hfs:1:1 in Vcrusage.hfs:1:1 by DETAIL READ_FILE named -/FT-1"},
        {"a view parameter's DataSize=0 empties the view's list", "View.hfs",
         "[View 1]\nViewType=VIEW1\nBlockType=AI\nBlockTag=fic100\n"
         "[View 1 Parameter 1]\nParameterName=MODE_BLK\nDataSize=0\n"
         "[View 1 Parameter 2]\nParameterName=SP\nDataSize=5\n",
         "VIEW_PARAMS VIEW#0@View.hfs:1:1 in View.hfs:5:1 by DETAIL READ_FILE named fic100/-"},
        // Told while the file is read: the view's row is placed then.
        {"the list of a later view with an indented header", "View.hfs",
         "[View 1]\nViewType=VIEW1\nBlockType=AI\nBlockTag=fic100\n"
         "  [View 2]\nViewType=VIEW2\nBlockType=AI\nBlockTag=fic100\n"
         "[View 2 Parameter 1]\nParameterName=MODE_BLK\nDataSize=0\n",
         "VIEW_PARAMS VIEW#1@View.hfs:5:3 in View.hfs:9:1 by DETAIL READ_FILE named fic100/-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFolder folder;
        // The complete set has to be written first, for the case's own file to take the place of
        // the one in it.
        folder.WriteMinimalSet();
        folder.Write(c.file, c.text);
        const KeepingObserver keeping = Observe(folder);
        EXPECT_EQ(DropsOf(keeping), std::vector<std::string>{c.drop});
        // The size is checked first because the comparison above does not end the test when it
        // fails.
        if (keeping.drops.size() == 1 && keeping.drops[0].cause == QZEFB_DROP_VIEW_PARAMS) {
            const unsigned int view = keeping.drops[0].record.index;
            // The views in these cases are numbered from 1 without a gap, so row 1 is [View 2]; in
            // both view cases the bad parameter is the view's first.
            EXPECT_EQ(keeping.drops[0].sectionText, "[View " + std::to_string(view + 1) + " Parameter 1]");
            ASSERT_LT(view, keeping.tables.views.size());
            // One bad parameter costs the view its whole list: in the first view case the sound SP
            // behind it is gone too, while the view itself stays in the table.
            EXPECT_EQ(keeping.tables.views[view].row.paramCount, 0u);
        }
    }
}

TEST(LeftOutTest, RecordsPastTheRecordsCapacities) {
    // Two past each capacity, so that every record beyond it is seen to be told, and not just the
    // first.
    std::string device, blkinfo, vcrusage;
    for (int d = 1; d <= 33; ++d)
        device += "[Device " + std::to_string(d) + "]\nPdTag=FT-" + std::to_string(d) +
                  "\nNodeAddress=" + std::to_string(d) + "\nDeviceClass=BASIC\n";
    for (int b = 1; b <= 36; ++b)
        blkinfo += "[Block " + std::to_string(b) + "]\nBlockTag=B-" + std::to_string(b) +
                   "\nBlockType=AI\nBlockIndex=" + std::to_string(b) +
                   "\nPdTag=FT-1\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n";
    // The two devices' usages alternate in the file: usage v of FT-1 is row 2 * (v - 1) and that
    // of FT-2 the row after it. The header numbers from 101 on only keep FT-2's sections apart
    // from FT-1's.
    for (int v = 1; v <= 38; ++v)
        vcrusage += "[VCR Usage " + std::to_string(v) + "]\nPdTag=FT-1\nVcrUsage=" +
                    (v == 38 ? "TREND" : "FM") + "\n[VCR Usage " + std::to_string(100 + v) +
                    "]\nPdTag=FT-2\nVcrUsage=FM\n";
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Device.hfs", device);
    folder.Write("Blkinfo.hfs", blkinfo);
    folder.Write("Vcrusage.hfs", vcrusage);
    const KeepingObserver keeping = Observe(folder);
    // Usage 38 of FT-1 is a TREND, which no VCR slot takes; FT-2's 37th and
    // 38th are left out as FT-1's 37th is.
    const std::vector<std::string> expected = {
        "DEVICE_OVER DEVICE#31@Device.hfs:125:1 in Device.hfs:125:1 by DEVICE_OVER DEVICE_OVER named -/FT-32",
        "DEVICE_OVER DEVICE#32@Device.hfs:129:1 in Device.hfs:129:1 by DEVICE_OVER DEVICE_OVER named -/FT-33",
        "BLOCK_OVER BLOCK#34@Blkinfo.hfs:307:1 in Blkinfo.hfs:307:1 by BLOCK_OVER BLOCK_DROPPED BLOCK_OVER "
        "named B-35/FT-1",
        "BLOCK_OVER BLOCK#35@Blkinfo.hfs:316:1 in Blkinfo.hfs:316:1 by BLOCK_DROPPED BLOCK_OVER named B-36/FT-1",
        "VCR_OVER VCR_USAGE#72@Vcrusage.hfs:217:1 in Vcrusage.hfs:217:1 by VCR_OVER VCR_OVER named -/FT-1",
        "VCR_OVER VCR_USAGE#73@Vcrusage.hfs:220:1 in Vcrusage.hfs:220:1 by VCR_OVER VCR_OVER named -/FT-2",
        "VCR_OVER VCR_USAGE#75@Vcrusage.hfs:226:1 in Vcrusage.hfs:226:1 by VCR_OVER VCR_OVER named -/FT-2",
    };
    EXPECT_EQ(DropsOf(keeping), expected);
}

TEST(LeftOutTest, LinesNoReaderTookWithTheirSection) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Device.hfs",
                 "NodeAddress=1\n"
                 "; a comment, and a blank line\n"
                 "  \n"
                 "[Device 1]\n"
                 "PdTag=FT-1\n"
                 "  NodeAdress = 0x14\n"
                 "NodeAddress=0x14\n"
                 "DeviceClass=BASIC\n"
                 "BlockTag=FIC100\n"
                 "just words\n"
                 "[Devce 2]\n"
                 "PdTag=FT-2\n"
                 "[Type 1]\n"
                 "DS=1\n"
                 " [View 1]\n");
    folder.Write("View.hfs",
                 "[View 1]\nViewType=VIEW1\nBlockType=AI\nDataSize=4\n"
                 "[View 1 Parameter 1]\nParameterName=SP\nDataSize=5\n"
                 "[View 9 Parameter 1]\nParameterName=SP\nDataSize=5\n");
    const KeepingObserver keeping = Observe(folder);
    // The place points at the first character that is not blank, 6:3 for the indented key, while
    // the text keeps its indent and the key is given without blanks. A known header in the wrong
    // file still has its kind, as [View 1] in Device.hfs shows.
    const std::vector<std::string> expected = {
        "BEFORE_HEADER Device.hfs:1:1 'NodeAddress=1' in -@-",
        "KEY Device.hfs:6:3 '  NodeAdress = 0x14' key 'NodeAdress' in DEVICE@Device.hfs:4:1",
        "KEY Device.hfs:9:1 'BlockTag=FIC100' key 'BlockTag' in DEVICE@Device.hfs:4:1",
        "NOT_A_KEY_LINE Device.hfs:10:1 'just words' in DEVICE@Device.hfs:4:1",
        "UNKNOWN_HEADER Device.hfs:11:1 '[Devce 2]' in -@Device.hfs:11:1",
        "UNREAD_SECTION Device.hfs:13:1 '[Type 1]' in -@Device.hfs:13:1",
        "UNREAD_SECTION Device.hfs:15:2 ' [View 1]' in VIEW@Device.hfs:15:2",
        "KEY View.hfs:4:1 'DataSize=4' key 'DataSize' in VIEW@View.hfs:1:1",
        "UNREAD_SECTION View.hfs:8:1 '[View 9 Parameter 1]' in VIEW_PARAM@View.hfs:8:1",
    };
    EXPECT_EQ(UnreadOf(keeping), expected);
    // Stops the test before the second line is indexed if fewer were told.
    ASSERT_GE(keeping.unread.size(), 2u);
    // The section's text is its header line, here that of the section with the misspelt key.
    EXPECT_EQ(keeping.unread[1].sectionText, "[Device 1]");
}

// The clean example leaves out only its host's own interface.
TEST(LeftOutTest, TheExamplesLeaveNoLineUnreadAndTheCleanOneNoRecordOfTheSegment) {
    HostFileSets sets;
    for (const HostFileSetCase &set : sets.cases()) {
        KeepingObserver keeping;
        RunCall(CALL_OBSERVED, set.folder, set.wiring, keeping.get());
        EXPECT_EQ(UnreadOf(keeping), std::vector<std::string>{}) << set.name;
        // The faulty example has records left out by design, so only its unread lines are checked.
        if (set.name == "faulty-segment") continue;
        // An example that drops nothing passes as well; a drop of another cause fails.
        for (const SeenDrop &drop : keeping.drops) EXPECT_EQ(drop.cause, QZEFB_DROP_HOST_INTERFACE) << set.name;
    }
}

TEST(LeftOutTest, EachSectionKindListsTheKeysItTakes) {
    // The order of the keys is checked too, since they are read by position. A pair terminal takes
    // the keys of a Terminal.hfs section, being one itself. The two kinds that stand for no
    // section have no keys.
    const struct {
        int kind;
        std::vector<std::string> keys;
    } cases[] = {
        {QZEFB_RECORD_DEVICE, {"PdTag", "NodeAddress", "DeviceClass"}},
        {QZEFB_RECORD_BLOCK_PARAM, {"ParameterName", "ParameterIndex", "BlockTag"}},
        {QZEFB_RECORD_PAIR_TERMINAL,
         {"BlockTag", "ParameterName", "Access", "VcrNumber", "PairTerminalNumber", "Index"}},
        {QZEFB_RECORD_VIEW, {"ViewType", "BlockType", "BlockTag", "PdTag"}},
        {QZEFB_RECORD_VIEW_PARAM, {"ParameterName", "DataSize"}},
        {QZEFB_RECORD_NONE, {}},
        {QZEFB_RECORD_END_, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> keys;
        // The list has no count: positions are asked for from 0 until a null name, which for a
        // kind without keys comes at once.
        for (unsigned int i = 0; QZEFbSectionKeyName(c.kind, i) != nullptr; ++i)
            keys.push_back(QZEFbSectionKeyName(c.kind, i));
        EXPECT_EQ(keys, c.keys) << c.kind;
    }
    EXPECT_STREQ(QZEFbDropCauseName(QZEFB_DROP_VIEW_PARAMS), "VIEW_PARAMS");
    // The end mark is no cause, and 0 below no reason, so both have a null name.
    EXPECT_EQ(QZEFbDropCauseName(QZEFB_DROP_END_), nullptr);
    EXPECT_STREQ(QZEFbUnreadReasonName(QZEFB_UNREAD_KEY), "KEY");
    EXPECT_EQ(QZEFbUnreadReasonName(0), nullptr);
}

// Each missing item's detail names the key whose line gives it, among the
// keys its section takes; a development detail names none.
TEST(LeftOutTest, EachReadFileDetailNamesItsKeyAndSection) {
    // A sample from each kind of section, followed by two rows that must give no key and no kind:
    // a development detail, and 0, which is no detail.
    const struct {
        unsigned int detail;
        const char *key;
        int kind;
    } cases[] = {
        {QZEFB_D_DEVICE_DEVICETAG, "PdTag", QZEFB_RECORD_DEVICE},
        {QZEFB_D_DEVICE_ADDRESS, "NodeAddress", QZEFB_RECORD_DEVICE},
        {QZEFB_D_BLKINFO_DEVICETAG, "PdTag", QZEFB_RECORD_BLOCK},
        {QZEFB_D_BLKINFO_VIEW4INDEX, "View4Index", QZEFB_RECORD_BLOCK},
        {QZEFB_D_BLKPARAM_PARAMINDEX, "ParameterIndex", QZEFB_RECORD_BLOCK_PARAM},
        {QZEFB_D_TERMINAL_PAIRTERMNO, "PairTerminalNumber", QZEFB_RECORD_HOST_TERMINAL},
        {QZEFB_D_TERMINAL_TERMINDEX, "Index", QZEFB_RECORD_HOST_TERMINAL},
        {QZEFB_D_VCRUSAGE_USAGE, "VcrUsage", QZEFB_RECORD_VCR_USAGE},
        {QZEFB_D_VIEW_BLOCKTYPE, "BlockType", QZEFB_RECORD_VIEW},
        {QZEFB_D_VIEWPARAM_DATASIZE, "DataSize", QZEFB_RECORD_VIEW_PARAM},
        {QZEFB_D_TERM_NO_VCR, nullptr, QZEFB_RECORD_NONE},
        {0, nullptr, QZEFB_RECORD_NONE},
    };
    for (const auto &c : cases) {
        // Str lets a null name be compared; both nulls become "-" and are equal.
        EXPECT_EQ(Str(QZEFbDetailKeyName(c.detail)), Str(c.key)) << std::hex << c.detail;
        EXPECT_EQ(QZEFbDetailSectionKind(c.detail), c.kind) << std::hex << c.detail;
    }
// Makes a row of each detail in the library's list, with true where its error is READ_FILE, so a
// detail added to the list is checked without a change here.
#define DETAIL_ROW_(name, number, error, item) {number, std::string(#error) == "READ_FILE"},
    const struct {
        unsigned int detail;
        bool hostFile;
    } details[] = {QZEFB_DETAILS(DETAIL_ROW_)};
#undef DETAIL_ROW_
    // The check goes both ways: a host file's detail must name a key its section takes, and any
    // other detail must not.
    for (const auto &d : details) {
        std::vector<std::string> keys;
        // The declaration in the condition ends the loop at the first null name; a detail without
        // a section leaves the keys empty.
        for (unsigned int i = 0; const char *key = QZEFbSectionKeyName(QZEFbDetailSectionKind(d.detail), i); ++i)
            keys.push_back(key);
        const bool listed = std::find(keys.begin(), keys.end(), Str(QZEFbDetailKeyName(d.detail))) != keys.end();
        EXPECT_EQ(listed, d.hostFile) << std::hex << d.detail;
    }
}

// A pair terminal's fault is in its own Terminal.hfs section, a missing pair
// in the host terminal's PairTerminalNumber; the wiring's faults name none.
TEST(LeftOutTest, ADevelopmentFaultNamesTheRecordWhoseValueIsAtFault) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Terminal.hfs",
                 "[Terminal 1]\nBlockTag=FIC100\nParameterName=PV\nAccess=PUB\nVcrNumber=6\n"
                 "PairTerminalNumber=9\nIndex=300\n"
                 "[Terminal 2]\nBlockTag=FIC100\nParameterName=OUT\nAccess=PUB\nVcrNumber=6\n"
                 "PairTerminalNumber=3\nIndex=301\n"
                 "[Terminal 3]\nBlockTag=FIC100\nParameterName=BKCAL_OUTX\nAccess=SUB\nVcrNumber=5\n"
                 "PairTerminalNumber=0\nIndex=302\n");
    const KeepingObserver keeping =
        Observe(folder, Wiring({"1,NOSUCH,PV,in", "2,FIC100,OUT,out", "3,FIC100,PV,out"}));
    std::vector<std::string> faults;
    for (const SeenReport &r : keeping.reports) {
        std::string fault = r.name + " t" + std::to_string(r.terminal);
        // The value is a position in the report's own list of records, not a table row;
        // QZEFB_NO_ROW means no record is at fault, as for the wiring's unknown tag.
        if (r.faultRecord != QZEFB_NO_ROW) {
            // The position is checked before it is used to index the list.
            ASSERT_LT(r.faultRecord, r.records.size());
            const QZEFbRecordRef &record = r.records[r.faultRecord];
            // The report's section must be that of the record at fault, even where other records
            // were found on the way.
            EXPECT_EQ(PlaceText(r.section), PlaceText(record.at));
            fault += " " + KindText(record.kind) + "#" + std::to_string(record.index) + "@" + PlaceText(record.at);
        }
        faults.push_back(fault);
    }
    const std::vector<std::string> expected = {
        "TERMINAL_NO_TAG t1",
        "NO_TAG t1",
        "DETAIL t2 PAIR_TERMINAL#2@Terminal.hfs:15:1",
        "NO_PARAM t2 PAIR_TERMINAL#2@Terminal.hfs:15:1",
        "DETAIL t3 HOST_TERMINAL#0@Terminal.hfs:1:1",
        "NO_PAIR_TERMINAL t3 HOST_TERMINAL#0@Terminal.hfs:1:1",
    };
    EXPECT_EQ(faults, expected);
}

// One column of a wired terminal's line: " B1" for block row 1, " B-" where no row was found.
std::string Row(const char *name, unsigned int row) {
    return std::string(" ") + name + (row == QZEFB_NO_ROW ? "-" : std::to_string(row));
}

// Two devices of one tag each fill a slot; with no host terminal at all the
// wired terminals are still taken up, each without one. A view whose list
// was emptied is told for a terminal whose parameter it held before the bad
// section (SP), not for one it may have held behind it (PV).
TEST(LeftOutTest, TheTablesTellEachDevicesSlotAndWhatEachWiredTerminalResolved) {
    // Terminal 2's tag is in no block, so nothing further is looked up and all its columns are
    // "-". Both devices have the tag FT-1, and the terminals resolve to the first, D0. In the
    // second case SP stands before the bad OUT and so gives E0, and its view column turns from V0
    // to "-"; PV stands behind OUT and gives E-.
    const struct {
        const char *name;
        const char *views;   // null: the minimal set's
        std::vector<std::string> wired;
    } cases[] = {
        {"the minimal views", nullptr,
         {"t1 B1 P0 H- V- R- D0 U1 E-", "t2 B- P- H- V- R- D- U- E-", "t3 B1 P2 H- V0 R- D0 U1 E-"}},
        {"a view's list emptied",
         "[View 1]\nViewType=VIEW1\nBlockType=AI\n"
         "[View 1 Parameter 1]\nParameterName=MODE_BLK\nDataSize=4\n"
         "[View 1 Parameter 2]\nParameterName=SP\nDataSize=5\n"
         "[View 1 Parameter 3]\nParameterName=OUT\nDataSize=0\n"
         "[View 1 Parameter 4]\nParameterName=PV\nDataSize=5\n",
         {"t1 B1 P0 H- V- R- D0 U1 E-", "t2 B- P- H- V- R- D- U- E-", "t3 B1 P2 H- V- R- D0 U1 E0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFolder folder;
        folder.WriteMinimalSet();
        folder.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nNodeAddress=0x14\nDeviceClass=BASIC\n"
                                   "[Device 2]\nPdTag=FT-1\nNodeAddress=0x15\nDeviceClass=BASIC\n");
        // The file is there but holds no section, so both the H and the R column stay "-" for each
        // terminal.
        folder.Write("Terminal.hfs", "");
        if (c.views != nullptr) folder.Write("View.hfs", c.views);
        const KeepingObserver keeping =
            Observe(folder, Wiring({"1,FIC100,PV,in", "2,NOSUCH,PV,in", "3,FIC100,SP,out"}));
        // The second device gets a slot of its own, 2, although its tag repeats the first one's.
        EXPECT_EQ(keeping.tables.deviceSlots, (std::vector<unsigned int>{1, 2}));
        // The two lists run in parallel, one entry per wired terminal; the loop below uses one
        // index for both.
        ASSERT_EQ(keeping.tables.emptiedViews.size(), keeping.tables.wired.size());
        std::vector<std::string> wired;
        for (size_t i = 0; i < keeping.tables.wired.size(); ++i) {
            const QZEFbWiredTerminal &w = keeping.tables.wired[i];
            wired.push_back("t" + std::to_string(w.terminal) + Row("B", w.block) + Row("P", w.blockParam) +
                            Row("H", w.hostTerminal) + Row("V", w.view) + Row("R", w.pairTerminal) +
                            Row("D", w.device) + Row("U", w.vcrUsage) +
                            Row("E", keeping.tables.emptiedViews[i]));
        }
        EXPECT_EQ(wired, c.wired);
    }
}

// A caller built before the drops and the unread lines: its observer ends
// in front of them, and they are neither read nor called.
TEST(LeftOutTest, AnObserverOfAnEarlierSizeIsToldWhatItHolds) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    // The misspelt key gives one of everything: the device is dropped for its missing address, the
    // line itself is unread, and two reports tell of it.
    folder.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nNodeAdress=0x14\nDeviceClass=BASIC\n");
    // Each size ends the observer in front of a member: the first before the drops, the second
    // between the drops and the unread lines, and the last holds both.
    const struct {
        size_t size;
        size_t drops, unread;
    } cases[] = {
        {offsetof(QZEFbObserver, dropped), 0, 0},
        {offsetof(QZEFbObserver, unread), 1, 0},
        {sizeof(QZEFbObserver), 1, 1},
    };
    const CallSeen entry = RunCall(CALL_ENTRY, folder.path(), {}, nullptr);
    for (const auto &c : cases) {
        KeepingObserver keeping;
        // The size has to be set before the call, as it tells the library how far the observer may
        // be read; the callbacks behind that point stay filled in but must not be called.
        keeping.edit()->size = c.size;
        EXPECT_EQ(CallDifference(entry, RunCall(CALL_OBSERVED, folder.path(), {}, keeping.get())), "");
        EXPECT_EQ(keeping.drops.size(), c.drops) << c.size;
        EXPECT_EQ(keeping.unread.size(), c.unread) << c.size;
        // The report callback lies within even the smallest size, so the number of reports stays
        // the same.
        EXPECT_EQ(keeping.reports.size(), 2u) << c.size;
    }
}

}  // namespace
