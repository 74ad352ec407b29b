// SPDX-License-Identifier: MIT
#include "ReaderFixture.h"

#include <stdio.h>

#include "Journal.h"

// Compared character by character with the file field of a journal line, so the backslashes and
// the absent extension matter.
static const char kReaderFile[] = "src\\LdFunction\\libQZEFbTrns\\GetHostFileSet";
static const char kMessageFile[] = "src\\LdFunction\\libQZEFbTrns\\Message";

// The blank-separated field i of line, and the rest from field i on.
static std::string Field(const std::string &line, int i, bool rest = false) {
    size_t at = 0;
    for (int field = 0; field < i && at != std::string::npos; ++field) {
        at = line.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    // A line with too few fields gives an empty string. For the last field no blank is found, and
    // the huge length that results makes substr run to the end of the line.
    if (at == std::string::npos) return std::string();
    return rest ? line.substr(at) : line.substr(at, line.find(' ', at) - at);
}

std::vector<std::string> Reports() {
    std::vector<std::string> reports;
    for (const std::string &line : Journal()) {
        const std::string kind = Field(line, 0);
        if (kind == "ERR") {
            // ERR <module> <file> <line> 0x<code> <text>
            bool ours = Field(line, 1) == "9313" && Field(line, 2) == kReaderFile;
            // Field 5 starts the text, so module, file, line number and code are left out, and a
            // test of these reports does not see a wrong code.
            reports.push_back(ours ? "ERR " + Field(line, 5, true) : line);
        } else if (kind == "LOG") {
            if (Field(line, 2) != kMessageFile) reports.push_back("LOG " + Field(line, 2));
        } else {
            reports.push_back(line);
        }
    }
    return reports;
}

std::string Err(const std::string &text) { return "ERR " + text; }
std::string Wrn(const std::string &text) { return "MSG WRN:" + text; }

std::vector<std::string> Missing(const char *file, const char *item, unsigned int detail) {
    char warning[96];
    snprintf(warning, sizeof warning, "7719 check failed (detail 0x%08X)",
             detail);
    return {Wrn(warning), Err(std::string("READ_FILE ") + file + " " + item)};
}

// The first list is taken by value, so the caller's list stays as it was and can be used in
// several expectations.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
