// SPDX-License-Identifier: MIT
// fbtrns end to end, in process: the same FbtrnsMain that the executable runs,
// on the bundled examples and on host files laid out by the fixture.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "QZEEdaTrace.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbCodes.h"
#include "ToolRun.h"

namespace {

// Parses what the run wrote to standard output. The check is non-fatal because ASSERT macros need
// a function returning void; after a failed parse the caller goes on with whatever value was left,
// and the message carries the output and the error text.
JsonValue Json(const ToolRun &run) {
    JsonValue value;
    std::string error;
    EXPECT_TRUE(ParseJson(run.out, &value, &error)) << error << "\n" << run.out << run.err;
    return value;
}

// Writing Keys({...}) keeps the braced list inside parentheses, so its commas do not split the
// macro's arguments. Vectors compare in order, so a moved key fails as surely as a missing one.
typedef std::vector<std::string> Keys;

// Every object of the output has exactly the keys of the record's fields.
void ExpectShape(const JsonValue &json) {
    // A fatal check returns from this function only, and the calling test then carries on with its
    // own checks. It is fatal because the lookups below need these keys.
    ASSERT_EQ(Keys({"version", "result", "resultName", "record", "events", "reports", "memory"}),
              json.Keys());
    EXPECT_EQ(1, json["version"].number);
    const JsonValue &record = json["record"];
    ASSERT_EQ(Keys({"deviceCount", "devices", "terminals"}), record.Keys());
    // The counts are written beside the arrays they describe, so both must agree. The size is cast
    // because JSON numbers are held as double.
    EXPECT_EQ(record["deviceCount"].number, (double)record["devices"].items.size());
    for (const JsonValue &device : record["devices"].items) {
        ASSERT_EQ(Keys({"deviceNumber", "PdTag", "NodeAddress", "blockCount", "vcrCount", "blocks",
                        "vcrs"}),
                  device.Keys());
        EXPECT_EQ(device["blockCount"].number, (double)device["blocks"].items.size());
        EXPECT_EQ(device["vcrCount"].number, (double)device["vcrs"].items.size());
        for (const JsonValue &block : device["blocks"].items)
            EXPECT_EQ(Keys({"blockNumber", "BlockIndex", "BlockTag", "BlockType"}), block.Keys());
        for (const JsonValue &vcr : device["vcrs"].items)
            EXPECT_EQ(Keys({"vcrNumber", "vcrKind"}), vcr.Keys());
    }
    const JsonValue &terminals = record["terminals"];
    // The record lists all 32 terminals, wired or not. The array counts from 0 and the terminal
    // numbers from 1, so terminals[0] must say terminal 1 and terminals[31] terminal 32.
    ASSERT_EQ(32u, terminals.items.size());
    for (size_t i = 0; i < terminals.items.size(); ++i) {
        const JsonValue &t = terminals[i];
        ASSERT_EQ(Keys({"terminal", "BlockTag", "ParameterName", "direction", "readbackParameter",
                        "ViewType", "accessMethod", "readAccess", "writeAccess"}),
                  t.Keys());
        EXPECT_EQ((double)(i + 1), t["terminal"].number);
        // Reading and writing share one shape; the loop adds no message, so a mismatch shows the
        // keys but not which of the two it was.
        for (const char *access : {"readAccess", "writeAccess"})
            EXPECT_EQ(Keys({"index", "indexKind", "offset", "vcrNumber"}), t[access].Keys());
    }
    for (const JsonValue &event : json["events"].items) {
        // The kind is cut from the text below, so an event that is not a string ends the check
        // here. The four characters compared include the blank after the kind.
        ASSERT_EQ(JsonValue::String, event.type);
        std::string kind = event.text.substr(0, 4);
        EXPECT_TRUE(kind == "MSG " || kind == "ERR " || kind == "LOG ") << event.text;
    }
    // The first report with other keys ends the function, so the memory object is then left
    // unchecked.
    for (const JsonValue &report : json["reports"].items)
        ASSERT_EQ(Keys({"kind", "number", "code", "name", "detail", "detailName", "texts",
                        "reported", "message", "file", "line", "column", "endColumn", "origin",
                        "terminal", "related", "warnings", "suggestions", "effect", "consequence"}),
                  report.Keys());
    EXPECT_EQ(Keys({"allocations", "live"}), json["memory"].Keys());
}

// The ERR texts of the events, in order.
std::vector<std::string> ErrorTexts(const JsonValue &json) {
    std::vector<std::string> texts;
    for (const JsonValue &event : json["events"].items) {
        // The blank after the number is part of the comparison, so a longer number starting with
        // the same digits is not taken. A text shorter than the nine characters does not match
        // either.
        if (event.text.compare(0, 9, "ERR 9313 ") != 0) continue;   // the library's own
        size_t pos = 0;
        // Each step moves past one blank, so five leading fields are dropped: "ERR 9313 a b c
        // NO_TAG FIC-210" gives "NO_TAG FIC-210". The text must hold five blanks, since npos + 1
        // is 0 and the search would start over from the front.
        for (int field = 0; field < 5; ++field) pos = event.text.find(' ', pos) + 1;
        texts.push_back(event.text.substr(pos));
    }
    return texts;
}

// Bytes read as Latin-1, in UTF-8.
std::string Latin1ToUtf8(const std::string &bytes) {
    std::string out;
    // The bytes are taken as unsigned char; where char is signed, 0xC4 would be negative, pass the
    // test below 0x80 and be copied unchanged.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += (char)c;
        } else {
            // Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough. 0xE9
            // gives 0xC0 | 3 = 0xC3 and then 0x80 | 0x29 = 0xA9.
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// --- the examples ---------------------------------------------------------

TEST(CliExamples, CleanSegmentHumanOutputMatchesGolden) {
    InSourceTree here;
    ToolRun run = Fbtrns(ExampleArgs("read", "clean-segment"));
    EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << run.err;
    EXPECT_EQ("", run.err);
    ExpectGolden("clean-segment.txt", run.out);
    EXPECT_NE(std::string::npos, run.out.find("reports: none"));
}

TEST(CliExamples, FaultySegmentHumanOutputMatchesGolden) {
    InSourceTree here;
    ToolRun run = Fbtrns(ExampleArgs("read", "faulty-segment"));
    EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << run.err;
    ExpectGolden("faulty-segment.txt", run.out);
    // The same faults leave the plain read successful and fail the run only under --strict.
    EXPECT_EQ(FBTRNS_EXIT_FAILED, Fbtrns(ExampleArgs("read", "faulty-segment", {"--strict"})).status);
}

// Every terminal kind of the clean segment: its access method, view type and
// read-back, and nothing reported on the way.
TEST(CliExamples, CleanSegmentJsonReachesEveryAccessMethod) {
    InSourceTree here;
    // With --strict a run with reports can fail, as the faulty segment does, so the OK status here
    // also says that nothing was found.
    ToolRun run = Fbtrns(ExampleArgs("read", "clean-segment", {"--json", "--strict"}));
    EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << run.out;
    JsonValue json = Json(run);
    ExpectShape(json);
    EXPECT_EQ(0, json["result"].number);
    EXPECT_TRUE(json["events"].items.empty());
    EXPECT_EQ(10, json["memory"]["allocations"].number);   // six tables, four view lists
    EXPECT_EQ(0, json["memory"]["live"].number);

    const JsonValue &devices = json["record"]["devices"];
    // Fatal, because the devices are indexed right below.
    ASSERT_EQ(3u, devices.items.size());   // the host interface is left out
    EXPECT_EQ("FT-101", devices[0]["PdTag"].text);
    EXPECT_EQ("TT-102", devices[1]["PdTag"].text);
    EXPECT_EQ("R_B", devices[0]["blocks"][0]["BlockType"].text);

    // Entry i is what terminal i + 1 must show. Between them the nine rows cover access methods 1
    // to 7 and view types 0 to 4; the fifth row, for example, expects terminal 5 to use method 3
    // and read back BKCALOUT.
    struct Expected {
        int accessMethod, viewType;
        const char *readback;
    } const expected[] = {{1, 0, ""}, {4, 1, ""},        {6, 4, ""},        {4, 0, ""},
                          {3, 0, "BKCALOUT"}, {2, 0, ""}, {5, 3, "SP"}, {7, 2, "SPHILIM"},
                          {5, 0, "MODEBLK"}};
    const JsonValue &terminals = json["record"]["terminals"];
    // The bound is the number of rows in the table above, so a new wired terminal needs a new row
    // and both loop bounds moved.
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE("terminal " + std::to_string(i + 1));
        EXPECT_EQ(expected[i].accessMethod, terminals[i]["accessMethod"].number);
        EXPECT_EQ(expected[i].viewType, terminals[i]["ViewType"].number);
        EXPECT_EQ(expected[i].readback, terminals[i]["readbackParameter"].text);
    }
    // Indexes 9 to 31 are terminals 10 to 32, which are not wired and keep access method 0.
    for (size_t i = 9; i < 32; ++i) EXPECT_EQ(0, terminals[i]["accessMethod"].number);
}

TEST(CliExamples, FaultySegmentJsonListsReportsInOrder) {
    InSourceTree here;
    JsonValue json = Json(Fbtrns(ExampleArgs("read", "faulty-segment", {"--json"})));
    ExpectShape(json);
    // Faults in single files, devices or terminals do not fail the read as a whole: the result
    // stays 0 and the ten errors below are told as events.
    EXPECT_EQ(0, json["result"].number);
    // The order is part of the check: faults of the host files come first, then those met while
    // the terminals are resolved. The tag in the second text has 24 characters and is quoted
    // whole, although the record keeps 16.
    EXPECT_EQ(std::vector<std::string>({"READ_FILE Device Address",
                                        "INV_TAG Device TT-203-INLET-TEMPERATURE",
                                        "READ_FILE Blkinfo View4Index",
                                        "READ_FILE Vcrusage Usage",
                                        "OPEN_FILE View",
                                        "BLOCK_OVER MUX-204 TI-204-33",
                                        "NO_TAG FIC-210",
                                        "NO_PARAM FI-201 SP",
                                        "NO_DEVICE PT-202",
                                        "NO_ON_DEMAND_VCR PI-202 PV"}),
              ErrorTexts(json));
    // The clean segment makes ten allocations; taking away the View table and the four view lists
    // leaves five.
    EXPECT_EQ(5, json["memory"]["allocations"].number);   // no View file, no views
    EXPECT_EQ(0, json["memory"]["live"].number);

    // The reports beside the events, each with its place: the section or key
    // line of a host file fault, the wiring row of a terminal's.
    const JsonValue &reports = json["reports"];
    // Fatal, because the table below indexes reports up to 16. There are more reports than error
    // events, so the two lists do not share indexes.
    ASSERT_EQ(20u, reports.items.size());
    // The report index counts from 0, lines and columns from 1; 0 and 0 mean that there is no
    // place inside the file, as when it cannot be opened. A column points at the value: after
    // "PdTag=" it is 7. In a row with a one-digit terminal the tag starts at 3, and after
    // "FI-201," the parameter starts at 10.
    struct Place {
        size_t report;
        const char *reported, *file;
        double line, column;
    } const places[] = {
        {1, "READ_FILE Device Address", "examples/faulty-segment/Hfs/Device.hfs", 13, 1},
        {3, "INV_TAG Device TT-203-INLET-TEMPERATURE", "examples/faulty-segment/Hfs/Device.hfs", 18, 7},
        {9, "OPEN_FILE View", "examples/faulty-segment/Hfs/View.hfs", 0, 0},
        {14, "NO_TAG FIC-210", "examples/faulty-segment/wiring.csv", 6, 3},
        {16, "NO_PARAM FI-201 SP", "examples/faulty-segment/wiring.csv", 7, 10},
    };
    for (const Place &p : places) {
        const JsonValue &report = reports[p.report];
        EXPECT_EQ(p.reported, report["reported"].text);
        EXPECT_EQ(p.file, report["file"].text) << p.reported;
        EXPECT_EQ(p.line, report["line"].number) << p.reported;
        EXPECT_EQ(p.column, report["column"].number) << p.reported;
    }
}

// --- JSON for any bytes -----------------------------------------------------

TEST(CliJson, BytesAboveAsciiAndControlCharactersStayValidJson) {
    ProjectFolder project;
    // The minimal set goes first, so that the Device.hfs written below is the one the run reads.
    project.WriteMinimalSet();
    // Mixes what JSON must escape (a quote, a backslash, 0x01, 0x1F and a tab) with three bytes
    // above ASCII. At 26 bytes it is also longer than the record's 16, which brings the INV_TAG
    // event checked at the end.
    const std::string tag = "FT-\xC4\xE9\xFF\"q\\b\x01\x1F\tx-LONG-TAG-20";
    project.Write("Device.hfs", "[Device 1]\nPdTag=" + tag + "\nNodeAddress=0x14\nDeviceClass=BASIC\n");
    // In CSV only the quote is doubled. The backslash is an ordinary character there, so it may
    // stand right before the closing quote.
    const std::string wiredTag = "T\xB0G\"\\";   // quoted below, the quote doubled
    ToolRun run =
        Fbtrns({"read", project.path(), "--terminal", "1,\"T\xB0G\"\"\\\",PV,in", "--json"});
    JsonValue json = Json(run);
    ExpectShape(json);
    // The record holds the first 16 bytes of the upper-cased tag.
    std::string upper = tag;
    // Only ASCII letters are raised. 0xE9 stays as it is, which the expected text relies on.
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    EXPECT_EQ(Latin1ToUtf8(upper.substr(0, 16)), json["record"]["devices"][0]["PdTag"].text);
    EXPECT_EQ(Latin1ToUtf8(wiredTag), json["record"]["terminals"][0]["BlockTag"].text);
    // The reports quote the texts as they were written.
    std::vector<std::string> errors = ErrorTexts(json);
    // Fatal, because front and back on an empty vector are undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ("INV_TAG Device " + Latin1ToUtf8(tag), errors.front());
    EXPECT_EQ("NO_TAG " + Latin1ToUtf8(wiredTag), errors.back());
}

// --- wiring ---------------------------------------------------------------

// A bad row is an error of the data, not of the command line: told with its
// file and line, and without the usage block.
TEST(CliWiring, ErrorsNameTheFileAndLine) {
    const std::string header = "terminal,block_tag,parameter,direction\n";
    // The number 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; it must be
    // refused as a direction, not passed on as another number.
    struct Case {
        const char *text;          // the wiring file; null: no file
        const char *terminal;      // a --terminal argument, or null
        const char *message;       // expected after the file name
    } const cases[] = {
        {"0,FIC100,PV,in\n", nullptr, ":2: terminal 0 is outside 1 to 32"},
        {"33,FIC100,PV,in\n", nullptr, ":2: terminal 33 is outside 1 to 32"},
        {"x,FIC100,PV,in\n", nullptr, ":2: terminal \"x\" is not a number"},
        {"1,A,PV,in\n\n1,B,PV,in\n", nullptr, ":4: terminal 1 is already wired at "},
        {"1,A,PV\n", nullptr, ":2: expected 4 fields"},
        {"1,A,PV,in,x\n", nullptr, ":2: expected 4 fields"},
        {"1,,PV,in\n", nullptr, ":2: block_tag is empty"},
        {"1,\"\",PV,in\n", nullptr, ":2: block_tag is empty"},
        {"1,A,PV,sideways\n", nullptr, ":2: direction \"sideways\" is neither"},
        {"1,A,PV,4294967296\n", nullptr, ":2: direction \"4294967296\" is neither"},
        {"1,\"A,PV,in\n", nullptr, ":2: malformed CSV"},
        {"1,A,PV,in\n", "1,B,PV,out", ":2"},   // the --terminal row names the file's row
        {"1,A,PV,in\r1,B,PV,in\r", nullptr, ":3: terminal 1 is already wired at "},   // CR alone
    };
    ProjectFolder folder(false);
    const std::string wiring = folder.path() + "/wiring.csv";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(wiring, header + c.text);
        std::vector<std::string> args = {"read", Example("clean-segment"), "--wiring", wiring};
        // The argument is joined to the rows of the file, so a terminal wired in both places is a
        // duplicate, just as it is within one file.
        if (c.terminal != nullptr) args.insert(args.end(), {"--terminal", c.terminal});
        ToolRun run = Fbtrns(args);
        EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        // Position 0 means that the text starts with the program's name; a text found later, or
        // not at all, gives another value.
        EXPECT_EQ(0u, run.err.find("fbtrns: ")) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("wiring.csv")) << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("usage:")) << run.err;
    }
}

TEST(CliWiring, HeaderIsRequired) {
    ProjectFolder folder(false);
    const std::string wiring = folder.path() + "/wiring.csv";
    // An empty file, a row where the header should be, and a header whose second column is named
    // tag instead of block_tag.
    for (const char *text : {"", "1,A,PV,in\n", "terminal,tag,parameter,direction\n"}) {
        WriteText(wiring, text);
        ToolRun run = Fbtrns({"read", Example("clean-segment"), "--wiring", wiring});
        EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status) << text;
        EXPECT_NE(std::string::npos, run.err.find("header terminal,block_tag,parameter,direction"));
    }
}

TEST(CliWiring, BadTerminalArgumentIsAUsageError) {
    // A terminal out of range, a missing field and an unknown direction: the kinds of mistake
    // refused in a file, but here the message quotes the argument, as there is no file and line to
    // name.
    for (const char *arg : {"99,A,PV,in", "1,A,PV", "1,A,PV,up"}) {
        ToolRun run = Fbtrns({"read", Example("clean-segment"), "--terminal", arg});
        EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status) << arg;
        EXPECT_NE(std::string::npos, run.err.find(std::string("--terminal ") + arg)) << run.err;
    }
}

// Lines ending in CR LF, LF or CR alone, a header in any letter case, blanks
// around fields, quoted fields, any letter case of in and out, and texts cut
// to the record's 16 and 32 bytes.
TEST(CliWiring, RowsReachTheRecordAsWritten) {
    ProjectFolder folder(false);
    const std::string wiring = folder.path() + "/wiring.csv";
    for (const char *end : {"\r\n", "\n", "\r"}) {
        // The second character of a one-character string is its terminating zero, so end[1] is
        // non-zero for CR LF alone.
        SCOPED_TRACE(end[1] != 0 ? "CR LF" : end[0] == '\n' ? "LF" : "CR");
        WriteText(wiring, std::string(" Terminal ,BLOCK_TAG, Parameter,direction") + end +
                              " 3 , fi-101 , out , IN " + end + "4,\"FI-101\",\"P,V\",Out" + end +
                              "5,ABCDEFGHIJKLMNOPQRST,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,-1" +
                              end);
        // Only the record is looked at, not the exit status, since the last row carries a
        // direction that is neither in nor out.
        JsonValue json = Json(Fbtrns({"read", Example("clean-segment"), "--wiring", wiring, "--json"}));
        const JsonValue &terminals = json["record"]["terminals"];
        EXPECT_EQ("fi-101", terminals[2]["BlockTag"].text);
        EXPECT_EQ("out", terminals[2]["ParameterName"].text);
        EXPECT_EQ(1, terminals[2]["direction"].number);
        EXPECT_EQ(1, terminals[2]["accessMethod"].number);   // normalised by the library
        EXPECT_EQ("P,V", terminals[3]["ParameterName"].text);
        EXPECT_EQ(2, terminals[3]["direction"].number);
        // The 20 letters A to T are cut after the 16th, P. The parameter below has 26 letters and
        // 10 digits, 36 in all, and is cut after the digit 5.
        EXPECT_EQ("ABCDEFGHIJKLMNOP", terminals[4]["BlockTag"].text);
        EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", terminals[4]["ParameterName"].text);
        EXPECT_EQ(-1, terminals[4]["direction"].number);
    }
}

// Where the system lets the file be read anyway (an administrator reads
// every file), the case cannot be made and is skipped.
TEST(CliWiring, UnreadableFileIsToldWithTheSystemsReason) {
    ProjectFolder folder(false);
    const std::string wiring = folder.path() + "/wiring.csv";
    WriteText(wiring, "terminal,block_tag,parameter,direction\n");
    chmod(wiring.c_str(), 0);
    // Trying to open the file asks the system itself, which covers whatever reason lets it be read
    // after the mode was cleared.
    if (FILE *readable = fopen(wiring.c_str(), "rb")) {
        fclose(readable);
        GTEST_SKIP() << "the file stays readable";
    }
    ToolRun run = Fbtrns({"read", Example("clean-segment"), "--wiring", wiring});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    EXPECT_EQ("", run.out);
    // The whole text is compared, so no usage block may follow. The reason comes from strerror
    // because its wording differs between systems.
    EXPECT_EQ("fbtrns: " + wiring + ": " + strerror(EACCES) + "\n", run.err);
}

// A wiring holds 64 KiB at most, whatever fills it: one byte more is
// refused, from a file as from standard input.
TEST(CliWiring, LargerThanAnyWiringIsRefused) {
    ProjectFolder folder(false);
    const std::string wiring = folder.path() + "/wiring.csv";
    const std::string header = "terminal,block_tag,parameter,direction\n";
    const std::string row = "1,FI-101,OUT,in\n";
    const size_t bound = 64u << 10;
    // The header has 39 bytes and the row 16, so 65481 newlines fill the file to exactly 65536
    // bytes. The empty lines hold no row but count towards the bound, and the one real row stands
    // at the very end.
    WriteText(wiring, header + std::string(bound - header.size() - row.size(), '\n') + row);
    EXPECT_EQ(FBTRNS_EXIT_OK, Fbtrns({"read", Example("clean-segment"), "--wiring", wiring}).status);
    WriteText(wiring, header + std::string(bound + 1 - header.size() - row.size(), '\n') + row);
    ToolRun run = Fbtrns({"read", Example("clean-segment"), "--wiring", wiring});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ("fbtrns: " + wiring + ": more than 65536 bytes, more than a wiring of 32 rows needs\n",
              run.err);
}

// A number other than 1 or 2 reaches the library as it stands.
TEST(CliWiring, BadDirectionReachesTheLibrary) {
    // The command line is well formed, so the run ends as failed and not as a usage error, and the
    // result is printed on standard output.
    ToolRun run = Fbtrns({"read", Example("clean-segment"), "--terminal", "1,FI-101,OUT,7"});
    EXPECT_EQ(FBTRNS_EXIT_FAILED, run.status);
    EXPECT_EQ(0u, run.out.find("result: 0x2000010A INV_ARG\n")) << run.out;
}

// --- exit statuses and faults -------------------------------------------------

TEST(CliExit, StatusFollowsTheResult) {
    // In turn: no command, no project folder, two folders, an unknown option and an unknown
    // command.
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({}).status);
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({"read"}).status);
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({"read", "a", "b"}).status);
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({"read", Example("clean-segment"), "--verbose"}).status);
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({"write"}).status);

    ToolRun help = Fbtrns({"--help"});
    EXPECT_EQ(FBTRNS_EXIT_OK, help.status);
    EXPECT_NE(std::string::npos, help.out.find("fbtrns read examples/clean-segment"));
    EXPECT_EQ(help.out, Fbtrns({"help"}).out);
    ToolRun readHelp = Fbtrns({"read", "--help"});
    EXPECT_EQ(FBTRNS_EXIT_OK, readHelp.status);
    EXPECT_NE(std::string::npos, readHelp.out.find("--wiring FILE"));
    EXPECT_EQ(0u, Fbtrns({"--version"}).out.find("fbtrns "));

    // The folder exists but holds no host files. That is a failed read, not a usage error, so the
    // result line still goes to standard output.
    ProjectFolder withoutHfs(false);
    ToolRun missing = Fbtrns({"read", withoutHfs.path()});
    EXPECT_EQ(FBTRNS_EXIT_FAILED, missing.status);
    EXPECT_EQ(0u, missing.out.find("result: 0x20000103 NO_DIRECTORY\n")) << missing.out;
}

// A usage error is named, then the usage of its command follows; after --
// a word starting with a dash is the project folder.
TEST(CliExit, UsageErrorsShowTheUsage) {
    ToolRun option = Fbtrns({"read", "--json", "-prj"});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, option.status);
    EXPECT_EQ("", option.out);
    // Without -- before it, -prj is taken for an option.
    EXPECT_EQ(0u, option.err.find("fbtrns: unknown option -prj\n")) << option.err;
    EXPECT_NE(std::string::npos, option.err.find("\nusage: fbtrns read PROJECT_FOLDER")) << option.err;
    // Only the usage of the command in question is shown, so the path command must not appear.
    EXPECT_EQ(std::string::npos, option.err.find("fbtrns path")) << option.err;

    // A format outside the choice is told alike by check and report.
    ToolRun format = Fbtrns({"check", Example("clean-segment"), "--format", "xml"});
    EXPECT_EQ(0u, format.err.find("fbtrns: --format is text, json or sarif, not xml\n")) << format.err;
    EXPECT_NE(std::string::npos, format.err.find("\nusage: fbtrns check PROJECT_FOLDER")) << format.err;

    // The failed status shows that the command line was accepted and the folder looked for. The
    // case needs a current directory without a folder of that name.
    ToolRun folder = Fbtrns({"read", "--json", "--", "-prj"});
    EXPECT_EQ(FBTRNS_EXIT_FAILED, folder.status) << folder.err;
    EXPECT_EQ((double)QZEFB_E_NO_DIRECTORY, Json(folder)["result"].number);

    ToolRun none = Fbtrns({"write"});
    // Only the first line is compared. As no known command was given, the usage that follows
    // covers the other commands as well, path among them.
    EXPECT_EQ("fbtrns: unknown command write", none.err.substr(0, none.err.find('\n')));
    EXPECT_NE(std::string::npos, none.err.find("\n       fbtrns path --list\n")) << none.err;
}

// A fault armed before the call hits the call's own allocations, and the
// figures are those of the call alone.
TEST(CliExit, FailedAllocationIsReportedWithTheCallsFigures) {
    // The number counts allocations from the start of the next run, so it is set right before that
    // run.
    QZEEnvFailAllocation(3);   // the block parameter table
    ToolRun run = Fbtrns({"read", Example("clean-segment"), "--json"});
    EXPECT_EQ(FBTRNS_EXIT_FAILED, run.status);
    JsonValue json = Json(run);
    EXPECT_EQ((double)QZEFB_E_NO_MEMORY, json["result"].number);
    EXPECT_EQ(std::vector<std::string>({"NO_MEMORY Blkparam"}), ErrorTexts(json));
    // The failed attempt is counted with the two that succeeded before it. Those two were given
    // back, which leaves nothing live.
    EXPECT_EQ(3, json["memory"]["allocations"].number);
    EXPECT_EQ(0, json["memory"]["live"].number);

    // The fault is armed anew for the second run, and its count starts from 1 again; here the very
    // first allocation fails.
    QZEEnvFailAllocation(1);
    ToolRun human = Fbtrns({"read", Example("clean-segment")});
    EXPECT_EQ(0u, human.out.find("result: 0x20000101 NO_MEMORY\n")) << human.out;
}

}  // namespace

// --- path -----------------------------------------------------------------

namespace {

TEST(CliPath, ListNamesEveryGetterWithItsArguments) {
    ToolRun run = Fbtrns({"path", "--list"});
    EXPECT_EQ(FBTRNS_EXIT_OK, run.status);
    // The count is fixed in the text, so adding or removing a getter means changing it here.
    EXPECT_EQ(0u, run.out.find("188 getters of CQZEFilePath")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("\nGetSystemAttributePath\n"));
    EXPECT_NE(std::string::npos, run.out.find(" templateName name\n"));   // argument order
    EXPECT_NE(std::string::npos, run.out.find("\nGetProjectTopDir\n"));
}

// The one resolver call a getter makes, its path and its result; - is a null
// name, and a number picks the overload that takes one.
TEST(CliPath, CallsOneGetterThroughTheResolvers) {
    struct Case {
        // The getter's name and its arguments. The output is a part that must occur somewhere in
        // the text, so a case may give just the line that matters.
        std::vector<std::string> args;
        const char *output;
    } const cases[] = {
        {{"GetSystemEtcPath", "-"},
         "resolver: GetSystemFolderPath \"ETC\"\npath: C:\\prj\\SYSTEM\\ETC\nresult: 0\n"},
        {{"GetSystemEtcPath", "a.txt"}, "resolver: GetSystemFilePath \"a.txt\"\n"},
        {{"GetFCSMatrixDefPath", "FCS0101", "12"},
         "resolver: GetFCSFilePath \"FCS0101\" \"Matrix12\" \"FCMTX\"\n"},
        {{"GetFCSMatrixDefPath", "FCS0101", "M1"},
         "resolver: GetFCSFilePath \"FCS0101\" \"M1\" \"FCMTX\"\n"},
        {{"GetSystemBatchCommPath", "0x3"}, "resolver: GetPath null 3 0 0 \"SYBATCOM\" null\n"},
        {{"GetProjectTopDir"}, "GetProjectTopDir()\npath: C:\\prj\nresult: 0\n"},
        // A negative number is an argument, passed as a C caller's would be.
        {{"GetSystemMatrixEDFPath", "-1"}, "resolver: GetPath null 4294967295 0 0 \"MTXEDF\" null\n"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"path"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The option comes after the arguments, so "-" and "-1" are met first and must be taken as
        // arguments, not as options. The project is plain text to the resolver, so a drive path
        // serves on any system. As an unsigned 32-bit number -1 is 4294967295, while "12" is read
        // as a number and gives Matrix12 where "M1" stays a name.
        args.insert(args.end(), {"--project", "C:\\prj"});
        ToolRun run = Fbtrns(args);
        EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << c.args[0] << run.err;
        EXPECT_NE(std::string::npos, run.out.find(c.output)) << run.out;
    }
}

TEST(CliPath, ResolverFailureIsTheExitStatus) {
    // The result set here outlives the run, so it is put back to 0 straight afterwards; otherwise
    // the getters called by later tests would fail too.
    QZEEdaSetResolverResult(7);
    ToolRun run = Fbtrns({"path", "GetFCSProgPath", "FCS0101", "--project", "P"});
    QZEEdaSetResolverResult(0);
    EXPECT_EQ(FBTRNS_EXIT_FAILED, run.status);
    // On failure the path is printed empty and the resolver's own number follows as the result.
    EXPECT_NE(std::string::npos, run.out.find("path: \nresult: 7\n")) << run.out;
}

TEST(CliPath, UsageErrors) {
    // The number -2147483649 is one below the smallest 32-bit integer and is refused, whereas -1
    // is accepted in the cases above. The type is spelled out because nested braces alone give the
    // loop nothing to deduce from.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"path"},
             {"path", "GetSystemEtcPath", "-"},                       // no --project
             {"path", "GetNoSuchPath", "--project", "P"},
             {"path", "GetSystemEtcPath", "--project", "P"},          // one argument missing
             {"path", "GetSystemBatchCommPath", "-2147483649", "--project", "P"},
             {"path", "--list", "GetSystemEtcPath"},                  // --list stands alone
         }) {
        ToolRun run = Fbtrns(args);
        EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status) << args.back();
        EXPECT_EQ("", run.out);
        // The leading newline makes sure that a message line stands before the usage.
        EXPECT_NE(std::string::npos, run.err.find("\nusage: fbtrns path GETTER")) << run.err;
    }
}

// A wrong count of arguments shows what each overload of the getter takes.
TEST(CliPath, ArgumentCountErrorShowsTheSignatures) {
    ToolRun run = Fbtrns({"path", "GetFCSMatrixDefPath", "--project", "P"});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    // Both overloads must be listed in this order and wording, directly between the message and
    // the usage. What follows "usage: fbtrns path" is left open.
    EXPECT_EQ(0u, run.err.find("fbtrns: path: GetFCSMatrixDefPath takes other arguments:\n"
                               "  GetFCSMatrixDefPath(const char *stationName, const char *name, "
                               "CString *path)\n"
                               "  GetFCSMatrixDefPath(const char *stationName, unsigned int number, "
                               "CString *path)\n"
                               "usage: fbtrns path"))
        << run.err;
}

}  // namespace
