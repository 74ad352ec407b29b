/* SPDX-License-Identifier: MIT */
// The tool's JSON: nlohmann/json with members kept in the order written.
// Texts are bytes of the system code page, not UTF-8: JsonText reads bytes
// 0x80 to 0xFF as U+0080 to U+00FF, so the output is valid JSON for any bytes.
#ifndef FBTRNS_JSON_H
#define FBTRNS_JSON_H

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

typedef nlohmann::ordered_json Json;

Json JsonText(const std::string &bytes);

// The bytes that JsonText wrote text from: false for a value that is no
// string or holds a character above U+00FF, which JsonText never writes.
bool JsonBytes(const Json &text, std::string *bytes);

// One JSON document, indented by two blanks, and a line end.
void PrintJson(const Json &value, std::ostream &out);

#endif
