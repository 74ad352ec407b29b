// SPDX-License-Identifier: MIT
#include "Wiring.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "CliInput.h"

namespace {

// Turns wiring rows, from a CSV file or a single argument, into checked WiringRow entries and then
// into the terminal inputs of a record. Both readers split their text with SplitCsv and hand the
// fields to AddRow, which checks them and appends to the caller's vector; a terminal wired by both
// sources is caught if they share that vector. ApplyWiring comes last and relies on the terminal
// numbers AddRow has checked.
const char kHeader[] = "terminal,block_tag,parameter,direction";
// The header's names, matched whatever their letter case.
const char *const kHeaderNames[] = {"terminal", "block_tag", "parameter", "direction"};
const size_t kFieldsPerRow = sizeof kHeaderNames / sizeof kHeaderNames[0];
// A wiring has at most one row per terminal; this leaves each of them 2 KiB,
// far more than its tag and name need, and stops a file that never ends.
const InputBound kWiringBound = {64u << 10, "more than a wiring of 32 rows needs"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string &text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Splits one CSV line. An unquoted field loses its surrounding blanks; a
// quoted one keeps its bytes exactly, "" standing for one quote.
bool SplitCsv(const std::string &line, std::vector<std::string> *fields) {
    fields->clear();
    size_t pos = 0;
    // Each pass takes one field and stops at its comma or the line's end. A comma at the very end
    // starts one more pass, so "1,FI-101,OUT," gives four fields, the last empty.
    for (;;) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= line.size()) return false;   // quote not closed
                if (line[pos] == '"') {
                    // Inside quotes, "" adds one quote and reading goes on; a single quote closes
                    // the field. Commas in between are kept as text.
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            while (pos < line.size() && IsBlank(line[pos])) ++pos;
            // After the closing quote only blanks may stand before the comma or the line's end;
            // "A"B is refused rather than joined.
            if (pos < line.size() && line[pos] != ',') return false;
        } else {
            size_t comma = line.find(',', pos);
            size_t end = comma == std::string::npos ? line.size() : comma;
            field = Trim(line.substr(pos, end - pos));
            if (field.find('"') != std::string::npos) return false;
            pos = end;
        }
        fields->push_back(field);
        if (pos >= line.size()) return true;
        ++pos;   // the comma
    }
}

bool ParseTerminalNumber(const std::string &text, int *terminal, std::string *why) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        *why = "terminal \"" + text + "\" is not a number";
        return false;
    }
    // The length is tested first, so atoi never gets a number too large for an int. "07" gives 7;
    // "0", "33" and any three digits are refused.
    if (text.size() > 2 || atoi(text.c_str()) < 1 || atoi(text.c_str()) > QZE_FB_TERMINALS) {
        *why = "terminal " + text + " is outside 1 to 32";
        return false;
    }
    *terminal = atoi(text.c_str());
    return true;
}

// Only text is folded to lower case, A to Z alone, so word must be given in lower case.
bool EqualsNoCase(const std::string &text, const char *word) {
    size_t n = strlen(word);
    if (text.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i] >= 'A' && text[i] <= 'Z' ? (char)(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

// "in" is 1, "out" 2; any other integer is written as it stands, so that a
// bad direction reaches the library.
bool ParseDirection(const std::string &text, int32_t *direction, std::string *why) {
    if (EqualsNoCase(text, "in")) {
        *direction = QZE_FB_DIRECTION_INPUT;
        return true;
    }
    if (EqualsNoCase(text, "out")) {
        *direction = QZE_FB_DIRECTION_OUTPUT;
        return true;
    }
    // Skips one leading sign; the size test below then needs at least one digit after it, so "-"
    // alone and an empty text are refused while "-1" passes.
    size_t digits = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos) {
        // strtoll sets errno on overflow but does not clear it on success, so an older error would
        // otherwise make a good number fail.
        errno = 0;
        long long value = strtoll(text.c_str(), nullptr, 10);
        if (errno == 0 && value >= INT32_MIN && value <= INT32_MAX) {
            *direction = (int32_t)value;
            return true;
        }
    }
    *why = "direction \"" + text + "\" is neither in, out nor a 32-bit integer";
    return false;
}

bool AddRow(const std::vector<std::string> &fields, const std::string &origin,
            std::vector<WiringRow> *rows, std::string *error) {
    std::string why;
    WiringRow row;
    row.origin = origin;
    if (fields.size() != kFieldsPerRow) {
        why = "expected 4 fields (terminal,block_tag,parameter,direction), found " +
              std::to_string(fields.size());
    } else if (fields[1].empty()) {
        why = "block_tag is empty";
    } else if (ParseTerminalNumber(fields[0], &row.terminal, &why) &&
               ParseDirection(fields[3], &row.direction, &why)) {
        // rows also holds what earlier calls added, so a clash between two sources is found too,
        // and other.origin tells where the terminal was wired first.
        for (const WiringRow &other : *rows) {
            if (other.terminal == row.terminal) {
                why = "terminal " + std::to_string(row.terminal) + " is already wired at " +
                      other.origin;
                break;
            }
        }
        if (why.empty()) {
            row.blockTag = fields[1];
            row.parameter = fields[2];
            rows->push_back(row);
            return true;
        }
    }
    *error = origin + ": " + why;
    return false;
}

// The header line, its names in any letter case and with blanks around them.
bool IsHeader(const std::vector<std::string> &fields) {
    if (fields.size() != kFieldsPerRow) return false;
    for (size_t i = 0; i < kFieldsPerRow; ++i)
        if (!EqualsNoCase(fields[i], kHeaderNames[i])) return false;
    return true;
}

}  // namespace

bool ReadWiringFile(const std::string &path, std::vector<WiringRow> *rows, std::string *error) {
    std::string bytes;
    if (!ReadInputFile(path, kWiringBound, &bytes, error)) return false;
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first header name
    // and make IsHeader fail.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    const std::string name = InputName(path);

    bool headerSeen = false;
    size_t lineNumber = 0;
    size_t pos = 0;
    std::vector<std::string> fields;
    while (pos < bytes.size()) {
        // A line ends at LF, CR LF or a CR alone.
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        // CR LF is skipped as two bytes so that it does not count as two lines. On a last line
        // without an ending, end is the size: compare then sees an empty rest, and pos goes one
        // past the size, which ends the loop.
        pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        // Blank lines are skipped after counting, so the numbers in messages agree with the file.
        // They may also stand before the header.
        if (Trim(line).empty()) continue;

        std::string origin = name + ":" + std::to_string(lineNumber);
        if (!SplitCsv(line, &fields)) {
            *error = origin + ": malformed CSV (a quote is not closed or stands inside a field)";
            return false;
        }
        if (!headerSeen) {
            if (!IsHeader(fields)) {
                *error = origin + ": the first line must be the header " + kHeader;
                return false;
            }
            headerSeen = true;
            continue;
        }
        // Rows added before a bad line stay in rows when this returns false.
        if (!AddRow(fields, origin, rows, error)) return false;
        // AddRow has just appended this row, so back() is the one from this line.
        rows->back().file = path;
        rows->back().line = (unsigned int)lineNumber;
        rows->back().text = line;
    }
    if (!headerSeen) {
        *error = name + ": empty wiring file; the first line must be the header " + kHeader;
        return false;
    }
    return true;
}

bool AddTerminalArgument(const std::string &argument, std::vector<WiringRow> *rows,
                         std::string *error) {
    std::vector<std::string> fields;
    std::string origin = "--terminal " + argument;
    if (!SplitCsv(argument, &fields)) {
        *error = origin + ": malformed (a quote is not closed or stands inside a field)";
        return false;
    }
    if (!AddRow(fields, origin, rows, error)) return false;
    rows->back().text = argument;
    return true;
}

// As strncpy with the field's size: up to the first zero or size bytes, the
// rest zero.
static void CopyField(const std::string &text, char *field, size_t size) {
    // A text of size bytes or more fills the field and leaves no room for a zero, so readers must
    // stop at the field's size.
    size_t length = strnlen(text.c_str(), size);
    memset(field, 0, size);
    memcpy(field, text.c_str(), length);
}

void ApplyWiring(const std::vector<WiringRow> &rows, QZEEdtIOMFbusData *record) {
    for (const WiringRow &row : rows) {
        // Terminals count from 1 and the array from 0, so terminal 32 is terminals[31]; a number
        // outside 1 to 32 would write outside the array. Terminals without a row keep what the
        // record held.
        QZEEdtIOMFbusTerminal &entry = record->terminals[row.terminal - 1];
        CopyField(row.blockTag, entry.BlockTag, sizeof entry.BlockTag);
        CopyField(row.parameter, entry.ParameterName, sizeof entry.ParameterName);
        entry.direction = row.direction;
    }
}
