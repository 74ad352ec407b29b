// SPDX-License-Identifier: MIT
#include "ReportText.h"

#include "Escape.h"

// Escapes raw bytes for the report's output forms: each escaper for a markup or DOT form works on
// the text that EscapedText has already made, so its own characters are added last.
std::string ShownText(const std::string &bytes) { return EscapedText(bytes); }

size_t ShownLength(const std::string &bytes) { return EscapedWidth(bytes); }

std::string MarkupText(const std::string &bytes) {
    std::string out;
    for (char c : EscapedText(bytes)) {   // its escapes are plain ASCII
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string DotString(const std::string &bytes) {
    std::string out = "\"";
    for (char c : ShownText(bytes)) {   // a control byte's \xHH keeps its backslash too
        // A byte 0x01 comes in as the four characters \x01 and goes out as \\x01.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
