// SPDX-License-Identifier: MIT
// Blkinfo.hfs and Blkparam.hfs: the block table, and the parameter lists that
// the parameter reader links into it.
#include <string>

#include "ReaderFixture.h"

namespace {

using BlkinfoReaderTest = ReaderTest;

// A complete block section but for the lines dropped, and with extra lines.
std::string Block(const std::string &tag, const std::string &extra = "",
                  const std::string &drop = "") {
    // These seven items and BlockTag make a section the reader accepts; a test that needs a broken
    // section names the keys to leave out.
    const char *lines[] = {"BlockType=AI", "BlockIndex=1000", "PdTag=FT-1", "View1Index=1",
                           "View2Index=2", "View3Index=3",    "View4Index=4"};
    std::string text = "[Block 1]\nBlockTag=" + tag + "\n";
    // The text before the equals sign is looked for inside drop, so one string can name several
    // keys: with "View3Index View4Index" those two lines go and the other five stay.
    for (const char *line : lines)
        if (drop.find(std::string(line, strchr(line, '=') - line)) == std::string::npos)
            text += std::string(line) + "\n";
    // The extra lines come last, so an item that is not dropped as well stands twice in the
    // section, the extra one second.
    return text + extra;
}

// Numbers take a C style prefix: 0xFFFF gives 65535, 0x10 gives 16 and 010 is octal, so 8.
// BlockTag and PdTag are stored in upper case, while BlockType keeps its case.
TEST_F(BlkinfoReaderTest, ReadsTheFieldsOfABlock) {
    project.Write("Blkinfo.hfs", "[Block 7]\nBlockTag=fic100\nBlockType=Ai_Block\n"
                                 "BlockIndex=0xFFFF\nPdTag=ft-1-with-a-tag-of-30-chars\n"
                                 "View1Index=1\nView2Index=0x10\nView3Index=010\nView4Index=65535\n");
    ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
    ASSERT_EQ(set.blockCount, 1u);
    const HfsBlock &block = set.blocks[0];
    EXPECT_STREQ(block.BlockTag, "FIC100");
    EXPECT_STREQ(block.BlockType, "Ai_Block");
    EXPECT_EQ(block.BlockIndex, 65535);
    EXPECT_STREQ(block.PdTag, "FT-1-WITH-A-TAG-OF-30-CHARS");
    EXPECT_EQ(block.View1Index, 1);
    EXPECT_EQ(block.View2Index, 16);
    EXPECT_EQ(block.View3Index, 8);
    EXPECT_EQ(block.View4Index, 65535);
    // Reading Blkinfo.hfs alone leaves the parameter list empty; ReadBlkparamFile fills it
    // afterwards.
    EXPECT_EQ(block.firstParam, nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

// An index is taken from 1 to 65535. One outside that range counts as not given, so 65536 and 0
// bring the same report as a dropped line, and the section is lost.
TEST_F(BlkinfoReaderTest, MissingItemsInOrderAndOutOfRangeIndices) {
    project.Write("Blkinfo.hfs", Block("A", "", "View3Index View4Index") +
                                     Block("B", "BlockIndex=65536\n", "BlockIndex") +
                                     Block("C", "View1Index=0\n", "View1Index") +
                                     "[Block 4]\nBlockIndex=1\n");
    ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
    EXPECT_EQ(set.blockCount, 0u);
    // Reports come section by section in file order: two items for A, one each for B and C, then
    // those of the fourth section.
    std::vector<std::string> expected = Then(Missing("Blkinfo", "View3Index", 0x20246127),
                                             Missing("Blkinfo", "View4Index", 0x20246128));
    expected = Then(expected, Missing("Blkinfo", "BlockIndex", 0x20246123));
    expected = Then(expected, Missing("Blkinfo", "View1Index", 0x20246125));
    // The place in this array is the offset of the detail number: View1Index at 4 gives
    // 0x20246125. The null entry keeps the place of BlockIndex, the one item the fourth section
    // has. A missing PdTag is reported under the name DeviceTag.
    const char *items[] = {"BlockTag", "BlockType", nullptr, "DeviceTag", "View1Index",
                           "View2Index", "View3Index", "View4Index"};
    for (unsigned int i = 0; i < 8; ++i)
        if (items[i] != nullptr) expected = Then(expected, Missing("Blkinfo", items[i], 0x20246121 + i));
    EXPECT_EQ(Reports(), expected);
}

// A BlockType of 32 characters is the longest taken. From 33 on the line is refused as a whole and
// not shortened, and the error shows the first 33 characters.
TEST_F(BlkinfoReaderTest, BlockTypeOf33OrMoreIsRejectedWithoutAWarning) {
    const std::string type32(32, 't');
    const std::string type40 = std::string(33, 'u') + "vwxyzAB";
    project.Write("Blkinfo.hfs", Block("A", "BlockType=" + type32 + "\n", "BlockType") +
                                     Block("B", "BlockType=" + type40 + "\n", "BlockType") +
                                     // A rejected line leaves the earlier value.
                                     Block("C", "BlockType=" + type40 + "\n"));
    ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
    // A and C are accepted. B is dropped, because its only BlockType line was refused and the item
    // is then missing.
    ASSERT_EQ(set.blockCount, 2u);
    EXPECT_EQ(set.blocks[0].BlockType, type32);
    EXPECT_STREQ(set.blocks[1].BlockTag, "C");
    EXPECT_STREQ(set.blocks[1].BlockType, "AI");
    const std::string cut = type40.substr(0, 33);
    // The first pair belongs to B, the refused line and then the missing item. C adds only the
    // refused line, since its earlier BlockType=AI still stands.
    EXPECT_EQ(Reports(), Then(Then({Err("INV_TAG Blkinfo " + cut)},
                                   Missing("Blkinfo", "BlockType", 0x20246122)),
                              {Err("INV_TAG Blkinfo " + cut)}));
}

// The first tag has exactly 16 characters and passes without a report, the second has 17. Unlike a
// BlockType that is too long, it is stored in full and its section is kept. The reports show the
// tag as written, before it is put in upper case.
TEST_F(BlkinfoReaderTest, BlockTagOfMoreThan16IsReportedAndKept) {
    project.Write("Blkinfo.hfs", Block("fic100-seventeen") + Block("fic100-17-chars-x"));
    ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
    ASSERT_EQ(set.blockCount, 2u);
    EXPECT_STREQ(set.blocks[0].BlockTag, "FIC100-SEVENTEEN");
    EXPECT_STREQ(set.blocks[1].BlockTag, "FIC100-17-CHARS-X");
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             Wrn("7713 BlockTag longer than 16 characters: fic100-17-chars-x"),
                             Err("INV_TAG Blkinfo fic100-17-chars-x")}));
}

using BlkparamReaderTest = ReaderTest;

// An empty tag, an empty name or an index of 0 leaves the line out altogether, so such a call
// makes a section with a missing item and not one with an empty or zero value.
std::string Param(const std::string &blockTag, const std::string &name, int index) {
    std::string text = "[Parameter 1]\n";
    if (!blockTag.empty()) text += "BlockTag=" + blockTag + "\n";
    if (!name.empty()) text += "ParameterName=" + name + "\n";
    if (index > 0) text += "ParameterIndex=" + std::to_string(index) + "\n";
    return text;
}

// The parameter indices of a block's list, in list order.
std::vector<int> List(const HfsBlockParam *param) {
    std::vector<int> indices;
    // The limit of 100 entries ends the walk if wrong links form a ring, so the test fails on the
    // comparison instead of hanging.
    for (; param != nullptr && indices.size() < 100; param = param->nextParam)
        indices.push_back(param->ParameterIndex);
    return indices;
}

class BlkparamLinkTest : public BlkparamReaderTest {
protected:
    // The blocks have to be in the set before ReadBlkparamFile runs, as it links parameters to
    // blocks already read. The base SetUp comes first, so its reset does not wipe anything done
    // here.
    void SetUp() override {
        BlkparamReaderTest::SetUp();
        project.Write("Blkinfo.hfs", Block("FIC100") + Block("TIC200") + Block("LIC300"));
        ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
        ASSERT_EQ(set.blockCount, 3u);
    }
    // The argument is the place in Blkinfo.hfs: 0 is FIC100, 1 is TIC200 and 2 is LIC300.
    const HfsBlockParam *FirstOf(unsigned int block) const { return set.blocks[block].firstParam; }
};

// A parameter goes to the end of its block's list even when other blocks' parameters lie between,
// and fic100 finds FIC100. Names lose their underscores, slashes and hyphens and go to upper case,
// so OUT_SCALE/1-a becomes OUTSCALE1A.
TEST_F(BlkparamLinkTest, ListsKeepFileOrderAcrossInterleavedBlocks) {
    project.Write("Blkparam.hfs", Param("FIC100", "OUT_SCALE/1-a", 1) + Param("fic100", "PV", 2) +
                                      Param("TIC200", "SP", 3) + Param("FIC100", "MODE_BLK", 4) +
                                      Param("TIC200", "OUT", 5) + Param("FIC100", "XD", 6));
    ASSERT_EQ(ReadBlkparamFile(&set), 0u);
    ASSERT_EQ(set.blockParamCount, 6u);
    EXPECT_STREQ(set.blockParams[0].ParameterName, "OUTSCALE1A");
    EXPECT_STREQ(set.blockParams[3].ParameterName, "MODEBLK");
    EXPECT_EQ(FirstOf(0), &set.blockParams[0]);
    EXPECT_EQ(List(FirstOf(0)), (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(List(FirstOf(1)), (std::vector<int>{3, 5}));
    EXPECT_EQ(FirstOf(2), nullptr);  // a block without parameters
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

// Five of the eight sections are kept: A, B, C, E and the one named by hyphens only. A dropped
// section takes no place in the table, so E stands directly behind C there.
TEST_F(BlkparamLinkTest, UnknownBlocksAndDroppedSections) {
    project.Write("Blkparam.hfs",
                  Param("NOBLOCK", "A", 1) + Param("NOBLOCK", "B", 2) +  // chained, in no list
                      Param("FIC100", "C", 3) +
                      Param("TIC200", "D", 0) +                          // dropped
                      Param("FIC100", "E", 4) +                          // follows C directly
                      Param("", "F", 9) + Param("TIC200", "", 9) + Param("TIC200", "---", 5));
    ASSERT_EQ(ReadBlkparamFile(&set), 0u);
    ASSERT_EQ(set.blockParamCount, 5u);
    // Neighbours with the same tag are chained even though no block has that tag. An unknown block
    // brings no report, and its parameters stay in the table.
    EXPECT_EQ(set.blockParams[0].nextParam, &set.blockParams[1]);
    EXPECT_EQ(set.blockParams[1].nextParam, nullptr);
    EXPECT_EQ(List(FirstOf(0)), (std::vector<int>{3, 4}));
    // A name of separators only is given, and empty once they are gone.
    EXPECT_EQ(List(FirstOf(1)), (std::vector<int>{5}));
    EXPECT_STREQ(set.blockParams[4].ParameterName, "");
    // One report pair for each dropped section in file order: D without an index, F without a tag,
    // then the one without a name.
    EXPECT_EQ(Reports(), Then(Then(Missing("Blkparam", "ParamIndex", 0x20246132),
                                   Missing("Blkparam", "BlockTag", 0x20246133)),
                              Missing("Blkparam", "Param", 0x20246131)));
}

// The name is cut before its separators are removed. The first 33 of the 40 characters are three
// groups of ten letters with a hyphen each, which leaves 30 letters; the last seven letters are
// lost without a report.
TEST_F(BlkparamLinkTest, ParameterIndexRangeAndNameLimit) {
    const std::string name40 = "abcdefghij-abcdefghij-abcdefghij-abcdefg";
    project.Write("Blkparam.hfs", Param("FIC100", name40, 65535) +
                                      "[Parameter 2]\nBlockTag=FIC100\nParameterName=X\n"
                                      "ParameterIndex=65536\n");
    ASSERT_EQ(ReadBlkparamFile(&set), 0u);
    ASSERT_EQ(set.blockParamCount, 1u);
    // The first 33 characters, then the separators go.
    EXPECT_STREQ(set.blockParams[0].ParameterName, "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ");
    EXPECT_EQ(set.blockParams[0].ParameterIndex, 65535);
    // An index of 65536 is out of range and counts as missing, which drops the second section.
    EXPECT_EQ(Reports(), Missing("Blkparam", "ParamIndex", 0x20246132));
}

// The table holds one parameter, so 0 is the only valid position. Each refused call records one
// INV_ARG.
TEST_F(BlkparamLinkTest, LinkBlockParamChecksItsArguments) {
    project.Write("Blkparam.hfs", Param("FIC100", "PV", 1));
    ASSERT_EQ(ReadBlkparamFile(&set), 0u);
    QZEEnvReset();
    EXPECT_EQ(LinkBlockParam(nullptr, "FIC100", "", 0), 0x2000010Au);
    EXPECT_EQ(LinkBlockParam(&set, nullptr, "", 0), 0x2000010Au);
    EXPECT_EQ(LinkBlockParam(&set, "FIC100", nullptr, 0), 0x2000010Au);
    EXPECT_EQ(LinkBlockParam(&set, "FIC100", "FIC100", 1), 0x2000010Au);  // past the table
    EXPECT_EQ(Reports(), std::vector<std::string>(4, Err("INV_ARG")));
    // Position 0 has no parameter before it to follow: the block is looked up.
    set.blocks[0].firstParam = nullptr;
    // The list head was cleared just before, so finding it set again shows that this call did the
    // linking and not the earlier read.
    EXPECT_EQ(LinkBlockParam(&set, "FIC100", "FIC100", 0), 0u);
    EXPECT_EQ(set.blocks[0].firstParam, &set.blockParams[0]);
    EXPECT_EQ(set.blockParams[0].nextParam, nullptr);
}

}  // namespace
