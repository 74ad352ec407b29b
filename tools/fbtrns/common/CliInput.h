/* SPDX-License-Identifier: MIT */
// Files named on the command line, read whole up to a bound; "-" is
// standard input.
#ifndef FBTRNS_CLIINPUT_H
#define FBTRNS_CLIINPUT_H

#include <string>

// The name to tell a file by in messages: the path, or "standard input".
std::string InputName(const std::string &path);

// The path without separators at its end, as the Windows runtime's stat
// wants a folder named: "prj/" is "prj"; "/" stays.
std::string WithoutTrailingSeparators(const std::string &path);

// Whether the path names standard input ("-").
bool IsStandardInput(const std::string &path);

// How much of a kind of input the tool takes, and why: the why follows the
// figure in the message, "more than 65536 bytes, more than a wiring ...".
struct InputBound {
    size_t bytes;
    const char *why;
};

// Reads the whole file into bytes, at most bound.bytes of them. On failure returns
// false with error "NAME: reason": the system's reason for errno; a folder
// refused as one on every system; "not a regular file" for a FIFO or a
// device, which could hold the tool waiting or feed it without end, refused
// at its open (QZPlatformOpenRegularFile), which waits for no writer; "more than N bytes, WHY" for a file or standard input
// that holds more, of which no more than bound.bytes + 1 are read.
bool ReadInputFile(const std::string &path, const InputBound &bound, std::string *bytes,
                   std::string *error);

#endif
