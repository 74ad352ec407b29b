// SPDX-License-Identifier: MIT
#include "CliInput.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

namespace {

const char kStandardInput[] = "-";
const size_t kChunk = 65536;

bool Failed(const std::string &path, int code, std::string *error) {
    *error = InputName(path) + ": " + strerror(code);
    return false;
}

}  // namespace

std::string InputName(const std::string &path) {
    return IsStandardInput(path) ? "standard input" : path;
}

bool IsStandardInput(const std::string &path) { return path == kStandardInput; }

bool ReadInputFile(const std::string &path, std::string *bytes, std::string *error) {
    bytes->clear();
    const bool standardInput = IsStandardInput(path);
    // Some systems open a folder and fail at the first read, others refuse
    // the open: either way it is told as a folder. Its name is looked at
    // without trailing separators, which the Windows runtime's stat refuses.
    std::string folder = path;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    struct stat info;
    if (!standardInput && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Failed(path, EISDIR, error);
    FILE *file = standardInput ? stdin : fopen(path.c_str(), "rb");
    if (file == nullptr) return Failed(path, errno, error);
    char chunk[kChunk];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes->append(chunk, got);
    int code = !ferror(file) ? 0 : errno != 0 ? errno : EIO;
    if (!standardInput) fclose(file);
    if (code != 0) return Failed(path, code, error);
    return true;
}
