/* SPDX-License-Identifier: MIT */
// A small strict JSON reader for the tests: it accepts exactly RFC 8259 JSON
// in valid UTF-8 and gives back a tree, so that a test can check what the
// tool printed field by field.
#ifndef QZEFB_TEST_JSONCHECK_H
#define QZEFB_TEST_JSONCHECK_H

#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                        // String, UTF-8
    std::vector<JsonValue> items;                            // Array
    std::vector<std::pair<std::string, JsonValue>> members;  // Object, in order

    // Object member; throws std::out_of_range when absent.
    const JsonValue &operator[](const std::string &key) const;
    const JsonValue &operator[](size_t index) const { return items.at(index); }
    // The member names, in order.
    std::vector<std::string> Keys() const;
};

// Parses the whole text. Returns false with a message naming the byte offset
// on any deviation from JSON.
bool ParseJson(const std::string &text, JsonValue *value, std::string *error);

#endif
