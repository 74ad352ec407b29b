// SPDX-License-Identifier: MIT
// fbtrns check end to end, in process: the faulty example's diagnostics as a
// golden, exit statuses over several folders, the tool's notes and
// suggestions on small fixtures.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "HostFileFixture.h"
#include "JsonCheck.h"
#include "ToolRun.h"

namespace {

bool Has(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

TEST(CheckExamples, FaultySegmentMatchesGolden) {
    InSourceTree here;
    ToolRun run = Fbtrns(ExampleArgs("check", "faulty-segment"));
    EXPECT_EQ(FBTRNS_EXIT_FAILED, run.status);
    EXPECT_EQ("", run.err);
    ExpectGolden("check-faulty-segment.txt", run.out);
}

// Every diagnostic of the faulty example in JSON has a file, and each of its
// host file faults a line; the counts are those of the diagnostics.
TEST(CheckExamples, FaultySegmentJsonLocatesEveryDiagnostic) {
    InSourceTree here;
    ToolRun run = Fbtrns(ExampleArgs("check", "faulty-segment", {"--format", "json"}));
    JsonValue json;
    std::string error;
    ASSERT_TRUE(ParseJson(run.out, &json, &error)) << error << run.out;
    EXPECT_EQ(2, json["formatVersion"].number);
    ASSERT_EQ(1u, json["folders"].items.size());
    const JsonValue &folder = json["folders"][0];
    EXPECT_EQ("examples/faulty-segment", folder["folder"].text);
    double counted[3] = {0, 0, 0};
    for (const JsonValue &d : folder["diagnostics"].items) {
        SCOPED_TRACE(d["message"].text);
        counted[d["kind"].text == "error" ? 0 : d["kind"].text == "warning" ? 1 : 2] += 1;
        EXPECT_EQ(0u, d["file"].text.find("examples/faulty-segment"));
        if (d["file"].text.find("/Hfs/") != std::string::npos && d["name"].text != "OPEN_FILE") {
            EXPECT_LT(0, d["line"].number);
        }
    }
    EXPECT_EQ(counted[0], folder["errors"].number);
    EXPECT_EQ(counted[1], folder["warnings"].number);
    EXPECT_EQ(counted[2], folder["notes"].number);
    EXPECT_EQ(0, folder["result"].number);
}

// A summary line per folder; exit 1 when any has an error, with --strict a
// note too; 2 for a usage error.
TEST(CheckExit, StatusOverSeveralFolders) {
    InSourceTree here;
    ProjectFolder empty;
    empty.WriteMinimalSet();
    empty.Write("Device.hfs", "; no device yet\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines;   // in the output, in this order
    } const cases[] = {
        {ExampleArgs("check", "clean-segment"), FBTRNS_EXIT_OK,
         {"examples/clean-segment: 0 errors, 0 warnings, 0 notes\n"}},
        {ExampleArgs("check", "clean-segment", {"--strict"}), FBTRNS_EXIT_OK, {}},
        {{"check", "examples/clean-segment", "examples/no-such-project"}, FBTRNS_EXIT_FAILED,
         {"examples/clean-segment: 0 errors", "examples/no-such-project/Hfs: error: ",
          "examples/no-such-project: 1 error, 0 warnings, 0 notes; the call returned 0x20000103 "
          "NO_DIRECTORY\n"}},
        // An empty Device.hfs is no error, but an engineer wants to know.
        {{"check", empty.path()}, FBTRNS_EXIT_OK,
         {"/Hfs/Device.hfs: note: no [Device n] section was read; the record has no devices "
          "[EMPTY_TABLE]\n"}},
        {{"check", empty.path(), "--strict"}, FBTRNS_EXIT_FAILED, {}},
        // The Hfs folder itself named: the project folder is suggested.
        {{"check", "examples/clean-segment/Hfs"}, FBTRNS_EXIT_FAILED,
         {"examples/clean-segment/Hfs/Hfs: note: did you mean examples/clean-segment?\n"}},
        {{"check"}, FBTRNS_EXIT_USAGE, {}},
        {{"check", "examples/clean-segment", "--format", "xml"}, FBTRNS_EXIT_USAGE, {}},
        {{"check", "examples/clean-segment", "--verbose"}, FBTRNS_EXIT_USAGE, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.back());
        ToolRun run = Fbtrns(c.args);
        EXPECT_EQ(c.status, run.status) << run.out << run.err;
        size_t pos = 0;
        for (const std::string &line : c.lines) {
            pos = run.out.find(line, pos);
            EXPECT_NE(std::string::npos, pos) << line << "\n" << run.out;
            if (pos == std::string::npos) break;
        }
    }
}

// The Hfs folder named as "." or ".." from inside it: the folder above it is
// suggested, as for a path that ends in Hfs.
TEST(CheckSuggestions, ProjectFolderAboveAnHfsFolderNamedByDots) {
    ProjectFolder project;
    std::filesystem::create_directory(project.path() + "/Hfs/sub");
    std::filesystem::path before = std::filesystem::current_path();
    const struct {
        const char *cwd, *folder, *line;
    } cases[] = {
        {"/Hfs", ".", "Hfs: note: did you mean ..?\n"},
        {"/Hfs/sub", "..", "../Hfs: note: did you mean ../..?\n"},
        {"", ".", ""},   // a project folder: no suggestion
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cwd) + " " + c.folder);
        std::filesystem::current_path(project.path() + c.cwd);
        ToolRun run = Fbtrns({"check", c.folder});
        std::filesystem::current_path(before);
        if (*c.line != '\0') EXPECT_TRUE(Has(run.out, c.line)) << run.out;
        else EXPECT_FALSE(Has(run.out, "did you mean")) << run.out;
    }
}

// The closest block tags for an unknown tag, the closest parameter names of
// the block for an unknown parameter; the place is the --terminal argument.
TEST(CheckSuggestions, ClosestTagsAndParameterNames) {
    InSourceTree here;
    ToolRun run = Fbtrns({"check", "examples/faulty-segment", "--terminal", "1,FIC-21,PV,in",
                          "--terminal", "2,FI-201,MODE_BLX,in"});
    EXPECT_TRUE(Has(run.out, "note: did you mean FIC-201, FI-201?\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "note: did you mean MODE_BLK?\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "--terminal 1,FIC-21,PV,in: error: ")) << run.out;
    // As Blkparam.hfs writes the names, nearest first; measured to either
    // spelling of each.
    run = Fbtrns({"check", "examples/clean-segment", "--terminal", "3,FIC-101,SP_HI_LIMX,out", "--terminal",
                  "4,FIC-101,SPHILIMX,out"});
    EXPECT_TRUE(Has(run.out, "--terminal 3,FIC-101,SP_HI_LIMX,out: note: did you mean SP_HI_LIM, SP_LO_LIM?\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "--terminal 4,FIC-101,SPHILIMX,out: note: did you mean SP_HI_LIM?\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "SPHILIM?")) << run.out;
}

}  // namespace
