// SPDX-License-Identifier: MIT
// View.hfs: the views, their type text, their parameter lists read view by
// view, and a View file that may be missing.
#include <string>

#include "Journal.h"
#include "ReaderFixture.h"

namespace {

using ViewReaderTest = ReaderTest;

// The lines given replace both default lines, so a caller that leaves one out makes a view lacking
// that item.
std::string View(int number, const std::string &lines = "ViewType=VIEW1\nBlockType=AI\n") {
    return "[View " + std::to_string(number) + "]\n" + lines;
}

// An empty name or a size of 0 leaves the whole line out, which is how the tests make a parameter
// section with a missing item.
std::string ViewParam(int view, int param, const std::string &name, int dataSize) {
    std::string text = "[View " + std::to_string(view) + " Parameter " + std::to_string(param) + "]\n";
    if (!name.empty()) text += "ParameterName=" + name + "\n";
    if (dataSize > 0) text += "DataSize=" + std::to_string(dataSize) + "\n";
    return text;
}

// A view's list as "NAME:size" texts.
std::vector<std::string> Params(const HfsView &view) {
    std::vector<std::string> params;
    // Only paramCount entries are read, so a view with no list, its pointer null and its count 0,
    // gives an empty result.
    for (unsigned int i = 0; i < view.paramCount; ++i)
        params.push_back(std::string(view.params[i].ParameterName) + ":" +
                         std::to_string(view.params[i].DataSize));
    return params;
}

TEST_F(ViewReaderTest, ViewsWithTheirParameterListsWhereverTheyStand) {
    // The section for view 9 has neither name nor size, yet nothing is reported for it: a
    // parameter section is only checked when a stored view has its number.
    project.Write("View.hfs",
                  ViewParam(2, 1, "MODE_BLK", 4) +                 // in front of its view
                  View(1, "ViewType=VIEW3_2\nBlockType=AI\nBlockTag=fic100\nPdTag=ft-1\n") +
                  ViewParam(1, 1, "ST_REV", 2) + ViewParam(9, 1, "", 0) +  // no view 9
                  ViewParam(1, 2, "PV", 5) + View(2) + ViewParam(2, 2, "SP", 255) +
                  View(3));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, 3u);
    const HfsView &first = set.views[0];
    EXPECT_EQ(first.sectionNumber, 1);
    EXPECT_EQ(first.ViewType, 3);
    // The index is one less than the number after the underscore, so VIEW3_2 gives type 3 and
    // index 1.
    EXPECT_EQ(first.viewTypeIndex, 1);
    EXPECT_STREQ(first.BlockType, "AI");
    EXPECT_STREQ(first.BlockTag, "fic100");  // as written
    EXPECT_STREQ(first.PdTag, "ft-1");
    // Parameter names lose their underscores, and the list keeps the order of the file even with
    // other sections in between.
    EXPECT_EQ(Params(first), (std::vector<std::string>{"STREV:2", "PV:5"}));
    EXPECT_EQ(Params(set.views[1]), (std::vector<std::string>{"MODEBLK:4", "SP:255"}));
    EXPECT_STREQ(set.views[1].BlockTag, "");
    EXPECT_STREQ(set.views[1].PdTag, "");
    EXPECT_EQ(set.views[2].paramCount, 0u);  // no parameter section: no list
    EXPECT_EQ(set.views[2].params, nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(ViewReaderTest, ViewTypeText) {
    // The text is cut to 9 characters first. The cases fit these rules: without an underscore the
    // last character is the type digit, with one the fifth character is, and anything but a digit
    // gives 0. So VIEW12345 has type 5 and VIE_2 has type 2. The index is the number after the
    // last underscore less 1, which makes it -1 when nothing follows, and it is 0 without an
    // underscore.
    const struct {
        const char *text;
        int32_t type;
        int16_t index;
    } cases[] = {
        {"VIEW1", 1, 0},        {"VIEW2", 2, 0},        {"VIEW3_1", 3, 0},    {"VIEW4_2", 4, 1},
        {"VIEW4_", 4, -1},      {"VIEW2_10", 2, 9},     {"VIEWX", 0, 0},      {"4", 4, 0},
        {"VIEW1234567", 5, 0},  // cut to VIEW12345
        {"VIEW3_12345", 3, 122},  // cut to VIEW3_123
        {"VIEW_2_3", 0, 2},     {"V_1", 0, 0},          {"VIE_2", 2, 1},      {"_", 0, -1},
    };
    std::string text;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        text += View((int)i, std::string("ViewType=") + cases[i].text + "\nBlockType=AI\n");
    project.Write("View.hfs", text);
    ASSERT_EQ(ReadViewFile(&set), 0u);
    // The count is asserted first because the loop below uses the table's own count to index the
    // cases.
    ASSERT_EQ(set.viewCount, sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < set.viewCount; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(set.views[i].ViewType, cases[i].type);
        EXPECT_EQ(set.views[i].viewTypeIndex, cases[i].index);
    }
}

TEST_F(ViewReaderTest, ViewsLackingItemsAreDroppedAndLongTextsCut) {
    const std::string text40(40, 'b');
    // View 1 has no ViewType line; view 2 has an empty one, which counts as missing, and no
    // BlockType either. The parameter section belongs to view 1, which is dropped, so it goes
    // unused.
    project.Write("View.hfs", View(1, "BlockType=AI\n") + View(2, "ViewType=\n") +
                                  View(3, "ViewType=VIEW1\nBlockType=" + text40 + "\nBlockTag=" +
                                              text40 + "\nPdTag=" + text40 + "\n") +
                                  ViewParam(1, 1, "PV", 1));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, 1u);
    EXPECT_EQ(set.views[0].BlockType, text40.substr(0, 32));  // no report
    EXPECT_EQ(set.views[0].BlockTag, text40.substr(0, 32));
    EXPECT_EQ(set.views[0].PdTag, text40.substr(0, 32));
    // View 2 gives two reports, since the check does not stop at its first missing item.
    EXPECT_EQ(Reports(), Then(Then(Missing("View", "ViewType", 0x20246161),
                                   Missing("View", "ViewType", 0x20246161)),
                              Missing("View", "BlockType", 0x20246162)));
}

TEST_F(ViewReaderTest, OneBadParameterSectionGivesUpTheViewsList) {
    // View 1 fails on its second parameter, which has no size, and view 2 on its first, whose 300
    // is above the limit of 255. The good PV of view 1 is given up with the rest, while view 3
    // keeps its list.
    project.Write("View.hfs", View(1) + ViewParam(1, 1, "PV", 1) + ViewParam(1, 2, "SP", 0) +
                                  ViewParam(1, 3, "", 0) +  // never read
                                  View(2) + ViewParam(2, 1, "OUT", 300) + ViewParam(2, 2, "PV", 2) +
                                  View(3) + ViewParam(3, 1, "XD", 7));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, 3u);
    EXPECT_EQ(set.views[0].paramCount, 0u);
    EXPECT_NE(set.views[0].params, nullptr);  // stays allocated, for Finish
    EXPECT_EQ(set.views[1].paramCount, 0u);
    EXPECT_EQ(Params(set.views[2]), std::vector<std::string>{"XD:7"});
    // One report for each failing view shows that reading stopped there: the third section of view
    // 1 lacks both items and would have added more.
    EXPECT_EQ(Reports(), Then(Missing("View", "DataSize", 0x20246164),
                              Missing("View", "DataSize", 0x20246164)));
}

TEST_F(ViewReaderTest, ViewsSharingASectionNumberEachGetTheirOwnList) {
    // Both parameter sections match both views, wherever they stand, so each view gets the full
    // list of two.
    project.Write("View.hfs", View(4) + ViewParam(4, 1, "PV", 4) +
                                  View(4, "ViewType=VIEW2\nBlockType=PID\n") +
                                  ViewParam(4, 2, "SP", 5));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, 2u);
    // The lists must be separate blocks, or releasing both views would free one block twice.
    EXPECT_NE(set.views[0].params, set.views[1].params);
    EXPECT_EQ(Params(set.views[0]), (std::vector<std::string>{"PV:4", "SP:5"}));
    EXPECT_EQ(Params(set.views[1]), Params(set.views[0]));
    // The view table and the two lists make three blocks.
    EXPECT_EQ(QZEEnvLiveBlocks(), 3u);
}

TEST_F(ViewReaderTest, FileWithoutViewsReadsNoParameters) {
    // Both sections lack items and would be reported if they were read. With no view header the
    // table is not allocated either.
    project.Write("View.hfs", ViewParam(1, 1, "", 0) + "[View 1 Parameter 2]\n");
    ASSERT_EQ(ReadViewFile(&set), 0u);
    EXPECT_EQ(set.viewCount, 0u);
    EXPECT_EQ(set.views, nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(ViewReaderTest, MissingViewFileIsWarnedAboutAndPassed) {
    // No View file was written. The reader still returns 0, so a caller can go on without views.
    ASSERT_EQ(ReadViewFile(&set), 0u);
    EXPECT_EQ(set.viewCount, 0u);
    EXPECT_EQ(set.views, nullptr);
    // The file map's own error, logged by the reader, then 7710 and OPEN_FILE.
    std::vector<std::string> reports = Reports();
    // The size is asserted before the entries are indexed; a shorter list would be read past its
    // end.
    ASSERT_EQ(reports.size(), 4u) << JournalText();
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(reports[0].rfind("ERR ", 0), 0u);
    EXPECT_NE(reports[0].find("View.hfs"), std::string::npos);
    EXPECT_EQ(reports[1], "LOG src\\LdFunction\\libQZEFbTrns\\GetHostFileSet");
    EXPECT_EQ(reports[2], Wrn("7710 View file cannot be opened; the blocks have no views"));
    EXPECT_EQ(reports[3], Err("OPEN_FILE View"));
}

TEST_F(ViewReaderTest, ParameterStepAloneChecksItsArgumentAndTheFile) {
    // A null set is refused with a single report, before there is any mention of the file.
    EXPECT_EQ(ReadViewParamFile(nullptr), 0x2000010Au);
    EXPECT_EQ(Reports(), std::vector<std::string>{Err("INV_ARG")});
    // The INV_ARG report is cleared here; otherwise it would be counted among the four below.
    QZEEnvReset();
    // Called without ReadViewFile before it, this step meets the missing file itself, gives the
    // same warning and error, and also returns 0.
    EXPECT_EQ(ReadViewParamFile(&set), 0u);  // no View file
    std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 4u) << JournalText();
    EXPECT_EQ(reports[2], Wrn("7710 View file cannot be opened; the blocks have no views"));
    EXPECT_EQ(reports[3], Err("OPEN_FILE View"));
}

}  // namespace
