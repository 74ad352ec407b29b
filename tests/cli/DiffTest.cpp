// SPDX-License-Identifier: MIT
// fbtrns diff end to end, in process: pairs made from the examples by one
// edit each, a folder against itself and its snapshot, snapshots refused,
// and the markdown of one pair as a golden.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

const int kChanged = 1;   // diff(1)'s status

struct Edit {
    const char *file;   // in Hfs
    const char *from;   // lines end in "\n", as the file's lines end
    const char *to;
};

std::string AsLinesOf(const std::string &text, const std::string &file) {
    if (file.find("\r\n") == std::string::npos) return text;
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// examples/<name> copied to folder, with the edit made once.
void CopyExample(const std::string &name, const std::string &folder, const Edit *edit) {
    fs::copy(Example(name), folder, fs::copy_options::recursive);
    if (edit == nullptr) return;
    const std::string path = folder + "/Hfs/" + edit->file;
    std::string text = ReadText(path);
    const std::string from = AsLinesOf(edit->from, text);
    const size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << edit->from;
    text.replace(at, from.size(), AsLinesOf(edit->to, text));
    WriteText(path, text);
}

JsonValue Parsed(const ToolRun &run) {
    JsonValue json;
    std::string error;
    EXPECT_TRUE(ParseJson(run.out, &json, &error)) << error << "\n" << run.out << run.err;
    return json;
}

// A change in one line: kind, change, identity, and a changed field with its
// values: "terminal changed 3 readAccess.offset 6 10".
std::string Line(const JsonValue &change) {
    std::string line = change["kind"].text + " " + change["change"].text;
    for (const auto &member : change.members) {
        const std::string &key = member.first;
        if (key == "kind" || key == "change" || key == "texts") continue;
        if ((key == "old" || key == "new") && change["change"].text != "changed") continue;
        const JsonValue &v = member.second;
        line += " " + (v.type == JsonValue::String ? v.text : std::to_string((long long)v.number));
    }
    return line;
}

std::vector<std::string> Lines(const JsonValue &diff) {
    std::vector<std::string> lines;
    for (const JsonValue &change : diff["changes"].items) lines.push_back(Line(change));
    return lines;
}

bool Has(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// Each pair: an example against itself edited once. Where an edit reaches
// further (a device's blocks lose their device), the changes named are
// among those told; else they are all of them.
TEST(DiffPairs, OneEditEach) {
    struct Case {
        const char *what;
        const char *example;
        Edit edit;
        const char *summary;
        std::vector<std::string> changes;
        bool all;
    } const cases[] = {
        {"a view parameter's DataSize moves the offsets behind it", "clean-segment",
         {"View.hfs", "ParameterName=GAIN\nDataSize=4", "ParameterName=GAIN\nDataSize=8"},
         "1 terminal changed",
         {"terminal changed 3 readAccess.offset 6 10"}, true},
        {"a VCR renumbered", "clean-segment", {"Vcrusage.hfs", "[VCR Usage 2]", "[VCR Usage 9]"},
         "1 device changed", {"vcr added FT-101 9", "vcr removed FT-101 2"}, true},
        {"a device's node address", "clean-segment",
         {"Device.hfs", "NodeAddress=0x14", "NodeAddress=0x18"}, "1 device changed",
         {"device changed FT-101 NodeAddress 20 24"}, true},
        {"a block added and another removed", "clean-segment",
         {"Blkinfo.hfs", "BlockTag=TB-FT101", "BlockTag=TB-FT109"}, "1 device changed",
         {"block added FT-101 TB-FT109", "block removed FT-101 TB-FT101"}, true},
        {"a device replaced by another tag", "clean-segment",
         {"Device.hfs", "PdTag=FV-101", "PdTag=FV-102"},
         "3 terminals changed, 1 device added, 1 device removed, 6 new faults",
         {"terminal changed 6 accessMethod 2 0", "device added FV-102", "device removed FV-101",
          "report added NO_DEVICE", "report added NO_ON_DEMAND_VCR"}, false},
        // The tag fits the record now, and the blocks, which name the device by
        // its whole tag, have none.
        {"a fault fixed and another brought in", "faulty-segment",
         {"Device.hfs", "PdTag=TT-203-INLET-TEMPERATURE", "PdTag=TT-203-INLET-TEM"},
         "1 terminal changed, 1 device changed, 1 fault gone, 2 new",
         {"terminal changed 4 accessMethod 4 0", "block removed TT-203-INLET-TEM TI-203",
          "report removed INV_TAG", "report added NO_DEVICE", "report added NO_ON_DEMAND_VCR"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder base(false);
        const std::string edited = base.path() + "/new";
        CopyExample(c.example, edited, &c.edit);
        const std::string wiring = Example(c.example) + "/wiring.csv";
        ToolRun text = Fbtrns({"diff", Example(c.example), edited, "--wiring", wiring});
        EXPECT_EQ(kChanged, text.status) << text.err;
        EXPECT_EQ(0u, text.out.find(std::string(c.summary) + "\n\n")) << text.out;

        ToolRun run = Fbtrns({"diff", Example(c.example), edited, "--wiring", wiring, "--format",
                              "json"});
        EXPECT_EQ(kChanged, run.status);
        JsonValue json = Parsed(run);
        EXPECT_EQ(std::vector<std::string>({"version", "old", "new", "changes"}), json.Keys());
        EXPECT_EQ(1, json["version"].number);
        EXPECT_EQ("folder", json["new"]["source"].text);
        std::vector<std::string> lines = Lines(json);
        if (c.all) {
            EXPECT_EQ(c.changes, lines);
        } else {
            for (const std::string &change : c.changes)
                EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), change)) << change;
        }
    }
}

// An access is told in the terminal's terms, once for all of its members
// that move; a new fault with its place.
TEST(DiffPairs, TextTellsEachChangeInItsTerms) {
    ProjectFolder base(false);
    const std::string edited = base.path() + "/new";
    const Edit edit = {"View.hfs", "ParameterName=GAIN\nDataSize=4", "ParameterName=GAIN\nDataSize=8"};
    CopyExample("clean-segment", edited, &edit);
    ToolRun run = Fbtrns({"diff", Example("clean-segment"), edited, "--wiring",
                          Example("clean-segment") + "/wiring.csv"});
    EXPECT_EQ("1 terminal changed\n\n"
              "terminal 3 FIC-101.RESET in: read access view 1033+6 vcr 3 \xE2\x86\x92 view 1033+10 vcr 3\n",
              run.out);
}

// The result, between two snapshots of other wirings: a direction that
// ends development with INV_ARG. The wiring's own fields are told too.
TEST(DiffPairs, ResultIsToldWithItsName) {
    ProjectFolder base(false);
    const std::string before = base.path() + "/before.json", after = base.path() + "/after.json";
    WriteText(before, Fbtrns({"read", Example("clean-segment"), "--terminal", "1,FI-101,OUT,in",
                              "--json"}).out);
    WriteText(after, Fbtrns({"read", Example("clean-segment"), "--terminal", "1,fi-101,OUT,7",
                             "--json"}).out);
    ToolRun run = Fbtrns({"diff", before, after});
    EXPECT_EQ(kChanged, run.status);
    EXPECT_EQ(0u, run.out.find("result changed, 1 terminal changed, 1 new fault\n\n"
                               "result: 0 \xE2\x86\x92 0x2000010A INV_ARG\n"))
        << run.out;
    std::vector<std::string> lines = Lines(Parsed(Fbtrns({"diff", before, after, "--format", "json"})));
    ASSERT_LE(3u, lines.size());
    EXPECT_EQ("result changed result 0 536871178", lines[0]);
    EXPECT_EQ("terminal changed 1 BlockTag FI-101 fi-101", lines[1]);
    EXPECT_EQ("terminal changed 1 direction 1 7", lines[2]);
}

// A folder against itself, and against its own snapshot either way round
// with the snapshot's wiring: nothing changed. A snapshot is read back to
// the byte: a tag with bytes above 0x7F and a control byte in it too.
TEST(DiffSame, FolderAgainstItselfAndItsSnapshot) {
    ProjectFolder base(false);
    for (const char *example : {"clean-segment", "faulty-segment"}) {
        SCOPED_TRACE(example);
        const std::string folder = Example(example);
        const std::string wiring = folder + "/wiring.csv";
        const std::string snapshot = base.path() + "/" + example + ".json";
        ToolRun read = Fbtrns({"read", folder, "--wiring", wiring, "--terminal",
                               "20,FIC-\xE9\x01x,PV,in", "--json"});
        WriteText(snapshot, read.out);
        const std::vector<std::vector<std::string>> pairs = {
            {folder, folder, "--wiring", wiring, "--terminal", "20,FIC-\xE9\x01x,PV,in"},
            {folder, snapshot},
            {snapshot, folder + "/"},   // a folder named with a separator at its end
            {snapshot, snapshot},
        };
        for (std::vector<std::string> args : pairs) {
            SCOPED_TRACE(args[0] + " " + args[1]);
            args.insert(args.begin(), "diff");
            ToolRun run = Fbtrns(args);
            EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << run.err;
            EXPECT_EQ("no change\n", run.out);
            args.insert(args.end(), {"--format", "json"});
            JsonValue json = Parsed(Fbtrns(args));
            EXPECT_TRUE(json["changes"].items.empty());
            EXPECT_EQ(args[1] == snapshot ? "snapshot" : "folder", json["old"]["source"].text);
        }
    }
}

// A snapshot edited by hand is read as it stands: its one change is told.
TEST(DiffSame, SnapshotValuesAreReadBack) {
    ProjectFolder base(false);
    const std::string folder = Example("clean-segment");
    const std::string snapshot = base.path() + "/before.json";
    std::string json = Fbtrns({"read", folder, "--json"}).out;
    const std::string from = "\"NodeAddress\": 20,";
    ASSERT_NE(std::string::npos, json.find(from));
    WriteText(snapshot, json.replace(json.find(from), from.size(), "\"NodeAddress\": 30,"));
    ToolRun run = Fbtrns({"diff", snapshot, folder, "--format", "json"});
    EXPECT_EQ(kChanged, run.status);
    EXPECT_EQ(std::vector<std::string>({"device changed FT-101 NodeAddress 30 20"}),
              Lines(Parsed(run)));
}

// Trouble is exit status 2 with what is wrong, and no output.
TEST(DiffTrouble, UnreadableSidesAreRefused) {
    ProjectFolder base(false);
    const std::string folder = Example("clean-segment");
    const std::string good = Fbtrns({"read", folder, "--json"}).out;
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string wanted = "fbtrns diff reads format version 1, as fbtrns read --json writes it";
    struct Case {
        std::string text;
        std::string message;
    } const cases[] = {
        {"not JSON", "not a snapshot that fbtrns read --json writes"},
        {"[]", "not a snapshot that fbtrns read --json writes"},
        {replaced("\"version\": 1", "\"version\": 2"), "a snapshot of format version 2; " + wanted},
        {replaced("\"version\": 1,", ""), "a snapshot without a format version; " + wanted},
        {replaced("\"NodeAddress\": 20,", "\"NodeAddress\": 300,"),
         "not a snapshot that fbtrns read --json writes: its record is none it writes"},
        {replaced("\"PdTag\": \"FT-101\"", "\"PdTag\": \"FT-101-LONGER-THAN-16\""),
         "not a snapshot that fbtrns read --json writes: its record is none it writes"},
        {replaced("\"NodeAddress\": 20,", "\"NodeAddress\": \"20\","),
         "not a snapshot that fbtrns read --json writes"},
        {replaced("\"NodeAddress\": 20,", "\"NodeAddress\": 1e300,"),
         "not a snapshot that fbtrns read --json writes"},
        {replaced("\"result\": 0,", "\"result\": -1,"),
         "not a snapshot that fbtrns read --json writes"},
        {std::string((64u << 20) + 1, ' '),
         "more than 67108864 bytes, larger than a snapshot may be"},
    };
    const std::string snapshot = base.path() + "/snapshot.json";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        WriteText(snapshot, c.text);
        ToolRun run = Fbtrns({"diff", snapshot, folder});
        EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
        EXPECT_EQ("", run.out);
        EXPECT_EQ("fbtrns: " + snapshot + ": " + c.message + "\n", run.err);
    }
    // A report without the sentence that diff tells.
    std::string faulty = Fbtrns({"read", Example("faulty-segment"), "--json"}).out;
    ASSERT_NE(std::string::npos, faulty.find("\"message\":"));
    WriteText(snapshot, faulty.replace(faulty.find("\"message\":"), 10, "\"said\":"));
    ToolRun said = Fbtrns({"diff", snapshot, folder});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, said.status);
    EXPECT_EQ("fbtrns: " + snapshot + ": not a snapshot that fbtrns read --json writes\n", said.err);
    ProjectFolder noHfs(false);
    ToolRun run = Fbtrns({"diff", folder, noHfs.path()});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    EXPECT_EQ("fbtrns: " + noHfs.path() +
                  ": no host file set: the library finds no Hfs folder (NO_DIRECTORY)\n",
              run.err);
    run = Fbtrns({"diff", folder, base.path() + "/none"});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    EXPECT_TRUE(Has(run.err, "/none: No such file or directory")) << run.err;
    WriteText(snapshot, good);
    run = Fbtrns({"diff", snapshot, snapshot, "--terminal", "1,FI-101,OUT,in"});
    EXPECT_EQ(FBTRNS_EXIT_USAGE, run.status);
    EXPECT_TRUE(Has(run.err, "OLD and NEW are both snapshots")) << run.err;
    EXPECT_TRUE(Has(run.err, "usage: fbtrns diff OLD NEW")) << run.err;
}

// While it lives, the working folder is the given one, so that the paths
// in the output are the same on every machine.
class InFolder {
public:
    explicit InFolder(const std::string &folder) : before_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(before_); }
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    fs::path before_;
};

// The markdown of a change request, written to a file with -o.
TEST(DiffOutput, MarkdownMatchesGolden) {
    ProjectFolder base(false);
    CopyExample("faulty-segment", base.path() + "/old", nullptr);
    const Edit edit = {"Device.hfs", "PdTag=TT-203-INLET-TEMPERATURE", "PdTag=TT-203-INLET-TEM"};
    CopyExample("faulty-segment", base.path() + "/new", &edit);
    InFolder here(base.path());
    ToolRun run = Fbtrns({"diff", "old", "new", "--wiring", "old/wiring.csv", "--format",
                          "markdown", "-o", "change.md"});
    EXPECT_EQ(kChanged, run.status) << run.err;
    EXPECT_EQ("", run.out);
    ExpectGolden("diff-faulty-segment.md", ReadText("change.md"));
}

}  // namespace
