// SPDX-License-Identifier: MIT
// The fbtrns tool's wiring parser: the bytes as a wiring file and their first
// line as a --terminal argument. Whatever it accepts must be a wiring the
// record can hold; whatever it refuses must say where.
#include "FuzzTargets.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CallChecks.h"
#include "Wiring.h"

namespace fs = std::filesystem;

namespace {

// Feeds the same bytes to ReadWiringFile through a temporary file and, up to the first LF, to
// AddTerminalArgument. FuzzWiring first checks that result and error text agree, then passes the
// rows to CheckRows and, if they were accepted, to CheckApplied. That order is needed, since
// CheckApplied indexes the record by terminal number without a range check. The file is created
// once and rewritten for each input.
class WiringFile {
public:
    WiringFile() {
        std::error_code ignored;
        fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
        std::string pattern = (base / "qzefb-wiring-XXXXXX").string();
        int fd = mkstemp(&pattern[0]);
        if (fd < 0) abort();
        close(fd);
        path_ = pattern;
    }
    ~WiringFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    const std::string &Write(const uint8_t *data, size_t size) const {
        // Truncating keeps the tail of a longer earlier input out of this one. The stream closes
        // on return, so the bytes are flushed before the caller opens the path.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write((const char *)data, (std::streamsize)size);
        if (!out) abort();
        return path_;
    }

private:
    std::string path_;
};

std::string CheckRows(const std::vector<WiringRow> &rows) {
    // One element more than there are terminals, so that numbers 1 to 32 index it directly; the
    // range check must come before that use.
    bool wired[QZE_FB_TERMINALS + 1] = {};
    for (const WiringRow &row : rows) {
        if (row.terminal < 1 || row.terminal > QZE_FB_TERMINALS)
            return "accepted terminal " + std::to_string(row.terminal);
        if (wired[row.terminal]) return "terminal " + std::to_string(row.terminal) + " wired twice";
        wired[row.terminal] = true;
        if (row.origin.empty()) return "row without origin";
    }
    return std::string();
}

// ApplyWiring writes inputs only: every other byte of the record stays.
std::string CheckApplied(const std::vector<WiringRow> &rows) {
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    FillRecordPattern(record.get(), (uint32_t)rows.size());
    std::unique_ptr<QZEEdtIOMFbusData> before(new QZEEdtIOMFbusData(*record));
    ApplyWiring(rows, record.get());
    // Copies the three input fields of the result into the old record, so that the memcmp below
    // sees just the other bytes. A change to readbackParameter or a reserved gap, for example,
    // still shows up as a difference.
    for (int t = 0; t < QZE_FB_TERMINALS; ++t) {
        QZEEdtIOMFbusTerminal &entry = before->terminals[t];
        const QZEEdtIOMFbusTerminal &after = record->terminals[t];
        memcpy(entry.BlockTag, after.BlockTag, sizeof entry.BlockTag);
        memcpy(entry.ParameterName, after.ParameterName, sizeof entry.ParameterName);
        entry.direction = after.direction;
    }
    if (memcmp(before.get(), record.get(), sizeof *record) != 0)
        return "ApplyWiring wrote outside the terminal inputs";
    for (const WiringRow &row : rows) {
        const QZEEdtIOMFbusTerminal &entry = record->terminals[row.terminal - 1];
        // The comparison is bounded because a 16-character tag fills the field and leaves no
        // terminating zero. Terminals are unique after CheckRows, so no later row can have
        // overwritten this entry.
        if (strncmp(entry.BlockTag, row.blockTag.c_str(), sizeof entry.BlockTag) != 0 ||
            entry.direction != row.direction)
            return "terminal " + std::to_string(row.terminal) + " not wired as its row says";
    }
    return std::string();
}

}  // namespace

std::string FuzzWiring(const uint8_t *data, size_t size) {
    static WiringFile file;
    std::vector<WiringRow> rows;
    std::string error;
    bool accepted = ReadWiringFile(file.Write(data, size), &rows, &error);
    if (!accepted && error.empty()) return "refused a wiring file without saying why";
    if (accepted && !error.empty()) return "accepted a wiring file with an error: " + error;
    // Rows left behind by a refused file must pass CheckRows too; they are just not applied to a
    // record.
    std::string fault = CheckRows(rows);
    if (fault.empty() && accepted) fault = CheckApplied(rows);
    if (!fault.empty()) return fault;

    const char *text = (const char *)data;
    const char *lf = (const char *)memchr(text, '\n', size);
    // The fuzzer's bytes have no terminating zero, so the length is given explicitly: up to the
    // first LF, or all of them without one.
    std::string argument(text, lf != nullptr ? (size_t)(lf - text) : size);
    std::vector<WiringRow> single;
    // A refused file has left its text in error, which would spoil the comparison below.
    error.clear();
    accepted = AddTerminalArgument(argument, &single, &error);
    // Accepted must go with an empty error and refused with a filled one, so unequal values are a
    // fault.
    if (accepted != error.empty()) return "--terminal result and error disagree";
    if (accepted && single.size() != 1) return "--terminal added " + std::to_string(single.size());
    fault = CheckRows(single);
    if (fault.empty() && accepted) fault = CheckApplied(single);
    return fault;
}
