// SPDX-License-Identifier: MIT
#include "ReportText.h"

#include <stdio.h>

namespace {

const unsigned char kFirstPrintable = 0x20;
const unsigned char kDelete = 0x7F;
const size_t kControlLength = 4;   // \xHH

bool IsControl(unsigned char c) { return c < kFirstPrintable || c == kDelete; }

void AppendShown(unsigned char c, std::string *out) {
    if (IsControl(c)) {
        char escape[8];
        snprintf(escape, sizeof escape, "\\x%02X", (unsigned int)c);
        *out += escape;
    } else if (c >= 0x80) {   // U+0080..U+00FF in UTF-8
        *out += (char)(0xC0 | (c >> 6));
        *out += (char)(0x80 | (c & 0x3F));
    } else {
        *out += (char)c;
    }
}

}  // namespace

std::string ShownText(const std::string &bytes) {
    std::string out;
    for (unsigned char c : bytes) AppendShown(c, &out);
    return out;
}

size_t ShownLength(const std::string &bytes) {
    size_t length = 0;
    for (unsigned char c : bytes) length += IsControl(c) ? kControlLength : 1;
    return length;
}

std::string MarkupText(const std::string &bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: AppendShown(c, &out);
        }
    }
    return out;
}

std::string DotString(const std::string &bytes) {
    std::string out = "\"";
    for (char c : ShownText(bytes)) {   // a control byte's \xHH keeps its backslash too
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
