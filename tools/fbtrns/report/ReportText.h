/* SPDX-License-Identifier: MIT */
// Texts of the record and of the reports in the report's three forms (HTML,
// SVG, DOT), escaped as every output of fbtrns shows them (Escape.h).
#ifndef FBTRNS_REPORTTEXT_H
#define FBTRNS_REPORTTEXT_H

#include <stddef.h>

#include <string>

// EscapedText: a control, which neither HTML nor XML may hold, or a byte
// that is not UTF-8 becomes the four characters \xHH.
std::string ShownText(const std::string &bytes);

// The number of characters ShownText gives (EscapedWidth): what a monospaced drawing needs.
size_t ShownLength(const std::string &bytes);

// ShownText with <, >, &, " and ' as character references: safe in HTML and
// SVG text and in attribute values in double or single quotes.
std::string MarkupText(const std::string &bytes);

// A DOT string literal, quotes included: ShownText with " and \ escaped.
std::string DotString(const std::string &bytes);

#endif
