/*
 * Carries arbitrary bytes through JSON strings and back by reading each byte as the code point of
 * the same value: 0xE9 becomes the UTF-8 pair C3 A9, and JsonBytes folds that pair into 0xE9
 * again.
 */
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

std::string JsonBytes(const Json &text) {
    const std::string &utf8 = text.get_ref<const std::string &>();
    std::string bytes;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = (unsigned char)utf8[i];
        if (c < 0x80) {
            bytes += (char)c;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            bytes += (char)(((c & 0x03) << 6) | ((unsigned char)utf8[++i] & 0x3F));
        } else if ((c & 0xC0) != 0x80) {
            // A code point above U+00FF has no byte, so its lead byte gives one ? and its
            // continuation bytes are skipped.
            bytes += '?';
        }
    }
    return bytes;
}

void PrintJson(const Json &value, std::ostream &out) {
    out << value.dump(2) << "\n";
}
