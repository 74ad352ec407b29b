// SPDX-License-Identifier: MIT
#include "ToolRun.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Cli.h"

// Runs the tool's entry inside the test process with string streams for its output, and supplies
// the examples, golden files and host files that the tests compare or feed in. SourceDir is the
// root for both Example and ExpectGolden, so QZEFB_SOURCE_DIR moves them together. WriteEdited
// goes through ReadText and WriteText, which open files in binary, so carriage returns survive the
// copy.
ToolRun Fbtrns(std::vector<std::string> args, bool onTerminal) {
    args.insert(args.begin(), "fbtrns");
    std::vector<char *> argv;
    for (std::string &arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    std::ostringstream out, err;
    int status = FbtrnsMain((int)args.size(), argv.data(), out, err, onTerminal);
    return {status, out.str(), err.str()};
}

std::string SourceDir() {
    const char *dir = getenv("QZEFB_SOURCE_DIR");
    // A variable that is set but empty counts as unset.
    return dir != nullptr && *dir ? dir : QZEFB_SOURCE_DIR_DEFAULT;
}

std::string Example(const std::string &name) { return SourceDir() + "/examples/" + name; }

std::vector<std::string> ExampleArgs(const std::string &command, const std::string &name,
                                     std::vector<std::string> more) {
    std::vector<std::string> args = {command, "examples/" + name, "--wiring",
                                     "examples/" + name + "/wiring.csv"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string ReadText(const std::string &path) {
    // A file that cannot be opened gives an empty text and no error, so a missing golden file
    // shows up as a mismatch against the actual output.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

void ExpectGolden(const std::string &name, const std::string &actual) {
    std::string path = SourceDir() + "/tests/cli/golden/" + name;
    const char *update = getenv("QZEFB_UPDATE_GOLDEN");
    // In this mode nothing is compared, so the expectation cannot fail.
    if (update != nullptr && *update == '1') {
        WriteText(path, actual);
        return;
    }
    EXPECT_EQ(ReadText(path), actual) << "golden " << path;
}

void WriteEdited(const std::string &project, const std::vector<Edit> &edits) {
    const std::string hfs = Example("clean-segment") + "/Hfs";
    for (const auto &entry : std::filesystem::directory_iterator(hfs)) {
        std::string name = entry.path().filename().string();
        std::string text = ReadText(entry.path().string());
        // Edits apply in order to the same text, so a later one searches what the earlier ones
        // left.
        for (const Edit &edit : edits) {
            if (name != edit.file) continue;
            size_t at = text.find(edit.from);
            EXPECT_NE(std::string::npos, at) << edit.from;
            if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
        }
        // Unedited files are copied too. The Hfs folder must already exist, since an ofstream
        // creates no folder.
        WriteText(project + "/Hfs/" + name, text);
    }
}

std::string Sections(const std::string &pattern, int first, int count) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        std::string section = pattern;
        // The search resumes at the digits just written, which hold no '#', so it ends. Pattern
        // "[Device #]" with first 7 and count 2 gives sections 7 and 8.
        for (size_t at = section.find('#'); at != std::string::npos; at = section.find('#', at))
            section.replace(at, 1, std::to_string(n));
        text += section + "\r\n";
    }
    return text;
}
