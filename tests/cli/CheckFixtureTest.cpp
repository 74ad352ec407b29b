// SPDX-License-Identifier: MIT
// fbtrns check on small edits of the clean example: what it says of each
// fault, and that read tells each report in the same words.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "ToolRun.h"

namespace {

// A failed parse is recorded but does not stop the test, since the fatal ASSERT forms cannot be
// used in a function that returns a value. The caller then works on whatever the parser left in
// json, and the failure shows the parser's message with the whole output.
JsonValue Parsed(const ToolRun &run) {
    JsonValue json;
    std::string error;
    EXPECT_TRUE(ParseJson(run.out, &json, &error)) << error << "\n" << run.out;
    return json;
}

// read and check tell every error of the call in the same words, in the
// same order, whatever the report: a missing PdTag is a missing PdTag.
TEST(CheckAgreesWithRead, EveryErrorInTheSameWords) {
    ProjectFolder project;
    // Each edit gives a file, the text to find and its replacement. The first takes out a whole
    // line, its \r\n included, so that no empty line is left. The other three put a value out of
    // range, each in another host file, so the comparison below also covers the order between
    // files.
    WriteEdited(project.path(), {{"Device.hfs", "PdTag=FT-101\r\n", ""},
                          {"Device.hfs", "NodeAddress=21", "NodeAddress=300"},
                          {"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"},
                          {"View.hfs", "DataSize=4", "DataSize=0"}});
    // The wiring comes from the unedited example, so its rows still name the tags and parameters
    // that the edits took away. That brings faults of the terminals into the lists beside those of
    // the files.
    const std::string wiring = Example("clean-segment") + "/wiring.csv";
    // The two commands spell the JSON switch differently: read takes --json, check takes --format
    // json. Folder and wiring must be the same for both, or the lists could not be compared.
    JsonValue read = Parsed(Fbtrns({"read", project.path(), "--wiring", wiring, "--json"}));
    JsonValue check = Parsed(Fbtrns({"check", project.path(), "--wiring", wiring, "--format", "json"}));
    std::vector<std::string> readErrors, checkErrors;
    // read gives one flat list of reports. Only errors are gathered, because check may add notes
    // of its own that read does not have.
    for (const JsonValue &r : read["reports"].items)
        if (r["kind"].text == "error") readErrors.push_back(r["message"].text);
    // check groups its diagnostics by folder. One folder was passed, so index 0 holds what belongs
    // to this call.
    for (const JsonValue &d : check["folders"][0]["diagnostics"].items)
        if (d["kind"].text == "error") checkErrors.push_back(d["message"].text);
    // Comparing the vectors checks number, order and wording at once. An error that only one
    // command tells fails here too.
    EXPECT_EQ(checkErrors, readErrors);
    // Two empty lists would be equal as well, so this makes sure that something was compared. It
    // is fatal because the next line reads element 0.
    ASSERT_FALSE(readErrors.empty());
    EXPECT_EQ("[Device 2] has no PdTag; the device is left out", readErrors[0]);
}

// Each fixture an edit of the clean example, wired as it is: what the text
// must say (in this order) and must not, and the cause links of the JSON and
// of SARIF.
TEST(CheckFixtures, CausesNotesSuggestionsAndFolds) {
    // 29 field devices more, before FV-101, which is then the 32nd.
    const std::string devices = Sections("[Device #]\r\nPdTag=PT-#\r\nNodeAddress=#\r\nDeviceClass=BASIC\r\n", 100, 29);
    // FT-101's VCR usages past its 36 VCRs: 32 more, then the VCR 45 of
    // host terminal 1 and its only ON_DEMAND VCR.
    const std::string vcrs = Sections("[VCR Usage #]\r\nPdTag=FT-101\r\nVcrUsage=FM\r\n", 100, 32) +
                             "[VCR Usage 45]\r\nPdTag=FT-101\r\nVcrUsage=FI-101.OUT_SUB\r\n\r\n"
                             "[VCR Usage 46]\r\nPdTag=FT-101\r\nVcrUsage=ON_DEMAND\r\n";
    // Shared by the two block templates below. It holds no #, so each copy of a block gets the
    // same four view indexes.
    const std::string views = "View1Index=1\r\nView2Index=2\r\nView3Index=3\r\nView4Index=4\r\n";
    // The index is written out instead of #, so each copy fails for the same reason as [Block 3]
    // does once its BlockIndex is edited. The tag line is not part of the template: one fixture
    // puts BlockTag=XX-# before it, another leaves it out to get sections with no tag.
    const std::string badBlock = "BlockType=AI\r\nBlockIndex=70000\r\nPdTag=FT-101\r\n" + views;
    // Here # stands for the index, so each copy has a number of its own and is accepted. The
    // fixture puts 31 copies before [Block 1]; of the 34 blocks a device can have, that leaves 34
    // - 31 = 3 places for FT-101's blocks of the example, and FIC-101 finds none.
    const std::string goodBlock = "BlockType=AI\r\nBlockIndex=#\r\nPdTag=FT-101\r\n" + views;
    // One row is one edited project with what is expected of it. A new fault needs only a new row,
    // since the loop below treats them alike. An empty caused list means that the cause links are
    // not checked for that row.
    struct Fixture {
        // Given to SCOPED_TRACE, so a failed check tells which row it belongs to.
        const char *name;
        std::vector<Edit> edits;
        // Put before the --format switch, so the text, JSON and SARIF runs get the same arguments.
        std::vector<std::string> more;   // further arguments
        // The parts of says are searched one behind the other, so their order in the row is itself
        // an expectation, and a part listed twice must occur twice. The parts of never may stand
        // nowhere in the text, whatever their order.
        std::vector<std::string> says, never;
        // Each diagnostic of such a name has a cause, whose message begins so.
        std::vector<std::pair<std::string, std::string>> caused;
    } const fixtures[] = {
        {"a misspelt key",
         {{"Device.hfs", "NodeAddress=0x14", "NodeAdress=0x14"}},
         {},
         {"Hfs/Device.hfs:11:1: note: NodeAdress is no key that [Device 2] takes; the line is not read [UNKNOWN_KEY]\n"
          "   11 | NodeAdress=0x14\n"
          "      | ^~~~~~~~~~\n",
          "note: did you mean NodeAddress?\n",
          "Hfs/Device.hfs:9:1: error: [Device 2] has no NodeAddress; the device is left out",
          "Hfs/Device.hfs:11:1: note: likely cause: NodeAdress is no key that [Device 2] takes; the line is "
          "not read (did you mean NodeAddress?)\n",
          "Hfs/Device.hfs:9:1: note: device FT-101 was left out: [Device 2] has no NodeAddress",
          "wiring.csv:2:3: note: and so: terminal 1: the device of block FI-101 has no VCR 4",
          "wiring.csv:2:3: note: and 3 more terminals of device FT-101, told alike: 3 (",
          "names the device FT-101, which is not among the devices read [UNKNOWN_DEVICE]\n"
          "Hfs/Device.hfs:9:1: note: device FT-101 was left out: [Device 2] has no NodeAddress",
          "note: and 11 more records name the device FT-101\n",
          "9 errors (1 root cause, 8 consequences)"},
         {"wiring.csv:4:3: error", "may have been", "left out at"},   // terminal 3 folded under terminal 1
         {{"READ_FILE", "likely cause: NodeAdress"},
          {"NO_DEVICE", "device FT-101 was left out: [Device 2] has no NodeAddress"},
          {"UNKNOWN_DEVICE", "device FT-101 was left out: "}}},
        {"a block left out",
         {{"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"}},
         {},
         {"Hfs/Blkinfo.hfs:26:12: error: [Block 3]: BlockIndex=70000 is no valid BlockIndex; the block is left out",
          "wiring.csv:2:3: error: terminal 1: no block has the tag FI-101",
          "Hfs/Blkinfo.hfs:26:12: note: block FI-101 was left out: [Block 3]: "
          "BlockIndex=70000 is no valid BlockIndex; the block is left out\n"
          "   26 | BlockIndex=70000\n"
          "      |            ^~~~~\n",
          "Hfs/Blkparam.hfs:27:1: note: parameter ST_REV and the 6 after it name the block FI-101, which is not "
          "among the blocks read [UNKNOWN_BLOCK]\n"
          "Hfs/Blkinfo.hfs:26:12: note: block FI-101 was left out: [Block 3]: "},
         {"did you mean", "may have been", "belong to no block"},
         {{"NO_TAG", "block FI-101 was left out: [Block 3]: BlockIndex=70000"},
          {"UNKNOWN_BLOCK", "block FI-101 was left out: [Block 3]: BlockIndex=70000"}}},
        {"parameters of a block left out, a run split where their tag changes",
         {{"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"},
          {"Blkparam.hfs", "[Parameter 8]\r\nBlockTag=FI-101", "[Parameter 8]\r\nBlockTag=fi-101"},
          {"Blkparam.hfs", "[Parameter 10]\r\nBlockTag=FI-101", "[Parameter 10]\r\nBlockTag=xx-1"}},
         {},
         {"Hfs/Blkparam.hfs:27:1: note: parameter ST_REV and the 3 after it name the block FI-101, which is not "
          "among the blocks read [UNKNOWN_BLOCK]\n"
          "Hfs/Blkinfo.hfs:26:12: note: block FI-101 was left out: [Block 3]: ",
          "Hfs/Blkparam.hfs:47:1: note: parameter XD_SCALE names the block xx-1, which is not among the blocks "
          "read [UNKNOWN_BLOCK]\n"
          "Hfs/Blkparam.hfs:52:1: note: parameter LOW_CUT and the 1 after it name the block FI-101, which is not "
          "among the blocks read [UNKNOWN_BLOCK]\n"
          "Hfs/Blkinfo.hfs:26:12: note: block FI-101 was left out: [Block 3]: "},
         {"XX-1", "block xx-1 was left out", "belong to no block"},
         {}},
        {"a block left out, named as its file writes it",
         {{"Blkinfo.hfs", "BlockTag=FI-101", "BlockTag=fi-101"}, {"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"}},
         {},
         {"wiring.csv:2:3: error: terminal 1: no block has the tag FI-101",
          "Hfs/Blkinfo.hfs:26:12: note: block fi-101 was left out: [Block 3]: "},
         {"did you mean", "block FI-101 was left out"},
         {{"NO_TAG", "block fi-101 was left out: [Block 3]: BlockIndex=70000"}}},
        {"a block left out behind many others",
         {{"Blkinfo.hfs", "[Block 1]", Sections("[Block #]\r\nBlockTag=XX-#\r\n" + badBlock, 100, 12) + "[Block 1]"},
          {"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"}},
         {},
         {"wiring.csv:2:3: error: terminal 1: no block has the tag FI-101",
          "note: block FI-101 was left out: [Block 3]: BlockIndex=70000"},
         {"did you mean"},
         {{"NO_TAG", "block FI-101 was left out: [Block 3]"}}},
        {"sections with no tag, one of which the block may have been",
         {{"Blkinfo.hfs", "[Block 1]", Sections("[Block #]\r\n" + badBlock, 100, 4) + "[Block 1]"},
          {"Blkinfo.hfs", "BlockTag=FI-101\r\n", ""}},
         {},
         {"wiring.csv:2:3: error: terminal 1: no block has the tag FI-101",
          "Hfs/Blkinfo.hfs:5:12: note: may have been the block FI-101: [Block 100]: ",
          "note: may have been the block FI-101: [Block 102]",
          "; and 2 more sections left out with no BlockTag\n"},
         {"may have been the block FI-101: [Block 103]", "left out with no BlockTag, may"},
         {}},
        {"a device past the record's 31",
         {{"Device.hfs", "[Device 4]", devices + "[Device 4]"}},
         {},
         {"error: more than 31 devices; those after the 31st are left out [DEVICE_OVER",
          "wiring.csv:7:3: error: terminal 6: ",
          "Hfs/Device.hfs:164:1: note: device FV-101 was left out: the record holds 31 devices\n",
          "wiring.csv:7:3: note: and 2 more terminals of device FV-101, of the same cause: 7 (wiring.csv:8:3), "
          "9 (wiring.csv:10:3)\n"},
         {"wiring.csv:8:3: error"},
         {{"NO_VCR", "device FV-101 was left out: the record holds 31 devices"},
          {"NO_ON_DEMAND_VCR", "device FV-101 was left out: the record holds 31 devices"}}},
        {"a block of the host's own interface",
         {{"Blkinfo.hfs", "BlockIndex=320\r\nPdTag=TT-102", "BlockIndex=320\r\nPdTag=HOST-IF"}},
         {},
         {"wiring.csv:5:3: error: terminal 4: device HOST-IF of the terminal's block is not among the devices read",
          "Hfs/Device.hfs:4:1: note: device HOST-IF was left out: DeviceClass HOSTINTERFACE names the host's own "
          "interface, which is no field device\n",
          "2 errors (1 root cause, 1 consequence)"},   // left out without a report: the error is the first told
         {},
         {{"NO_DEVICE", "device HOST-IF was left out: DeviceClass HOSTINTERFACE"}}},
        {"a block past a device's 34",
         {{"Blkinfo.hfs", "[Block 1]", Sections("[Block #]\r\nBlockTag=XB-#\r\n" + goodBlock, 100, 31) + "[Block 1]"}},
         {},
         {"error: device FT-101 has more than 34 blocks; block FIC-101 is left out [BLOCK_OVER",
          "wiring.csv:4:3: note: terminal 3 is developed on block FIC-101, which no device of the record holds "
          "[BLOCK_NOT_IN_RECORD]\n",
          "note: block FIC-101 was left out: the record holds 34 blocks of device FT-101\n",
          "wiring.csv:6:3: note: terminal 5 is developed on block FIC-101",
          "wiring.csv:9:3: note: terminal 8 is developed on block FIC-101"},
         {"wiring.csv:2:3: note: terminal 1 is developed"},
         {{"BLOCK_NOT_IN_RECORD", "block FIC-101 was left out: the record holds 34 blocks of device FT-101"}}},
        {"VCR usages past a device's 36",
         {{"Vcrusage.hfs", "VcrUsage=ON_DEMAND", "VcrUsage=FM"},
          {"Vcrusage.hfs", "VcrUsage=TREND\r\n", "VcrUsage=TREND\r\n\r\n" + vcrs},
          {"Terminal.hfs", "VcrNumber=4", "VcrNumber=45"}},
         {},
         {"error: device FT-101 has more than 36 VCRs; its remaining VCR usages are left out [VCR_OVER",
          "wiring.csv:2:3: error: terminal 1: the device of block FI-101 has no VCR 45 for parameter OUT",
          "note: VCR usage 45 of device FT-101 was left out: the record holds 36 VCRs of device FT-101\n",
          "wiring.csv:4:3: error: terminal 3: the device of block FIC-101 has no ON_DEMAND VCR to reach RESET",
          "note: VCR usage 46 of device FT-101 was left out: the record holds 36 VCRs of device FT-101\n",
          "wiring.csv:4:3: note: and 1 more terminal of VCR usage 46 of device FT-101, told alike: 8 ("},
         {"wiring.csv:9:3: error"},
         {{"NO_VCR", "VCR usage 45 of device FT-101 was left out: the record holds 36 VCRs"},
          {"NO_ON_DEMAND_VCR", "VCR usage 46 of device FT-101 was left out: the record holds 36 VCRs"}}},
        {"a left-out block of another tag is no cause",
         {{"Blkinfo.hfs", "BlockTag=FI-101", "BlockTag=FI-1O1"}, {"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"}},
         {},
         {"wiring.csv:2:3: error: terminal 1: no block has the tag FI-101"},
         {"was left out", "may have been"},
         {}},
        {"a view parameter of no valid size",
         {{"View.hfs", "DataSize=4", "DataSize=0"}},
         {},
         {"DataSize=0 is no valid DataSize; the view's whole parameter list is left out",
          "Hfs/View.hfs:4:1: note: this view is left with no parameters\n"},
         {"the view parameter is left out", "VIEW_ACCESS_LOST"},   // OUT and PV stand behind it
         {}},
        {"a view's list left out behind the wired parameters",
         {{"View.hfs", "ParameterName=FIELD_VAL\r\nDataSize=5", "ParameterName=FIELD_VAL\r\nDataSize=0"}},
         {},
         {"wiring.csv:2:10: note: terminal 1 has object access where view access was planned: view 1 held its "
          "parameter OUT, but the view's parameter list was left out; in the record it has obj 408 vcr 4 "
          "[VIEW_ACCESS_LOST]\n",
          "Hfs/View.hfs:4:1: note: view 1 (of type 1) is here\n",
          "wiring.csv:3:10: note: terminal 2 has object access where view access was planned"},
         {},
         {{"VIEW_ACCESS_LOST", "view 1 (of type 1) is here"}}},
        {"no host terminals",
         {{"Terminal.hfs", "[Terminal 1]", "[Terminal_ 1]"}, {"Terminal.hfs", "[Terminal 2]", "[Terminal_ 2]"},
          {"Terminal.hfs", "[Terminal 3]", "[Terminal_ 3]"}, {"Terminal.hfs", "[Terminal 4]", "[Terminal_ 4]"},
          {"Terminal.hfs", "[Terminal 5]", "[Terminal_ 5]"}},
         {},
         {"note: no [Terminal n] section was read; development took up terminals "},
         {"no terminal can be developed"},
         {}},
        {"a repeated PdTag",
         {{"Device.hfs", "PdTag=FV-101", "PdTag=FT-101"}},
         {},
         {"Hfs/Device.hfs:19:1: note: PdTag FT-101 is repeated; device slots 1 and 3 of the record both have "
          "it, each with every block and VCR usage of the tag, and a lookup by the tag finds the first"},
         {"the first one wins"},
         {}},
        {"a pair terminal's parameter",
         {{"Terminal.hfs", "ParameterName=BKCAL_OUT", "ParameterName=BKCAL_OUTX"}},
         {},
         {"Hfs/Terminal.hfs:20:1: error: terminal 5: the pair terminal's parameter BKCALOUTX is not among the "
          "parameters of block FIC-101",
          "wiring.csv:6:1: note: terminal 5 is wired here\n",
          "note: parameter CAS_IN is here\n"},   // as wired, not as the tables hold it
         {"wiring.csv:6:11: error"},
         {}},
        {"a view's type beside its number",
         {{"View.hfs", "[View 2]", "[View 7]"}, {"View.hfs", "[View 2 Parameter 1]", "[View 7 Parameter 1]"},
          {"View.hfs", "[View 2 Parameter 2]", "[View 7 Parameter 2]"},
          {"View.hfs", "[View 2 Parameter 3]", "[View 7 Parameter 3]"},
          {"View.hfs", "[View 2 Parameter 4]", "[View 7 Parameter 4]"},
          {"View.hfs", "ParameterName=GRANT_DENY\r\nDataSize=2", "ParameterName=GRANT_DENY\r\nDataSize=255"}},
         {},
         {"the parameters before SPHILIM in the view of type 2 of block FIC-101 hold more than 255 bytes",
          "note: view 7 (of type 2) is here\n"},
         {"in view 2 ", "view 7 is here"},
         {}},
        {"suggestions within a third of the name",
         {{"Blkinfo.hfs", "BlockTag=TB-TT102", "BlockTag=FIC-101-LONG-TAG-17"}},
         {"--terminal", "20,ZZ-10,PV,in", "--terminal", "21,FIC-11,PV,in", "--terminal",
          "22,FIC-101-LONG-TAG-1,PV,in"},
         {"--terminal 20,ZZ-10,PV,in: error: terminal 20: no block has the tag ZZ-10",
          "--terminal 21,FIC-11,PV,in: note: did you mean FIC-101, FI-101?\n",
          "terminal 22: no block has the tag FIC-101-LONG-TAG;"},
         {"did you mean FI-101", "FIC-101-LONG-TAG-17?", "FIC-101-LONG-TAG-17,"},
         {}},
        {"a value's extent as the reader took it: over its blanks, up to a comment",
         {{"Device.hfs", "PdTag=tt-102          ;", "PdTag=tt-102 inlet temp ;"}},
         {},
         {"Hfs/Device.hfs:15:7: error: PdTag tt-102 inlet temp is longer than 16 characters",
          "   15 | PdTag=tt-102 inlet temp ; tags are upper-cased\n"
          "      |       ^~~~~~~~~~~~~~~~~\n"},
         {},
         {}},
    };
    // The file is copied after the working folder has changed, so this path has to hold from the
    // project folder as well.
    const std::string wiring = Example("clean-segment") + "/wiring.csv";
    for (const Fixture &f : fixtures) {
        // Adds the row's name to each failure up to the end of this turn of the loop.
        SCOPED_TRACE(f.name);
        // A new folder for each row, so the edits of one fixture cannot reach the next.
        ProjectFolder project;
        WriteEdited(project.path(), f.edits);
        // The working folder belongs to the whole process. It is kept here and put back after the
        // three runs, so that later rows and tests find it as it was.
        std::filesystem::path before = std::filesystem::current_path();
        // Running inside the project makes the paths in the output short and the same on each
        // machine: Hfs/Device.hfs:11:1 rather than a path that begins with the folder's own name.
        std::filesystem::current_path(project.path());
        // With the copy beside Hfs, the rows are told as wiring.csv:2:3, which is what the
        // expected texts hold.
        std::filesystem::copy_file(wiring, "wiring.csv");
        std::vector<std::string> args = {"check", ".", "--wiring", "wiring.csv"};
        args.insert(args.end(), f.more.begin(), f.more.end());
        // Without --format the tool writes its text form. The says and never lists are checked
        // against this run, the caused list against the two runs below.
        ToolRun text = Fbtrns(args);
        // The format's value must come last, because the next run swaps it by way of args.back().
        args.insert(args.end(), {"--format", "json"});
        ToolRun json = Fbtrns(args);
        // Replaces json, the last argument, and leaves the rest as it was, so both logs describe
        // the same call.
        args.back() = "sarif";
        ToolRun sarif = Fbtrns(args);
        // The checks below need only the captured output, so the old folder can come back before
        // them.
        std::filesystem::current_path(before);
        // Where the next search starts: just behind the last part that was found.
        size_t at = 0;
        for (const std::string &part : f.says) {
            size_t found = text.out.find(part, at);
            EXPECT_NE(std::string::npos, found) << part << "\n---\n" << text.out;
            // Moving past the whole part keeps two parts from matching the same characters. After
            // a miss the position stays, so one missing part gives one failure and the parts
            // behind it are still looked for from the last hit.
            if (found != std::string::npos) at = found + part.size();
        }
        // Searched from the start of the output rather than from at, since a forbidden text is
        // wrong wherever it stands.
        for (const std::string &part : f.never) EXPECT_EQ(std::string::npos, text.out.find(part)) << part << "\n" << text.out;
        const JsonValue log = Parsed(json), sarifLog = Parsed(sarif);
        // The pair holds a diagnostic's name and the beginning of the cause expected for it. The
        // beginning is enough, so a row may stop before wording it does not care about.
        for (const auto &cause : f.caused) {
            // named counts the diagnostics of that name in the JSON; the other two count the
            // matching cause links in JSON and in SARIF. With three NO_DEVICE diagnostics, for
            // example, both must come to 3 as well.
            size_t named = 0, caused = 0, sarifCaused = 0;
            for (const JsonValue &d : log["folders"][0]["diagnostics"].items) {
                if (d["name"].text != cause.first) continue;
                ++named;
                // Other related places, such as the block or the parameter, carry other roles and
                // are passed over. rfind with position 0 can match only at the start, which makes
                // it a test for a prefix.
                for (const JsonValue &r : d["related"].items)
                    if (r["role"].text == "cause" && r["message"].text.rfind(cause.second, 0) == 0) ++caused;
            }
            // SARIF holds the same facts in other places: the name is ruleId, the role sits under
            // properties, and the message is an object with a text member.
            for (const JsonValue &r : sarifLog["runs"][0]["results"].items) {
                if (r["ruleId"].text != cause.first) continue;
                for (const JsonValue &l : r["relatedLocations"].items)
                    if (l["properties"]["role"].text == "cause" &&
                        l["message"]["text"].text.rfind(cause.second, 0) == 0)
                        ++sarifCaused;
            }
            // Without this, a name that does not occur would pass the two checks below as 0 == 0.
            EXPECT_NE(0u, named) << cause.first << "\n" << json.out;
            EXPECT_EQ(named, caused) << cause.first << "\n" << json.out;
            // Measured against the count from the JSON log, so SARIF must also carry the links for
            // as many diagnostics as JSON has.
            EXPECT_EQ(named, sarifCaused) << cause.first << "\n" << sarif.out;
        }
    }
}

// Colours on a terminal unless NO_COLOR is set, or when asked for; never in
// a pipe by default.
TEST(CheckText, ColourSwitch) {
    InSourceTree here;
    // putenv takes a char * and, by POSIX, keeps the pointer instead of copying the string. The
    // arrays are therefore writable, and static so that the environment does not point into a dead
    // stack frame after the test.
    static char noColour[] = "NO_COLOR=1", colourAllowed[] = "NO_COLOR=";
    // Read before the loop, whose putenv calls change the variable.
    const char *set = getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set. With NO_COLOR= in the environment, set points at an
    // empty string and allowed is true.
    const bool allowed = set == nullptr || *set == '\0';
    struct Case {
        std::vector<std::string> more;
        // The last member is the expected result. The second row expects allowed instead of plain
        // true, because the caller's environment may forbid colours; it must run before the first
        // putenv, which replaces the caller's value. The last row shows that --color always wins
        // over NO_COLOR.
        bool terminal, noColourSet, coloured;
    } const cases[] = {
        {{}, false, false, false},
        {{}, true, false, allowed},
        {{}, true, true, false},
        {{"--color=never"}, true, false, false},
        {{"--color=always"}, false, false, true},
        {{"--color", "always"}, false, true, true},
    };
    for (const Case &c : cases) {
        if (c.noColourSet) putenv(noColour);
        ToolRun run = Fbtrns(ExampleArgs("check", "faulty-segment", c.more), c.terminal);
        // Sets the variable to an empty value instead of taking it away, which by the rule for
        // allowed lets colours through again for the rows that follow.
        if (c.noColourSet) putenv(colourAllowed);
        // The sequence for bold red, the word, then the reset: the colour must cover the word
        // error and nothing else.
        EXPECT_EQ(c.coloured, run.out.find("\x1b[1;31merror\x1b[0m") != std::string::npos)
            << c.terminal << " " << c.noColourSet << " " << (c.more.empty() ? "" : c.more.back());
        // Looks for the bare escape character too, so a plain run may not colour notes or carets
        // either.
        EXPECT_EQ(c.coloured, run.out.find('\x1b') != std::string::npos);
    }
    // A word other than those the switch knows is a usage error and is not taken as some default.
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns(ExampleArgs("check", "faulty-segment", {"--color=red"})).status);
}

// At most N diagnostics in the text, then how many more and where they all
// are; JSON keeps every one.
TEST(CheckText, MaxDiagnostics) {
    InSourceTree here;
    // The run without a limit gives the exit status that the limited run has to match.
    ToolRun all = Fbtrns(ExampleArgs("check", "faulty-segment"));
    ToolRun few = Fbtrns(ExampleArgs("check", "faulty-segment", {"--max-diagnostics", "3"}));
    // The limit concerns only what is shown. A script that goes by the status must get the same
    // answer with it.
    EXPECT_EQ(all.status, few.status);
    size_t errors = 0;
    // Counts the headline of each error in the text. The search goes on one character behind the
    // last hit, so it moves forward and ends at npos.
    for (size_t at = few.out.find(": error: "); at != std::string::npos; at = few.out.find(": error: ", at + 1))
        ++errors;
    EXPECT_EQ(3u, errors) << few.out;
    // 3 shown and 7 held back make 10 for the text, while the JSON below holds 11 diagnostics. The
    // two numbers are different counts and should not be brought into line.
    EXPECT_NE(std::string::npos,
              few.out.find("fbtrns check: 7 more diagnostics not shown (--max-diagnostics 3); "
                           "--format json and --format sarif hold them all\n"))
        << few.out;
    // The summary counts the 10 errors of the folder, not the 3 that were shown.
    EXPECT_NE(std::string::npos, few.out.find("examples/faulty-segment: 10 errors"));
    // The same limit with JSON, to show that it has no effect there.
    JsonValue json = Parsed(Fbtrns(ExampleArgs("check", "faulty-segment", {"--max-diagnostics", "3", "--format", "json"})));
    EXPECT_EQ(11u, json["folders"][0]["diagnostics"].items.size());
    // A negative number, no number, an empty value, and 1e3, which a parser that stops at the
    // first odd character would take as 1. The whole argument must be a plain count.
    for (const char *bad : {"-1", "x", "", "1e3"})
        EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns(ExampleArgs("check", "faulty-segment", {"--max-diagnostics", bad})).status)
            << bad;
}

}  // namespace
