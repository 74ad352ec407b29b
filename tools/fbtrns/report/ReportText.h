/* SPDX-License-Identifier: MIT */
// Texts of the record and of the reports in the report's three forms (HTML,
// SVG, DOT). Host texts are bytes of the system code page; they are shown
// as JSON shows them, a byte 0x80 to 0xFF as U+0080 to U+00FF, so that every
// byte stays visible and the output is valid UTF-8 whatever the bytes.
#ifndef FBTRNS_REPORTTEXT_H
#define FBTRNS_REPORTTEXT_H

#include <stddef.h>

#include <string>

// The bytes as UTF-8 characters; a control byte (below 0x20, 0x7F), which
// neither HTML nor XML may hold, becomes the four characters \xHH.
std::string ShownText(const std::string &bytes);

// The number of characters ShownText gives: what a monospaced drawing needs.
size_t ShownLength(const std::string &bytes);

// ShownText with <, >, &, " and ' as character references: safe in HTML and
// SVG text and in attribute values in double or single quotes.
std::string MarkupText(const std::string &bytes);

// A DOT string literal, quotes included: ShownText with " and \ escaped.
std::string DotString(const std::string &bytes);

#endif
