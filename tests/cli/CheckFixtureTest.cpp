// SPDX-License-Identifier: MIT
// fbtrns check on small edits of the clean example: what it says of each
// fault, and that read tells each report in the same words.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "ToolRun.h"

namespace {

// One edit of a host file of the clean example: the first occurrence of from
// becomes to.
struct Edit {
    const char *file;
    std::string from, to;
};

// The clean example's host files in a folder of their own, edited.
void WriteEdited(const ProjectFolder &project, const std::vector<Edit> &edits) {
    const std::string hfs = Example("clean-segment") + "/Hfs";
    for (const auto &entry : std::filesystem::directory_iterator(hfs)) {
        std::string name = entry.path().filename().string();
        std::string text = ReadText(entry.path().string());
        for (const Edit &edit : edits) {
            if (name != edit.file) continue;
            size_t at = text.find(edit.from);
            EXPECT_NE(std::string::npos, at) << edit.from;
            if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
        }
        project.WriteRaw(name, text);
    }
}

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
    WriteEdited(project, {{"Device.hfs", "PdTag=FT-101\r\n", ""},
                          {"Device.hfs", "NodeAddress=21", "NodeAddress=300"},
                          {"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"},
                          {"View.hfs", "DataSize=4", "DataSize=0"}});
    const std::string wiring = Example("clean-segment") + "/wiring.csv";
    JsonValue read = Parsed(Fbtrns({"read", project.path(), "--wiring", wiring, "--json"}));
    JsonValue check = Parsed(Fbtrns({"check", project.path(), "--wiring", wiring, "--format", "json"}));
    std::vector<std::string> readErrors, checkErrors;
    for (const JsonValue &r : read["reports"].items)
        if (r["kind"].text == "error") readErrors.push_back(r["message"].text);
    for (const JsonValue &d : check["folders"][0]["diagnostics"].items)
        if (d["kind"].text == "error") checkErrors.push_back(d["message"].text);
    EXPECT_EQ(checkErrors, readErrors);
    ASSERT_FALSE(readErrors.empty());
    EXPECT_EQ("[Device 2] has no PdTag; the device is left out", readErrors[0]);
}

// Colours on a terminal unless NO_COLOR is set, or when asked for; never in
// a pipe by default.
TEST(CheckText, ColourSwitch) {
    InSourceTree here;
    static char noColour[] = "NO_COLOR=1", colourAllowed[] = "NO_COLOR=";
    const char *set = getenv("NO_COLOR");
    const bool allowed = set == nullptr || *set == '\0';
    struct Case {
        std::vector<std::string> more;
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
        if (c.noColourSet) putenv(colourAllowed);
        EXPECT_EQ(c.coloured, run.out.find("\x1b[1;31merror\x1b[0m") != std::string::npos)
            << c.terminal << " " << c.noColourSet << " " << (c.more.empty() ? "" : c.more.back());
        EXPECT_EQ(c.coloured, run.out.find('\x1b') != std::string::npos);
    }
    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns(ExampleArgs("check", "faulty-segment", {"--color=red"})).status);
}

// At most N diagnostics in the text, then how many more and where they all
// are; JSON keeps every one.
TEST(CheckText, MaxDiagnostics) {
    InSourceTree here;
    ToolRun all = Fbtrns(ExampleArgs("check", "faulty-segment"));
    ToolRun few = Fbtrns(ExampleArgs("check", "faulty-segment", {"--max-diagnostics", "3"}));
    EXPECT_EQ(all.status, few.status);
    size_t errors = 0;
    for (size_t at = few.out.find(": error: "); at != std::string::npos; at = few.out.find(": error: ", at + 1))
        ++errors;
    EXPECT_EQ(3u, errors) << few.out;
    EXPECT_NE(std::string::npos,
              few.out.find("fbtrns check: 7 more diagnostics not shown (--max-diagnostics 3); "
                           "--format json and --format sarif hold them all\n"))
        << few.out;
    EXPECT_NE(std::string::npos, few.out.find("examples/faulty-segment: 10 errors"));
    JsonValue json = Parsed(Fbtrns(ExampleArgs("check", "faulty-segment", {"--max-diagnostics", "3", "--format", "json"})));
    EXPECT_EQ(11u, json["folders"][0]["diagnostics"].items.size());
}

}  // namespace
