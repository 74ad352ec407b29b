// SPDX-License-Identifier: MIT
// The tables callback: once, after development, with every table read, each
// row with the place of its section header, the parameter lists as links
// between rows, and the views with their parameters; never when the call
// ends before development.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "HfsGen.h"
#include "HostFileFixture.h"
#include "ObserverSupport.h"

namespace {

// Turns places into text with PlaceText, so that one comparison of two lists checks file, line,
// column, order and number of the places, and a failure prints them readably, as
// "Blkinfo.hfs:10:1".
std::vector<std::string> Places(const std::vector<QZEFbLocation> &places) {
    std::vector<std::string> texts;
    for (const QZEFbLocation &at : places) texts.push_back(PlaceText(at));
    return texts;
}

// Works for any kind of row that has a place in row.at. The order of the rows is kept, so a
// comparison with the result also fails when rows change places.
template <typename Row>
std::vector<std::string> RowPlaces(const std::vector<Seen<Row>> &rows) {
    std::vector<QZEFbLocation> places;
    for (const auto &row : rows) places.push_back(row.row.at);
    return Places(places);
}

// Runs the observed entry on the folder and returns a copy of what the tables callback showed,
// since the observer ends with this function. The result of the call itself is not looked at. A
// wrong number of callbacks is recorded but does not stop the test, so callers assert a table's
// size before they index into it.
SeenTables TablesOf(const ProjectFolder &folder, const std::vector<WiringRow> &wiring = {}) {
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(), wiring, keeping.get());
    EXPECT_EQ(keeping.tables.calls, 1);
    return keeping.tables;
}

TEST(TablesTest, EveryRowOfTheMinimalSetWithItsPlace) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    const SeenTables t = TablesOf(folder, Wiring({"1,fic100,PV,in"}));

    ASSERT_EQ(t.devices.size(), 1u);
    EXPECT_EQ(t.devices[0].row.deviceNumber, 1u);
    EXPECT_EQ(t.devices[0].row.NodeAddress, 0x14u);
    EXPECT_EQ(t.devices[0].texts, (std::vector<std::string>{"FT-1", "BASIC"}));
    EXPECT_EQ(RowPlaces(t.devices), (std::vector<std::string>{"Device.hfs:1:1"}));

    ASSERT_EQ(t.blocks.size(), 2u);
    EXPECT_EQ(t.blocks[1].texts, (std::vector<std::string>{"FIC100", "AI", "FT-1"}));
    EXPECT_EQ(t.blocks[1].row.BlockIndex, 1000u);
    EXPECT_EQ(t.blocks[1].row.ViewIndex[3], 2003u);
    // Links are row numbers counted from 0, so 0 is a real row and the end needs a value of its
    // own. Block row 0 has no parameters and shows QZEFB_NO_ROW; the list of block row 1 starts at
    // parameter row 0.
    EXPECT_EQ(t.blocks[0].row.firstParam, QZEFB_NO_ROW);
    EXPECT_EQ(t.blocks[1].row.firstParam, 0u);
    EXPECT_EQ(RowPlaces(t.blocks), (std::vector<std::string>{"Blkinfo.hfs:1:1", "Blkinfo.hfs:10:1"}));

    ASSERT_EQ(t.blockParams.size(), 4u);
    // The list of block row 1 runs through parameter rows 0, 1, 2 and 3, and the last one ends it
    // with QZEFB_NO_ROW.
    const unsigned int next[] = {1, 2, 3, QZEFB_NO_ROW};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.blockParams[i].row.block, 1u) << i;
        EXPECT_EQ(t.blockParams[i].row.nextParam, next[i]) << i;
    }
    EXPECT_EQ(t.blockParams[3].texts[0], "MODEBLK");  // as the table holds it
    EXPECT_EQ(RowPlaces(t.blockParams),
              (std::vector<std::string>{"Blkparam.hfs:1:1", "Blkparam.hfs:5:1", "Blkparam.hfs:9:1",
                                        "Blkparam.hfs:13:1"}));

    ASSERT_EQ(t.terminals.size(), 2u);
    EXPECT_EQ(t.terminals[1].texts, (std::vector<std::string>{"FIC100", "OUT", "PUB"}));
    EXPECT_EQ(t.terminals[1].row.sectionNumber, 2u);
    EXPECT_EQ(t.terminals[1].row.VcrNumber, 6u);
    EXPECT_EQ(t.terminals[1].row.Index, 301u);
    EXPECT_EQ(RowPlaces(t.terminals), (std::vector<std::string>{"Terminal.hfs:1:1", "Terminal.hfs:8:1"}));

    ASSERT_EQ(t.vcrUsages.size(), 4u);
    // The section number is not the row number plus one: row 2 of this table comes from section 5.
    // Links between rows must therefore not be built from section numbers.
    EXPECT_EQ(t.vcrUsages[2].row.sectionNumber, 5u);
    EXPECT_EQ(t.vcrUsages[2].texts, (std::vector<std::string>{"FT-1", "FIC100.PV_SUB"}));
    EXPECT_EQ(RowPlaces(t.vcrUsages).back(), "Vcrusage.hfs:10:1");

    ASSERT_EQ(t.views.size(), 2u);
    EXPECT_EQ(t.views[0].row.ViewType, 1);
    EXPECT_EQ(t.views[0].BlockType, "AI");
    EXPECT_EQ(PlaceText(t.views[1].row.at), "View.hfs:10:1");
    ASSERT_EQ(t.views[0].params.size(), 2u);
    EXPECT_EQ(t.views[0].params[1].ParameterName, "SP");
    EXPECT_EQ(t.views[0].params[1].DataSize, 5u);
    EXPECT_EQ(PlaceText(t.views[0].params[0].at), "View.hfs:4:1");
    EXPECT_EQ(PlaceText(t.views[0].params[1].at), "View.hfs:7:1");
    ASSERT_EQ(t.views[1].params.size(), 1u);
    EXPECT_EQ(PlaceText(t.views[1].params[0].at), "View.hfs:13:1");
}

// Parameters of blocks that take turns and of no block, and views whose
// parameter sections stand in front of them and between each other: the
// links and the places are those of the file, in whatever order they are
// read.
TEST(TablesTest, LinksAndPlacesInAnyOrderOfSections) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    // Only this file and View.hfs are replaced. The blocks are still those of the minimal set,
    // RS-1 in row 0 and FIC100 in row 1, and the links expected below depend on that order.
    folder.Write("Blkparam.hfs",
                 "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=7\n"
                 "[Parameter 2]\nBlockTag=RS-1\nParameterName=MODE_BLK\nParameterIndex=5\n"
                 "[Parameter 3]\nBlockTag=NOSUCH\nParameterName=X\nParameterIndex=1\n"
                 "[Parameter 4]\nBlockTag=fic100\nParameterName=OUT\nParameterIndex=8\n");
    folder.Write("View.hfs",
                 "[View 2 Parameter 1]\nParameterName=SP\nDataSize=5\n"
                 "[View 1 Parameter 1]\nParameterName=MODE_BLK\nDataSize=4\n"
                 "[View 2]\nViewType=VIEW2\nBlockType=AI\n"
                 "[View 1]\nViewType=VIEW1\nBlockType=AI\n"
                 "[View 2 Parameter 2]\nParameterName=OUT\nDataSize=4\n");
    const SeenTables t = TablesOf(folder);
    ASSERT_EQ(t.blockParams.size(), 4u);
    EXPECT_EQ(t.blocks[0].row.firstParam, 1u);
    EXPECT_EQ(t.blocks[1].row.firstParam, 0u);
    // FIC100 owns parameter rows 0 and 3, so its list goes from 0 straight to 3, past the row of
    // RS-1 and the one of no block. Row 3 is found although its tag is written fic100. Row 2 names
    // a block that does not exist: it stays in the table, but belongs to no block and leads to no
    // further row.
    const unsigned int block[] = {1, 0, QZEFB_NO_ROW, 1};
    const unsigned int next[] = {3, QZEFB_NO_ROW, QZEFB_NO_ROW, QZEFB_NO_ROW};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.blockParams[i].row.block, block[i]) << i;
        EXPECT_EQ(t.blockParams[i].row.nextParam, next[i]) << i;
    }
    // Each parameter's BlockTag as its section writes it and as compared,
    // linked or not.
    std::vector<std::string> tags;
    // The written lines cover other tables and the ParameterName of the same rows too. The first
    // test, on the 10 characters of "parameter ", keeps the parameter rows, and the second keeps
    // their BlockTag lines.
    for (const std::string &line : t.written)
        if (line.compare(0, 10, "parameter ") == 0 && line.find(" BlockTag ") != std::string::npos)
            tags.push_back(line);
    EXPECT_EQ(tags, (std::vector<std::string>{"parameter 0 BlockTag FIC100 FIC100", "parameter 1 BlockTag RS-1 RS-1",
                                              "parameter 2 BlockTag NOSUCH NOSUCH",
                                              "parameter 3 BlockTag fic100 FIC100"}));
    ASSERT_EQ(t.views.size(), 2u);
    EXPECT_EQ(t.views[0].row.sectionNumber, 2);
    EXPECT_EQ(PlaceText(t.views[0].row.at), "View.hfs:7:1");
    EXPECT_EQ(PlaceText(t.views[1].row.at), "View.hfs:10:1");
    ASSERT_EQ(t.views[0].params.size(), 2u);
    EXPECT_EQ(PlaceText(t.views[0].params[0].at), "View.hfs:1:1");
    EXPECT_EQ(PlaceText(t.views[0].params[1].at), "View.hfs:13:1");
    ASSERT_EQ(t.views[1].params.size(), 1u);
    EXPECT_EQ(PlaceText(t.views[1].params[0].at), "View.hfs:4:1");
}

// The file's lines as the library counts them: from behind a byte order
// mark, split at each LF.
std::vector<std::string> LinesOf(const std::string &path) {
    // Binary mode keeps the bytes as they are on every platform. A CR in front of an LF stays at
    // the end of its line, which does no harm here because the callers look at how a line starts
    // or search inside it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // The mark is three bytes long. Left in place, it would shift the columns of the first line by
    // three.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

// The text at a row's place, to its line's end; the files'
// lines read once each.
class HeaderTexts {
public:
    explicit HeaderTexts(const std::string &folder) : folder_(folder) {}
    // Gives back a short message instead of failing when a place leads nowhere. No message starts
    // with "[", so the caller's comparison with a header fails and prints it.
    std::string At(const QZEFbLocation &at) {
        const char *name = QZEFbHostFileName(at.file);
        if (name == nullptr) return "no place";
        std::vector<std::string> &lines = files_[at.file];
        // An empty list means the file has not been read yet. A file that has no lines is
        // therefore read again at each call, and ends at "no line" below.
        if (lines.empty()) lines = LinesOf(folder_ + "/Hfs/" + name);
        // Lines and columns count from 1. Zero has to be refused before 1 is taken off, or the
        // unsigned index would wrap round. Place 3:4 means lines[2] from its fourth character on.
        if (at.line == 0 || at.line > lines.size() || at.column == 0) return "no line";
        return lines[at.line - 1].substr(at.column - 1);
    }

private:
    std::string folder_;
    std::map<int, std::vector<std::string>> files_;
};

// Checks two things for a table: the text at each row's place starts with the given header, and no
// two rows share a place. The second catches rows that all point at the same, otherwise valid,
// header. A table without rows passes.
template <typename Row>
void ExpectHeaders(HeaderTexts *texts, const std::vector<Seen<Row>> &rows, const std::string &header,
                   const std::string &shape) {
    std::vector<std::string> places;
    for (const auto &row : rows) {
        const std::string text = texts->At(row.row.at);
        EXPECT_EQ(text.compare(0, header.size(), header), 0) << shape << ": " << PlaceText(row.row.at) << " " << text;
        places.push_back(PlaceText(row.row.at));
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << shape << " " << header;
}

// Every row stands at its own section's header, whatever the order of the
// sections, their line ends and the blanks in front of a header.
TEST(TablesTest, EveryRowStandsAtItsHeaderOnEveryShape) {
    const struct {
        const char *name;
        bool interleaved, paramsFirst, repeatedViews, faults;
    } shapes[] = {
        {"plain", false, false, false, false},
        {"interleaved", true, false, false, false},
        {"params first", false, true, false, false},
        {"every shape with faults", true, true, true, true},
    };
    for (const auto &shape : shapes) {
        ProjectFolder folder(false);
        HfsGenOptions options;
        options.interleaved = shape.interleaved;
        options.paramsFirst = shape.paramsFirst;
        options.repeatedViews = shape.repeatedViews;
        options.faults = shape.faults;
        std::string error;
        ASSERT_TRUE(HfsGenWrite(HfsGenerate(options), folder.path(), &error)) << error;
        const SeenTables t = TablesOf(folder);
        // ExpectHeaders has nothing to check in an empty table, so this makes sure that the
        // generated set really gave parameter rows.
        ASSERT_FALSE(t.blockParams.empty());
        HeaderTexts texts(folder.path());
        ExpectHeaders(&texts, t.devices, "[Device", shape.name);
        ExpectHeaders(&texts, t.blocks, "[Block", shape.name);
        ExpectHeaders(&texts, t.blockParams, "[Parameter", shape.name);
        ExpectHeaders(&texts, t.terminals, "[Terminal", shape.name);
        ExpectHeaders(&texts, t.vcrUsages, "[VCR Usage", shape.name);
        size_t params = 0;
        for (const SeenView &view : t.views) {
            EXPECT_EQ(texts.At(view.row.at).compare(0, 6, "[View "), 0) << shape.name;
            for (const SeenViewParam &param : view.params) {
                const std::string text = texts.At(param.at);
                // The header of a view's parameter starts with "[View " as the view's own does;
                // the word Parameter in it tells the two apart.
                EXPECT_NE(text.find(" Parameter"), std::string::npos) << shape.name << " " << PlaceText(param.at);
                ++params;
            }
        }
        // Without a single view parameter the inner loop would have checked nothing and the shape
        // would still pass.
        EXPECT_GT(params, 0u) << shape.name;
    }
    // Blanks in front of a header, LF line ends, a byte order mark.
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.WriteRaw("Device.hfs", "\xEF\xBB\xBF; devices\n\n  \t[Device 1]\nPdTag=FT-1\nNodeAddress=0x14\n"
                                  "DeviceClass=BASIC\n[Device 2]\nPdTag=FT-2\nNodeAddress=2\nDeviceClass=BASIC\n");
    const SeenTables t = TablesOf(folder);
    EXPECT_EQ(RowPlaces(t.devices), (std::vector<std::string>{"Device.hfs:3:4", "Device.hfs:7:1"}));
}

// The names the tables hold upper-cased and without separators, as the files
// write them: the last value that gave the name, cut to its field; those of
// a section left out with its drop.
TEST(TablesTest, NamesAsTheFilesWriteThem) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    const std::string longTag = "ft-2_abcdefghijklmnopqrstuvwxyz0123";  // 35 characters, 32 kept
    // Section 1 gives PdTag three times, once empty; the last value counts, without the blanks and
    // the comment around it. Section 3 has no NodeAddress and is left out of the table, so its
    // name has to turn up with the drop instead.
    folder.Write("Device.hfs", "[Device 1]\nPdTag=ft_x\nPdTag=\n  PdTag=Ft-1 ; the last given\nNodeAddress=0x14\n"
                               "DeviceClass=BASIC\n"
                               "[Device 2]\nPdTag=" + longTag + "\nNodeAddress=2\nDeviceClass=BASIC\n"
                               "[Device 3]\nPdTag=pt-3\nDeviceClass=BASIC\n");
    folder.Write("Blkparam.hfs", "[Parameter 1]\nBlockTag=fic100\nParameterName=p/v\nParameterIndex=7\n"
                                 "[Parameter 2]\nBlockTag=FIC100\nParameterName=Mode_Blk\nParameterIndex=5\n");
    folder.Write("Terminal.hfs", "[Terminal 1]\nBlockTag=Fic100\nParameterName=p_v\nAccess=SUB\nVcrNumber=5\n"
                                 "PairTerminalNumber=0\nIndex=300\n");
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(), Wiring({"1,FIC100,PV,in"}), keeping.get());
    // Each line holds the table, the row, the field, the name as written and the name as held.
    // Tags are upper-cased but keep their "-" and "_", while parameter names also lose "/" and
    // "_": p/v and p_v both become PV. The long tag is cut to 32 characters in both forms. The
    // block and usage lines come from files of the minimal set.
    EXPECT_EQ(keeping.tables.written,
              (std::vector<std::string>{
                  "device 0 PdTag Ft-1 FT-1",
                  "device 1 PdTag " + longTag.substr(0, 32) + " FT-2_ABCDEFGHIJKLMNOPQRSTUVWXYZ0",
                  "block 0 BlockTag RS-1 RS-1", "block 0 PdTag FT-1 FT-1",
                  "block 1 BlockTag fic100 FIC100", "block 1 PdTag FT-1 FT-1",
                  "parameter 0 BlockTag fic100 FIC100", "parameter 0 ParameterName p/v PV",
                  "parameter 1 BlockTag FIC100 FIC100", "parameter 1 ParameterName Mode_Blk MODEBLK",
                  "terminal 0 BlockTag Fic100 FIC100", "terminal 0 ParameterName p_v PV",
                  "usage 0 PdTag FT-1 FT-1", "usage 1 PdTag FT-1 FT-1", "usage 2 PdTag FT-1 FT-1",
                  "usage 3 PdTag FT-1 FT-1"}));
    ASSERT_EQ(keeping.drops.size(), 1u);
    EXPECT_EQ(keeping.drops[0].pdTag, "PT-3");
    EXPECT_EQ(keeping.drops[0].writtenPdTag, "pt-3");
    EXPECT_EQ(WrittenDisagreement(keeping.tables, keeping.drops), "");
}

// Without Terminal.hfs the call ends early: the tables callback must stay silent, while at least
// one report still reaches the observer. TablesOf cannot be used here, because it expects exactly
// one tables callback.
TEST(TablesTest, NotShownWhenTheCallEndsBeforeDevelopment) {
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Remove("Terminal.hfs");
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(), {}, keeping.get());
    EXPECT_EQ(keeping.tables.calls, 0);
    EXPECT_FALSE(keeping.reports.empty());
}

}  // namespace
