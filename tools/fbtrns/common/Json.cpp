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

void PrintJson(const Json &value, std::ostream &out) {
    out << value.dump(2) << "\n";
}
