/* SPDX-License-Identifier: MIT */
// Host texts as every text, HTML, SVG and DOT output of fbtrns shows them:
// printable ASCII and well-formed UTF-8 as they are; a C0 or C1 control
// (bytes 0x00 to 0x1F and 0x7F, U+0080 to U+009F), a byte that is no part of
// well-formed UTF-8, and the backslash become the four characters \xHH, one
// per byte. So no host file can drive a terminal (0x9B opens an escape
// sequence on some) and the output is valid UTF-8 whatever the bytes.
#ifndef FBTRNS_ESCAPE_H
#define FBTRNS_ESCAPE_H

#include <stddef.h>

#include <string>

std::string EscapedText(const std::string &bytes);

// The columns EscapedText(bytes) takes in a monospaced font: four an escaped
// byte, one a character.
size_t EscapedWidth(const std::string &bytes);

// The length of the well-formed UTF-8 character (or printable ASCII byte) at
// bytes[at] that is shown as it is, or 0 when bytes[at] is escaped.
size_t ShownCharacterLength(const std::string &bytes, size_t at);

// The four characters of one escaped byte.
const size_t kEscapeWidth = 4;

#endif
