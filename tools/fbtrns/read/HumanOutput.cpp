// SPDX-License-Identifier: MIT
#include "HumanOutput.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DiagnosticText.h"
#include "Escape.h"
#include "Names.h"

namespace {

// N is deduced from the array, so the field's size goes along with it and need not be repeated at
// each use. A plain pointer does not compile here.
template <size_t N>
std::string Text(const char (&field)[N]) {
    return EscapedText(FieldText(field, N));
}

// Eight digits with leading zeros: 5 gives 0x00000005. These are ten characters and a terminator,
// which fit the buffer.
std::string Hex(unsigned int code) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", code);
    return text;
}

// Rows of cells printed in aligned columns, two blanks apart; numeric columns
// align right.
class Table {
public:
    // The header is kept as row 0 and fixes the number of columns. right needs one entry for each
    // column, and a row given to Add must not have more cells than the header, because Print
    // indexes both by column without a check.
    Table(std::vector<std::string> header, std::vector<bool> right)
        : right_(std::move(right)) {
        rows_.push_back(std::move(header));
    }
    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    // Two passes, since the widths depend on the longest cell of each column, header included.
    // This is why rows are collected first and not written as they come.
    void Print(std::ostream &out, const char *indent) const {
        std::vector<size_t> width(rows_[0].size(), 0);
        for (const auto &row : rows_)
            for (size_t c = 0; c < row.size(); ++c)
                if (row[c].size() > width[c]) width[c] = row[c].size();
        for (const auto &row : rows_) {
            std::string line = indent;
            for (size_t c = 0; c < row.size(); ++c) {
                // Cannot go below zero, as width holds the largest size in the column.
                std::string pad(width[c] - row[c].size(), ' ');
                if (c) line += "  ";
                // Under the header "slot" a right-aligned 0 becomes three blanks and 0. A
                // left-aligned last cell gets no padding, and blanks left by empty cells at the
                // end are removed below.
                line += right_[c] ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out << line << "\n";
        }
    }

private:
    std::vector<bool> right_;
    std::vector<std::vector<std::string>> rows_;
};

std::string Num(unsigned long n) { return std::to_string(n); }

// The number stays in front even when a name is known, and stands alone for a kind without a name.
std::string VcrKind(unsigned int kind) {
    const char *name = VcrKindName(kind);
    return Num(kind) + (name != nullptr ? std::string(" ") + name : std::string());
}

// Writes a summary table of the devices and then a section for each with its blocks and VCRs.
// Counts are printed as the record holds them, but the loops stop at the size of the arrays, so a
// count that is too large shows up without reading past the end.
void WriteDevices(const QZEEdtIOMFbusData &record, std::ostream &out) {
    unsigned devices = record.deviceCount < QZE_FB_MAX_DEVICE_SLOTS ? record.deviceCount
                                                                    : QZE_FB_MAX_DEVICE_SLOTS;
    out << "devices: " << (unsigned)record.deviceCount << "\n";
    if (devices == 0) return;
    Table table({"slot", "no", "PdTag", "node", "blocks", "vcrs"},
                {true, true, false, true, true, true});
    for (unsigned d = 0; d < devices; ++d) {
        const QZEEdtIOMFbusDevice &dev = record.devices[d];
        table.Add({Num(d), Num(dev.deviceNumber), Text(dev.PdTag), Num(dev.NodeAddress),
                   Num(dev.blockCount), Num(dev.vcrCount)});
    }
    table.Print(out, "  ");

    for (unsigned d = 0; d < devices; ++d) {
        const QZEEdtIOMFbusDevice &dev = record.devices[d];
        out << "\ndevice " << (unsigned)dev.deviceNumber << " " << Text(dev.PdTag) << "\n";
        // The same limit as for devices: the summary shows blockCount itself, while the list ends
        // at QZE_FB_MAX_BLOCKS.
        unsigned blocks = dev.blockCount < QZE_FB_MAX_BLOCKS ? dev.blockCount : QZE_FB_MAX_BLOCKS;
        if (blocks == 0) {
            out << "  no blocks\n";
        } else {
            Table table({"block", "index", "BlockTag", "BlockType"}, {true, true, false, false});
            for (unsigned k = 0; k < blocks; ++k) {
                const QZEEdtIOMFbusFuncBlock &b = dev.blocks[k];
                table.Add({Num(b.blockNumber), Num(b.BlockIndex), Text(b.BlockTag),
                           Text(b.BlockType)});
            }
            table.Print(out, "  ");
        }
        unsigned vcrs = dev.vcrCount < QZE_FB_MAX_VCRS ? dev.vcrCount : QZE_FB_MAX_VCRS;
        if (vcrs == 0) {
            out << "  no VCRs\n";
        } else {
            Table table({"vcr", "kind"}, {true, false});
            for (unsigned m = 0; m < vcrs; ++m)
                table.Add({Num(dev.vcrs[m].vcrNumber), VcrKind(dev.vcrs[m].vcrKind)});
            table.Print(out, "  ");
        }
    }
}

// A terminal counts as wired when it has a tag or an access method. One with a method but an empty
// tag is therefore still listed.
bool Shown(const QZEEdtIOMFbusTerminal &t) {
    return t.BlockTag[0] != 0 || t.accessMethod != 0;
}

// Fills two tables in one pass, so that they hold the same terminals in the same order and the
// column no links their rows.
void WriteTerminals(const QZEEdtIOMFbusData &record, std::ostream &out) {
    Table wiring({"no", "BlockTag", "ParameterName", "dir", "access method"},
                 {true, false, false, false, false});
    Table access({"no", "view", "read access", "write access", "read-back"},
                 {true, true, false, false, false});
    int shown = 0;
    // Terminals are numbered from 1 for the reader, the array from 0: terminal 1 is terminals[0].
    for (int n = 1; n <= QZE_FB_TERMINALS; ++n) {
        const QZEEdtIOMFbusTerminal &t = record.terminals[n - 1];
        if (!Shown(t)) continue;
        ++shown;
        // Null for a method without a known meaning, which is then shown as its bare number; 0 is
        // shown as "- (none)".
        const char *meaning = AccessMethodMeaning(t.accessMethod);
        std::string method = t.accessMethod == 0 ? std::string("- (none)")
                             : meaning != nullptr ? std::to_string(t.accessMethod) + " " + meaning
                                                  : std::to_string(t.accessMethod);
        wiring.Add({Num(n), Text(t.BlockTag), Text(t.ParameterName), DirectionText(t.direction),
                    method});
        access.Add({Num(n), std::to_string(t.ViewType), AccessText(t.readAccess),
                    AccessText(t.writeAccess), Text(t.readbackParameter)});
    }
    // Printed after the loop because the number is known only then; the tables wait until it is
    // written.
    out << "terminals: " << shown << " wired\n";
    if (shown == 0) return;
    wiring.Print(out, "  ");
    out << "\n";
    access.Print(out, "  ");
}

const char kReportIndent[] = "  ";
// Seven letters of warning and two blanks. A shorter label is filled up to the same width, so
// error gets four blanks.
const size_t kLabelWidth = 9;   // "warning  "


// The library's warnings and errors, made into their lines as the call made
// them; the environment's own records (the file map's error before
// OPEN_FILE) stay in the JSON events.
void WriteReports(const EventSpool &reports, std::ostream &out) {
    // Taken before the lines are passed on, since the heading with the count comes first.
    size_t count = reports.size();
    out << "reports: " << (count == 0 ? std::string("none") : std::to_string(count)) << "\n";
    reports.ForEach([&out](const std::string &line) { out << line << "\n"; });
}

}  // namespace

// One report on one line, however long, so that grep finds it whole, with
// its place behind it.
std::string HumanReportLine(const Diagnostic &report) {
    // The resize pads the label to a fixed column: two blanks of indent and nine of label put the
    // text at offset 11 for both kinds. A label longer than nine characters would be cut.
    std::string line = std::string(kReportIndent) + DiagnosticKindName(report.kind);
    line.resize(strlen(kReportIndent) + kLabelWidth, ' ');
    if (report.kind == DIAGNOSTIC_ERROR)
        line += Hex(report.number) + " " + EscapedText(report.message) + " [" +
                EscapedText(report.reported) + "]";
    else
        line += EscapedText(report.message);
    // Empty when the report has no place, and then nothing is added. Otherwise the last two
    // characters of the prefix are dropped, as no text follows the place here.
    std::string place = PlacePrefix(report.at);
    if (!place.empty()) line += "  at " + EscapedText(place.substr(0, place.size() - 2));
    return line;
}

// Writes the result, devices, terminals and reports, parted by blank lines. outcome.record must be
// set even when the result is an error, because it is used in either case.
void WriteHuman(const ReadOutcome &outcome, std::ostream &out) {
    out << "result: ";
    if (outcome.result == 0) {
        out << "0\n";
    } else {
        // The name is looked up with the help of the last errors among the events; without one the
        // code stands alone.
        std::string name = ErrorNameOf(outcome.result, outcome.events.LastErrors());
        out << Hex(outcome.result) << (name.empty() ? std::string() : " " + name) << "\n";
    }
    out << "\n";
    WriteDevices(*outcome.record, out);
    out << "\n";
    WriteTerminals(*outcome.record, out);
    out << "\n";
    WriteReports(outcome.reports, out);
}
