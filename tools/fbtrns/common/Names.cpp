// SPDX-License-Identifier: MIT
#include "Names.h"

#include <stdlib.h>
#include <string.h>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "QZEFbTrns/QZEFbCodes.h"

namespace {

struct ErrorName {
    const char *name;
    unsigned int code;
};

// Each entry of QZEFB_ERRORS becomes one row, its name turned into a string by the preprocessor,
// so the table follows the public header without a second list to maintain.
#define FBTRNS_ERROR_ROW_(name, code) {#name, code},
const ErrorName kErrorNames[] = {QZEFB_ERRORS(FBTRNS_ERROR_ROW_)};
#undef FBTRNS_ERROR_ROW_

}  // namespace

// The search for the zero is bounded by size, so a full field is never read past its end.
std::string FieldText(const char *field, size_t size) {
    const void *zero = memchr(field, 0, size);
    size_t length = zero != nullptr ? (size_t)((const char *)zero - field) : size;
    return std::string(field, length);
}

const char *VcrKindName(unsigned int kind) {
    switch (kind) {
    case QZE_FB_VCR_FM: return "FM";
    case QZE_FB_VCR_ALERT_ACK: return "ALERT_ACK";
    case QZE_FB_VCR_ON_DEMAND: return "ON_DEMAND";
    case QZE_FB_VCR_SUBSCRIBER: return "subscriber";
    case QZE_FB_VCR_PUBLISHER: return "publisher";
    default: return nullptr;
    }
}

const char *AccessMethodMeaning(int method) {
    static const char *const kMeanings[] = {
        "subscribed input",                      // 1
        "published output",                      // 2
        "published output, pair read-back",      // 3
        "read on demand",                        // 4: direct or through view 1/3
        "written on demand, read back",          // 5: direct or through view 1/3
        "read on demand, view 2/4",              // 6
        "written on demand, view 2/4 read-back", // 7
    };
    // The bound comes from the table's own length, so the range grows with its rows; method 1 is
    // row 0 and method 7 row 6.
    if (method < 1 || method > (int)(sizeof kMeanings / sizeof kMeanings[0])) return nullptr;
    return kMeanings[method - 1];
}

// All four fields must be zero: a descriptor that holds nothing but a VCR number still counts as
// used and is written out.
bool AccessUnused(const QZEEdtIOMFbusAccess &a) {
    return a.index == 0 && a.indexKind == 0 && a.offset == 0 && a.vcrNumber == 0;
}

// A parameter's offset is shown only when it is not 0, a view's even then. An index kind that is
// neither appears by its number, so an unexpected value in the record stays visible.
std::string AccessText(const QZEEdtIOMFbusAccess &a) {
    if (AccessUnused(a)) return "-";
    std::string text;
    if (a.indexKind == QZE_FB_INDEX_PARAMETER)
        text = "obj " + std::to_string(a.index) + (a.offset ? "+" + std::to_string(a.offset) : "");
    else if (a.indexKind == QZE_FB_INDEX_VIEW)
        text = "view " + std::to_string(a.index) + "+" + std::to_string(a.offset);
    else
        text = "kind" + std::to_string(a.indexKind) + " " + std::to_string(a.index) + "+" +
               std::to_string(a.offset);
    return text + " vcr " + std::to_string(a.vcrNumber);
}

// The letters are mapped by hand, since toupper depends on the locale and could change bytes above
// 0x7F.
std::string UpperTag(const std::string &tag) {
    std::string upper = tag;
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return upper;
}

std::string Str(const char *text) { return text != nullptr ? text : ""; }

std::string TrimmedText(const char *text, size_t length) {
    std::string line(text != nullptr ? text : "", text != nullptr ? length : 0);
    // A text of nothing but blanks and line ends leaves end at npos and gives "". Otherwise some
    // other character exists, so begin cannot lie behind end. For " ab \r\n" begin is 1 and end is
    // 2, and two characters are taken.
    size_t end = line.find_last_not_of(" \t\r\n");
    size_t begin = line.find_first_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(begin, end + 1 - begin);
}

std::string DirectionText(int32_t direction) {
    if (direction == QZE_FB_DIRECTION_INPUT) return "in";
    if (direction == QZE_FB_DIRECTION_OUTPUT) return "out";
    return std::to_string(direction);
}

// "ERR <module> <file> <line> 0x<code> <text>"
bool ParseJournalError(const std::string &line, JournalError *error) {
    // On false, error may already be partly filled, since the module is stored before the later
    // fields are checked; callers may use it only after true.
    if (line.compare(0, 4, "ERR ") != 0) return false;
    error->module = (unsigned int)strtoul(line.c_str() + 4, nullptr, 10);
    size_t pos = 4;
    // Each round moves pos just behind the next blank: from the module to the file, to the line
    // number, to the code. The fields are therefore split at single blanks, and a line with too
    // few of them is refused.
    for (int field = 0; field < 3; ++field) {   // module code, file, line
        pos = line.find(' ', pos);
        if (pos == std::string::npos) return false;
        ++pos;
    }
    size_t end = line.find(' ', pos);
    std::string code = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Exactly "0x" and eight digits are accepted, so the value always fits 32 bits.
    if (code.size() != 10 || code.compare(0, 2, "0x") != 0) return false;
    char *stop = nullptr;
    unsigned long value = strtoul(code.c_str() + 2, &stop, 16);
    // strtoul stops at the first character that is no hexadecimal digit; anything but the end
    // there means the field was no code.
    if (*stop != '\0') return false;
    error->code = (unsigned int)value;
    error->text = end == std::string::npos ? std::string() : line.substr(end + 1);
    return true;
}

// Warning lines start with "MSG " and need no parsing. For an ERR line the module is looked at
// only after a successful parse, as error is not filled otherwise.
bool IsLibraryReport(const std::string &line) {
    JournalError error;
    if (line.compare(0, 4, "MSG ") == 0) return true;
    return ParseJournalError(line, &error) && error.module == QZEFB_MODULE_CODE;
}

std::string ErrorNameOf(unsigned int code, const std::vector<std::string> &events) {
    std::string candidates;
    for (const ErrorName &row : kErrorNames) {
        if (row.code != code) continue;
        if (!candidates.empty()) candidates += '|';
        candidates += row.name;
    }
    // No name or a single one needs no help from the events; only a code shared by several names
    // goes on to the search.
    if (candidates.empty() || candidates.find('|') == std::string::npos) return candidates;

    // The newest line comes first, so the latest report with this code decides.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        JournalError error;
        if (!ParseJournalError(*it, &error) || error.module != QZEFB_MODULE_CODE ||
            error.code != code)
            continue;
        // The name is the message's first word, or the whole message when it holds no blank. It
        // counts only if the table lists it under this code; otherwise an older line is tried, and
        // at last all candidates are returned.
        std::string name = error.text.substr(0, error.text.find(' '));
        for (const ErrorName &row : kErrorNames)
            if (row.code == code && name == row.name) return name;
    }
    return candidates;
}
