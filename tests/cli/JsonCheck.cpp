// SPDX-License-Identifier: MIT
#include "JsonCheck.h"

#include <stdlib.h>

#include <stdexcept>

// Reads one JSON text into a tree of JsonValue by recursive descent, refusing what the JSON
// grammar does not allow. ParseJson runs a Parser over the text; Value picks the routine for the
// next character, and objects and arrays call Value again for what they hold. The routines share
// one cursor, which only moves forward, and one error, which keeps the first reason while false is
// handed up through the callers. A finished tree is looked up by member name, in the order of the
// text, and asking for a name that is not there throws.
const JsonValue &JsonValue::operator[](const std::string &key) const {
    for (const auto &member : members)
        if (member.first == key) return member.second;
    throw std::out_of_range("no member " + key);
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    for (const auto &member : members) keys.push_back(member.first);
    return keys;
}

namespace {

class Parser {
public:
    explicit Parser(const std::string &text) : s_(text) {}

    // Blanks may follow the value, but nothing else: "1 x" fails with "text after the value at
    // byte 2". The error is written only on failure, with the place where the cursor stopped.
    bool Parse(JsonValue *value, std::string *error) {
        bool ok = Value(value, 0);
        if (ok) {
            Blanks();
            ok = pos_ == s_.size() || Fail("text after the value");
        }
        if (!ok) *error = error_ + " at byte " + std::to_string(pos_);
        return ok;
    }

private:
    // A reference, not a copy, so the text has to outlive the parser.
    const std::string &s_;
    size_t pos_ = 0;
    std::string error_;

    // The first reason wins, because callers often add a vaguer one on the way out: a bad escape
    // in a member name stays "unknown escape" though ObjectValue then says "member name expected".
    bool Fail(const char *why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    void Blanks() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // Blanks are skipped even when c is not there, so an error told next points at the offending
    // character. No error is set here, which lets callers test for an optional token.
    bool Eat(char c) {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Word(const char *word) {
        size_t n = std::char_traits<char>::length(word);
        // compare stops at the end of the text, so a word cut short is merely unequal.
        if (s_.compare(pos_, n, word) != 0) return Fail("unknown word");
        pos_ += n;
        return true;
    }

    bool Value(JsonValue *v, int depth) {
        // Bounds the recursion, and so the stack. The outermost value has depth 0: 65 arrays
        // inside each other pass, a 66th is refused.
        if (depth > 64) return Fail("nested too deep");
        Blanks();
        if (pos_ >= s_.size()) return Fail("value expected");
        char c = s_[pos_];
        if (c == '{') return ObjectValue(v, depth);
        if (c == '[') return ArrayValue(v, depth);
        if (c == '"') {
            v->type = JsonValue::String;
            return StringValue(&v->text);
        }
        if (c == 't' || c == 'f') {
            v->type = JsonValue::Bool;
            v->boolean = c == 't';
            return Word(v->boolean ? "true" : "false");
        }
        // Nothing is stored for null, so v has to come in fresh, as all callers pass it.
        if (c == 'n') return Word("null");
        return NumberValue(v);
    }

    bool ObjectValue(JsonValue *v, int depth) {
        v->type = JsonValue::Object;
        ++pos_;
        if (Eat('}')) return true;
        do {
            Blanks();
            std::string key;
            if (pos_ >= s_.size() || s_[pos_] != '"' || !StringValue(&key))
                return Fail("member name expected");
            // Lookup by name returns the first match, so a repeated name would hide its second
            // value.
            for (const auto &member : v->members)
                if (member.first == key) return Fail("member name repeated");
            if (!Eat(':')) return Fail("':' expected");
            JsonValue item;
            if (!Value(&item, depth + 1)) return false;
            v->members.emplace_back(key, std::move(item));
        } while (Eat(','));
        // A comma before the brace has failed already, since the loop wants a name after each
        // comma.
        return Eat('}') || Fail("',' or '}' expected");
    }

    bool ArrayValue(JsonValue *v, int depth) {
        v->type = JsonValue::Array;
        ++pos_;
        if (Eat(']')) return true;
        do {
            JsonValue item;
            if (!Value(&item, depth + 1)) return false;
            v->items.push_back(std::move(item));
        } while (Eat(','));
        return Eat(']') || Fail("',' or ']' expected");
    }

    bool NumberValue(JsonValue *v) {
        size_t start = pos_;
        auto digits = [&] {
            size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        // A leading zero stands alone: of "012" only the 0 is taken, and the caller then stumbles
        // over the 1.
        if (pos_ < s_.size() && s_[pos_] == '0')
            ++pos_;
        else if (!digits())
            return Fail("number expected");
        if (pos_ < s_.size() && s_[pos_] == '.' && (++pos_, !digits())) return Fail("bad fraction");
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digits()) return Fail("bad exponent");
        }
        v->type = JsonValue::Number;
        v->number = strtod(s_.substr(start, pos_ - start).c_str(), nullptr);
        return true;
    }

    static void PutUtf8(unsigned long cp, std::string *out) {
        if (cp < 0x80) {
            *out += (char)cp;
        } else if (cp < 0x800) {
            *out += (char)(0xC0 | (cp >> 6));
            *out += (char)(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out += (char)(0xE0 | (cp >> 12));
            *out += (char)(0x80 | ((cp >> 6) & 0x3F));
            *out += (char)(0x80 | (cp & 0x3F));
        } else {
            *out += (char)(0xF0 | (cp >> 18));
            *out += (char)(0x80 | ((cp >> 12) & 0x3F));
            *out += (char)(0x80 | ((cp >> 6) & 0x3F));
            *out += (char)(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(unsigned long *cp) {
        if (pos_ + 4 > s_.size()) return Fail("short \\u escape");
        std::string hex = s_.substr(pos_, 4);
        // Checked beforehand because strtoul would also take blanks, a sign or "0x".
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Fail("bad \\u escape");
        *cp = strtoul(hex.c_str(), nullptr, 16);
        pos_ += 4;
        return true;
    }

    // One UTF-8 sequence, checked for shortest form and range.
    bool Utf8(std::string *out) {
        unsigned char lead = (unsigned char)s_[pos_];
        int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        // Leads from 0xF5 up get extra 2 above, so they need their own test; -1 stands for stray
        // continuation bytes and for 0xC0 and 0xC1.
        if (lead >= 0xF5 || extra < 0) return Fail("invalid UTF-8 lead byte");
        // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
        // bytes.
        unsigned long cp = lead & (0x3F >> extra);
        if (pos_ + extra >= s_.size()) return Fail("cut UTF-8 sequence");
        for (int i = 1; i <= extra; ++i) {
            unsigned char c = (unsigned char)s_[pos_ + i];
            if ((c & 0xC0) != 0x80) return Fail("invalid UTF-8 continuation");
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs each length, indexed by extra: E0 80 80 decodes to 0,
        // below 0x800, and is refused as overlong.
        static const unsigned long kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return Fail("overlong or invalid UTF-8");
        out->append(s_, pos_, extra + 1);
        pos_ += extra + 1;
        return true;
    }

    // Appends to out without clearing it, and expects the cursor on the opening quote.
    bool StringValue(std::string *out) {
        ++pos_;   // the opening quote
        for (;;) {
            if (pos_ >= s_.size()) return Fail("string not closed");
            unsigned char c = (unsigned char)s_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return Fail("control character in a string");
            if (c >= 0x80) {
                // Utf8 moves the cursor itself, past the whole sequence, hence the continue before
                // the step below.
                if (!Utf8(out)) return false;
                continue;
            }
            ++pos_;
            if (c != '\\') {
                *out += (char)c;
                continue;
            }
            if (pos_ >= s_.size()) return Fail("string not closed");
            char e = s_[pos_++];
            switch (e) {
            case '"': *out += '"'; break;
            case '\\': *out += '\\'; break;
            case '/': *out += '/'; break;
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'u': {
                unsigned long cp;
                if (!Hex4(&cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned long low;
                    if (s_.compare(pos_, 2, "\\u") != 0) return Fail("lone surrogate");
                    pos_ += 2;
                    if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) return Fail("lone surrogate");
                    // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return Fail("lone surrogate");
                }
                PutUtf8(cp, out);
                break;
            }
            default: return Fail("unknown escape");
            }
        }
    }
};

}  // namespace

// The value is reset first, so one used before keeps nothing old. After a failure it may hold the
// part read so far.
bool ParseJson(const std::string &text, JsonValue *value, std::string *error) {
    *value = JsonValue();
    return Parser(text).Parse(value, error);
}
