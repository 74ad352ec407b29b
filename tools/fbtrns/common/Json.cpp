// SPDX-License-Identifier: MIT
#include "Json.h"

Json JsonText(const std::string &bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += (char)c;
        } else {
            utf8 += (char)(0xC0 | (c >> 6));
            utf8 += (char)(0x80 | (c & 0x3F));
        }
    }
    return Json(std::move(utf8));
}

bool JsonBytes(const Json &text, std::string *bytes) {
    bytes->clear();
    if (!text.is_string()) return false;
    // The parser has checked that the text is UTF-8: a lead byte C2 or C3
    // is followed by one continuation byte and stands for U+0080 to U+00FF.
    const std::string &utf8 = text.get_ref<const std::string &>();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = (unsigned char)utf8[i];
        if (c < 0x80) {
            *bytes += (char)c;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            *bytes += (char)(((c & 0x03) << 6) | ((unsigned char)utf8[++i] & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

void PrintJson(const Json &value, std::ostream &out) {
    out << value.dump(2) << "\n";
}
