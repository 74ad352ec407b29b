/* SPDX-License-Identifier: MIT */
// fbtrns in process for the tests: the same FbtrnsMain that the executable
// runs, the bundled examples, and golden files.
#ifndef QZEFB_TEST_TOOLRUN_H
#define QZEFB_TEST_TOOLRUN_H

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// args without the program name; onTerminal: as if standard output were a
// terminal.
ToolRun Fbtrns(std::vector<std::string> args, bool onTerminal = false);

// The source tree, and an example folder in it.
std::string SourceDir();
std::string Example(const std::string &name);

// command on an example, with its wiring, relative to the source tree (run
// them InSourceTree, as the README's commands run), then more.
std::vector<std::string> ExampleArgs(const std::string &command, const std::string &name,
                                     std::vector<std::string> more = {});

// While it lives, the working folder is the source tree, so that the tool
// shows the examples' paths as an engineer there sees them.
class InSourceTree {
public:
    InSourceTree() : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(SourceDir());
    }
    ~InSourceTree() { std::filesystem::current_path(before_); }
    InSourceTree(const InSourceTree &) = delete;
    InSourceTree &operator=(const InSourceTree &) = delete;

private:
    std::filesystem::path before_;
};

std::string ReadText(const std::string &path);
void WriteText(const std::string &path, const std::string &text);

// One edit of a host file of the clean example: the first occurrence of from
// becomes to.
struct Edit {
    const char *file;
    std::string from, to;
};

// The clean example's host files in the Hfs folder of project (a
// ProjectFolder's path), edited.
void WriteEdited(const std::string &project, const std::vector<Edit> &edits);

// Sections of one form, numbered from first: "[Device 100]\r\nPdTag=PT-100 ...",
// '#' standing for the number, each followed by an empty line.
std::string Sections(const std::string &pattern, int first, int count);

// Compares with tests/cli/golden/<name>; QZEFB_UPDATE_GOLDEN=1 rewrites the
// golden file instead.
void ExpectGolden(const std::string &name, const std::string &actual);

#endif
