// SPDX-License-Identifier: MIT
// fbtrns streams a call's reports: a Blkinfo.hfs of empty sections makes
// sixteen reports a section, and whatever their number the tool's peak memory
// grows only with the sections (the library's table), not with the reports,
// while every report reaches the output of read; report's page lists the
// first kListedReports and tells how many more there were; check writes each
// diagnostic as it finds it and stays near read. The tool runs as a child process,
// whose peak resident memory getrusage gives; the test holds no output while
// it spawns one, since the child's figure includes what it shared with its
// parent before it ran the tool.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostFileFixture.h"
#include "QZEEnvObserve.h"

extern char **environ;

namespace {

// A warning and an error for each of the eight required keys of a block.
const size_t kReportsPerSection = 16;
// The journal lines of those: a warning line, then an error and its log entry.
const size_t kEventsPerSection = 24;
// The few already fill every store of the environment stand-in (a third of
// the journal's lines are messages), so that only the tool's own growth shows.
const size_t kFewSections = 8500, kManySections = 13000;
static_assert(kFewSections * kReportsPerSection / 2 > QZE_ENV_KEPT_LINES,
              "the few sections leave a store of the stand-in unfilled");
// What the tool may grow by per section beyond the few: the block table's
// record and then some. Holding the reports would cost some 13 KB a section.
const long kGrowthPerSectionBytes = 400;
const long kPeakBoundBytes = 128l << 20;

struct ToolRun {
    int status = -1;
    long peakBytes = 0;
    std::string outputPath;   // the tool's standard output
};

// fbtrns command folder [option], its standard output into a file of folder.
ToolRun RunFbtrns(const char *command, const ProjectFolder &project, const char *option) {
    ToolRun run;
    run.outputPath = project.path() + "/fbtrns-" + command + (option != nullptr ? option : "") + ".out";
    const std::string &outputPath = run.outputPath;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {FBTRNS_PATH, command, project.path()};
    if (option != nullptr) args.push_back(option);
    std::vector<char *> argv;
    for (std::string &arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawn(&child, FBTRNS_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return run;
    run.status = WEXITSTATUS(status);
    run.peakBytes = usage.ru_maxrss * 1024l;   // kilobytes on Linux
    return run;
}

ToolRun ReadWithFbtrns(const ProjectFolder &project, const char *option) {
    return RunFbtrns("read", project, option);
}

void WriteEmptySections(const ProjectFolder &project, size_t sections) {
    std::string blkinfo;
    for (size_t n = 1; n <= sections; ++n) blkinfo += "[Block " + std::to_string(n) + "]\n";
    project.Write("Blkinfo.hfs", blkinfo);
    for (const char *name : {"Device.hfs", "Blkparam.hfs", "Terminal.hfs", "Vcrusage.hfs", "View.hfs"})
        project.Write(name, "");
}

// Lines of the file that begin with any of prefixes, and whether the line
// wanted is among them.
size_t LinesBeginning(const std::string &path, std::vector<std::string> prefixes,
                      const std::string &wanted, bool *found) {
    std::ifstream in(path, std::ios::binary);
    size_t count = 0;
    *found = false;
    for (std::string line; std::getline(in, line);) {
        *found = *found || line == wanted;
        for (const std::string &prefix : prefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) {
                ++count;
                break;
            }
    }
    return count;
}

TEST(ReportStreamTest, PeakMemoryGrowsWithTheSectionsNotWithTheReports) {
    ProjectFolder few, many;
    WriteEmptySections(few, kFewSections);
    WriteEmptySections(many, kManySections);

    ToolRun small = ReadWithFbtrns(few, nullptr);
    ToolRun large = ReadWithFbtrns(many, nullptr);
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    const size_t reports = kReportsPerSection * kManySections;
    bool found = false;
    EXPECT_EQ(LinesBeginning(large.outputPath, {"  warning ", "  error "},
                             "reports: " + std::to_string(reports), &found),
              reports);
    EXPECT_TRUE(found) << "no line \"reports: " << reports << "\"";
    EXPECT_LT(large.peakBytes - small.peakBytes,
              kGrowthPerSectionBytes * (long)(kManySections - kFewSections))
        << "peaks " << small.peakBytes << " and " << large.peakBytes << " bytes";
    EXPECT_LT(large.peakBytes, kPeakBoundBytes);

    ToolRun json = ReadWithFbtrns(many, "--json");
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(LinesBeginning(json.outputPath, {"    \"MSG ", "    \"ERR ", "    \"LOG "},
                             "  \"memory\": {", &found),
              kEventsPerSection * kManySections);
    EXPECT_TRUE(found) << "the JSON ends early";
    EXPECT_LT(json.peakBytes - small.peakBytes,
              kGrowthPerSectionBytes * (long)(kManySections - kFewSections))
        << "peaks " << small.peakBytes << " and " << json.peakBytes << " bytes";
}

}  // namespace

namespace {

// The page of a call with some hundred thousand reports lists the first
// kListedReports and tells the rest in one line; holding them all would cost
// the page's some 200 bytes a report and the kept report's some 500.
TEST(ReportStreamTest, ReportPageListsTheBoundAndTellsTheRest) {
    const size_t kListedReports = 1000;   // as tools/fbtrns/report/ReportModel.h names it
    ProjectFolder few, many;
    WriteEmptySections(few, kFewSections);
    WriteEmptySections(many, kManySections);

    ToolRun small = RunFbtrns("report", few, nullptr);
    ToolRun large = RunFbtrns("report", many, nullptr);
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    const size_t reports = kReportsPerSection * kManySections;
    const size_t unlistedPerKind = (reports - kListedReports) / 2;   // a warning and an error a key
    const std::string more = "<p class=\"more\">" + std::to_string(reports - kListedReports) +
                             " more reports are not listed here, the page lists the first " +
                             std::to_string(kListedReports) + " (" + std::to_string(unlistedPerKind) +
                             " error READ_FILE, " + std::to_string(unlistedPerKind) +
                             " warning 7719); <code>fbtrns check</code> lists them all.</p>";
    bool found = false;
    EXPECT_EQ(LinesBeginning(large.outputPath, {"<li id=\"report-"}, more, &found), kListedReports);
    EXPECT_TRUE(found) << "no line " << more;
    EXPECT_EQ(LinesBeginning(large.outputPath, {"<li id=\"report-" + std::to_string(kListedReports) + "\""},
                             "</html>", &found),
              1u);
    EXPECT_TRUE(found) << "the page ends early";
    EXPECT_LT(large.peakBytes - small.peakBytes,
              kGrowthPerSectionBytes * (long)(kManySections - kFewSections))
        << "peaks " << small.peakBytes << " and " << large.peakBytes << " bytes";
    EXPECT_LT(large.peakBytes, kPeakBoundBytes);
}

}  // namespace

namespace {

// Blocks of one tag on a device that is not there: the library keeps each
// (its block table), and check has two notes for each but the first
// (REPEATED_BLOCKTAG, UNKNOWN_DEVICE), which it writes as it finds them.
void WriteRepeatedBlocks(const ProjectFolder &project, size_t blocks) {
    std::string blkinfo;
    for (size_t n = 1; n <= blocks; ++n)
        blkinfo += "[Block " + std::to_string(n) +
                   "]\nBlockTag=TI-1\nBlockType=AI\nBlockIndex=400\nPdTag=NONE\n"
                   "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n";
    project.Write("Blkinfo.hfs", blkinfo);
    for (const char *name : {"Device.hfs", "Blkparam.hfs", "Terminal.hfs", "Vcrusage.hfs", "View.hfs"})
        project.Write(name, "");
}

// check's peak memory grows with the library's tables, as read's does, not
// with its diagnostics, whether they are reports (empty sections) or notes
// of its own (repeated tags); the text folds the notes, the JSON has them all.
TEST(ReportStreamTest, CheckPeakMemoryStaysNearReads) {
    struct Shape {
        const char *name;
        void (*write)(const ProjectFolder &, size_t);
        size_t diagnosticsPerSection;
        const char *lineStart;   // of a diagnostic in the JSON
    } const shapes[] = {
        {"empty sections", WriteEmptySections, kReportsPerSection / 2, "  {\"kind\":\"error\""},
        {"repeated tags", WriteRepeatedBlocks, 2, "  {\"kind\":\"note\""},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        ProjectFolder few, many;
        shape.write(few, kFewSections);
        shape.write(many, kManySections);
        ToolRun read = ReadWithFbtrns(many, nullptr);
        ToolRun small = RunFbtrns("check", few, "--format=json");
        ToolRun large = RunFbtrns("check", many, "--format=json");
        ToolRun text = RunFbtrns("check", many, nullptr);
        bool found = false;
        EXPECT_GE(LinesBeginning(large.outputPath, {shape.lineStart}, "], \"total\": {", &found) + 2,
                  shape.diagnosticsPerSection * kManySections);
        EXPECT_LE(large.peakBytes, read.peakBytes + kPeakBoundBytes / 4)
            << "check " << large.peakBytes << ", read " << read.peakBytes << " bytes";
        EXPECT_LT(large.peakBytes - small.peakBytes,
                  kGrowthPerSectionBytes * (long)(kManySections - kFewSections))
            << "peaks " << small.peakBytes << " and " << large.peakBytes << " bytes";
        EXPECT_LE(text.peakBytes, read.peakBytes + kPeakBoundBytes / 4);
    }
}

}  // namespace
