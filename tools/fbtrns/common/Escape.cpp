// SPDX-License-Identifier: MIT
#include "Escape.h"

#include <stdio.h>

namespace {

const unsigned char kFirstPrintable = 0x20;
const unsigned char kDelete = 0x7F;

// A position at or past the end counts as no continuation, so a sequence cut short by the end of
// the text fails just as one with a wrong byte does.
bool Continuation(const std::string &bytes, size_t at, unsigned char low, unsigned char high) {
    if (at >= bytes.size()) return false;
    unsigned char c = (unsigned char)bytes[at];
    return c >= low && c <= high;
}

void AppendEscape(unsigned char c, std::string *out) {
    char escape[8];
    snprintf(escape, sizeof escape, "\\x%02X", (unsigned int)c);
    *out += escape;
}

}  // namespace

// The byte at bytes[at] is read without a check, so at must lie inside the text, as the loops
// below see to; only the bytes behind it are tested against the end.
size_t ShownCharacterLength(const std::string &bytes, size_t at) {
    unsigned char c = (unsigned char)bytes[at];
    if (c < 0x80) return c >= kFirstPrintable && c != kDelete && c != '\\' ? 1 : 0;
    // Well-formed sequences (RFC 3629): no overlong form, no surrogate, none
    // past U+10FFFF; U+0080 to U+009F (C2 80 to C2 9F) are C1 controls.
    if (c == 0xC2) return Continuation(bytes, at + 1, 0xA0, 0xBF) ? 2 : 0;
    if (c >= 0xC3 && c <= 0xDF) return Continuation(bytes, at + 1, 0x80, 0xBF) ? 2 : 0;
    unsigned char low = 0x80, high = 0xBF;
    size_t length = 0;
    if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // E0 followed by 80 to 9F would be an overlong form of a character below U+0800, and ED
        // followed by A0 to BF a surrogate, so one bound of the second byte moves for each.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
        // pass U+10FFFF.
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (!Continuation(bytes, at + 1, low, high)) return 0;
    // Only the second byte has the narrowed range; the third and fourth take the full 80 to BF.
    for (size_t i = 2; i < length; ++i)
        if (!Continuation(bytes, at + i, 0x80, 0xBF)) return 0;
    return length;
}

std::string EscapedText(const std::string &bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        size_t length = ShownCharacterLength(bytes, at);
        if (length == 0) {
            AppendEscape((unsigned char)bytes[at], &out);
            // Only one byte is passed over, so the bytes behind a broken lead byte are judged
            // anew: E2 41 comes out as \xE2 followed by A.
            ++at;
        } else {
            out.append(bytes, at, length);
            at += length;
        }
    }
    return out;
}

// The steps must stay those of EscapedText, or columns laid out by this width drift from the text.
// C3 A9 followed by a line feed gives 1 + 4 = 5.
size_t EscapedWidth(const std::string &bytes) {
    size_t width = 0;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = ShownCharacterLength(bytes, at);
        width += length == 0 ? kEscapeWidth : 1;
        at += length == 0 ? 1 : length;
    }
    return width;
}
