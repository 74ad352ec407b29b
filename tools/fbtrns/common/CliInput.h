/* SPDX-License-Identifier: MIT */
// Files named on the command line, read whole; "-" is standard input.
#ifndef FBTRNS_CLIINPUT_H
#define FBTRNS_CLIINPUT_H

#include <string>

// The name to tell a file by in messages: the path, or "standard input".
std::string InputName(const std::string &path);

// Whether the path names standard input ("-").
bool IsStandardInput(const std::string &path);

// Reads the whole file into bytes. On failure returns false with error
// "NAME: reason", the reason the system's for errno; a folder is refused as
// one on every system.
bool ReadInputFile(const std::string &path, std::string *bytes, std::string *error);

#endif
