// SPDX-License-Identifier: MIT
#include "CliInput.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "QZPlatform.h"

namespace {

// Reads one named file or standard input whole into a string, and turns each refusal into one line
// of the form "NAME: reason". ReadInputFile rules out a folder first, then opens, reads in chunks,
// and judges the read error and the size only after the loop. IsStandardInput settles the "-" case
// for naming, opening and closing alike.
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

std::string WithoutTrailingSeparators(const std::string &path) {
    std::string shorter = path;
    while (shorter.size() > 1 && (shorter.back() == '/' || shorter.back() == '\\')) shorter.pop_back();
    return shorter;
}

bool ReadInputFile(const std::string &path, const InputBound &bound, std::string *bytes,
                   std::string *error) {
    const size_t limit = bound.bytes;
    bytes->clear();
    const bool standardInput = IsStandardInput(path);
    // Some systems refuse to open a folder: it is told as one all the same.
    // Its name is looked at without trailing separators, which the Windows
    // runtime's stat refuses.
    struct stat info;
    // A stat that fails is passed over here, so the open below gets to give the reason.
    if (!standardInput && stat(WithoutTrailingSeparators(path).c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode))
        return Failed(path, EISDIR, error);
    FILE *file = stdin;
    if (!standardInput) {
        const unsigned int opened = QZPlatformOpenRegularFile(path.c_str(), &file);
        if (opened == QZPLATFORM_NOT_REGULAR_FILE) {
            *error = InputName(path) + ": not a regular file (a FIFO or a device is not read)";
            return false;
        }
        if (opened != 0) return Failed(path, (int)opened, error);
    }
    char chunk[kChunk];
    size_t got;
    // Asking for up to limit + 1 bytes tells a full input from a too long one: with a limit of
    // 65536 the second fread asks for one byte, and getting it makes 65537 and ends the loop. The
    // limit must stay below the largest size_t, or limit + 1 wraps to 0.
    while (bytes->size() <= limit &&
           (got = fread(chunk, 1, std::min(sizeof chunk, limit + 1 - bytes->size()), file)) > 0)
        bytes->append(chunk, got);
    // Taken before fclose, which may change errno; EIO stands in when the stream failed but left
    // errno at 0.
    int code = !ferror(file) ? 0 : errno != 0 ? errno : EIO;
    if (!standardInput) fclose(file);
    if (code != 0) return Failed(path, code, error);
    if (bytes->size() > limit) {
        bytes->clear();
        *error = InputName(path) + ": more than " + std::to_string(limit) + " bytes, " + bound.why;
        return false;
    }
    return true;
}
