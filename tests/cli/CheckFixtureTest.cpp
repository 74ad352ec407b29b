// SPDX-License-Identifier: MIT
// fbtrns check on small edits of the clean example: what it says of each
// fault, and that read tells each report in the same words.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    for (const JsonValue &d : check[0]["diagnostics"].items)
        if (d["kind"].text == "error") checkErrors.push_back(d["message"].text);
    EXPECT_EQ(checkErrors, readErrors);
    ASSERT_FALSE(readErrors.empty());
    EXPECT_EQ("[Device 2] has no PdTag; the device is left out", readErrors[0]);
}

}  // namespace
