// SPDX-License-Identifier: MIT
#include "DiagnosticText.h"

#include <stdio.h>

#include <vector>

#include "Escape.h"

namespace {

// Writes diagnostics to a stream as they come, each with its place, its source line and a caret,
// and closes each folder with its counts. Diagnostics in a row with the same fold key make a run:
// the first is told, the rest are counted and told in one note. That run state outlives a call of
// Write, so the next diagnostic or EndFolder has to close it. Source lines are split into units
// first, so that the text, the cut and the caret all reckon in the same columns.
const int kLineNumberWidth = 5;
// Of a cut line, the columns shown before the caret.
const size_t kShownBeforeCaret = 40;
// Has to stay an array: the caret line takes the width of the dots, 3, from sizeof less the
// closing null.
const char kCut[] = "...";

// The colours compilers use: the place and message bold, the kind in its
// colour, the caret green.
const char kBold[] = "\x1b[1m";
const char kReset[] = "\x1b[0m";
const char kCaretColour[] = "\x1b[1;32m";

const char *KindColour(DiagnosticKind kind) {
    return kind == DIAGNOSTIC_ERROR ? "\x1b[1;31m" : kind == DIAGNOSTIC_WARNING ? "\x1b[1;35m"
                                                                               : "\x1b[1;36m";
}

// Applied before Paint, so the colour codes are put around text that is already escaped.
std::string Shown(const std::string &text) { return EscapedText(text); }

// One character of the line as shown: its bytes, its text and width.
struct ShownUnit {
    size_t byte, bytes;
    std::string text;
    size_t width;
};

std::vector<ShownUnit> UnitsOf(const std::string &bytes) {
    std::vector<ShownUnit> units;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = ShownCharacterLength(bytes, at);
        // A length of 0 marks a byte that cannot be shown as it is: it alone is escaped, and the
        // loop still moves on by one.
        if (length == 0)
            units.push_back({at, 1, EscapedText(bytes.substr(at, 1)), kEscapeWidth});
        else
            units.push_back({at, length, bytes.substr(at, length), 1});
        at += length == 0 ? 1 : length;
    }
    return units;
}

class TextWriter : public DiagnosticWriter {
public:
    // The stream is held by reference and has to outlive the writer; the options are copied.
    TextWriter(std::ostream &out, const TextOptions &options) : out_(out), options_(options) {}
    void BeginFolder(const std::string &) override { ++folders_; }
    void Write(const Diagnostic &d) override {
        // Comes before the run is looked at, so a folded diagnostic neither extends nor ends it.
        if (d.folded) return;
        if (!d.foldKey.empty() && d.foldKey == runKey_) {
            ++runMore_;
            return;
        }
        // Has to come before the three assignments below, as the closing note still needs the old
        // run's place and wording.
        EndRun();
        runKey_ = d.foldKey;
        runRest_ = d.foldRest;
        runAt_ = d.at;
        if (options_.maxDiagnostics != 0 && written_ >= options_.maxDiagnostics) {
            ++hidden_;
            return;
        }
        ++written_;
        out_ << Paint(kBold, Shown(PlacePrefix(d.at))) << Paint(KindColour(d.kind), DiagnosticKindName(d.kind))
             << Paint(kBold, ": " + Shown(d.message)) << " " << DiagnosticTag(d) << "\n";
        WriteSourceLine(d.at);
        if (!d.effect.empty()) Note(d.at, d.effect);
        if (!d.suggestions.empty()) {
            std::string list;
            for (const std::string &s : d.suggestions) list += (list.empty() ? "" : ", ") + s;
            Note(d.at, "did you mean " + list + "?");
        }
        for (const RelatedPlace &r : d.related) {
            Note(r.at, r.message);
            WriteSourceLine(r.at);
        }
        for (const std::string &fold : d.foldNotes) Note(d.at, fold);
    }
    void EndFolder(const FolderSummary &s) override {
        // Puts a pending note before the summary and clears the key, so no run goes on into the
        // next folder.
        EndRun();
        out_ << Shown(s.folder) << ": " << SummaryCounts(s);
        if (s.result != 0)
            out_ << "; the call returned " << HexCode(s.result)
                 << (s.resultName.empty() ? "" : " " + s.resultName);
        out_ << "\n";
        AddCounts(s, &total_);
    }
    void Finish() override {
        if (hidden_ != 0)
            out_ << "fbtrns check: " << hidden_ << " more diagnostic" << (hidden_ == 1 ? "" : "s")
                 << " not shown (--max-diagnostics " << options_.maxDiagnostics
                 << "); --format json and --format sarif hold them all\n";
        if (folders_ > 1)
            out_ << "total: " << folders_ << " folders, " << SummaryCounts(total_) << "\n";
    }

private:
    std::string Paint(const char *colour, const std::string &text) const {
        // Empty text stays empty, so a diagnostic with no place gets no stray colour codes.
        return options_.colour && !text.empty() ? colour + text + kReset : text;
    }

    // The line that tells the rest of a run.
    void EndRun() {
        if (runMore_ != 0) Note(runAt_, "and " + std::to_string(runMore_) + " more " + runRest_);
        runKey_.clear();
        runMore_ = 0;
    }

    void Note(const SourcePlace &at, const std::string &message) {
        out_ << Paint(kBold, Shown(PlacePrefix(at))) << Paint(KindColour(DIAGNOSTIC_NOTE), "note")
             << ": " << Shown(message) << "\n";
    }

    void WriteSourceLine(const SourcePlace &at) {
        if (!at.lineKnown) return;
        char number[16];
        snprintf(number, sizeof number, "%*u", kLineNumberWidth, at.line);
        std::string line, caret;
        ShownSourceLine(at, &line, &caret);
        out_ << number << " | " << line << "\n";
        if (!caret.empty())
            out_ << std::string(kLineNumberWidth, ' ') << " | " << Paint(kCaretColour, caret) << "\n";
    }

    std::ostream &out_;
    TextOptions options_;
    unsigned long written_ = 0, hidden_ = 0;
    std::string runKey_, runRest_;   // the run being told
    SourcePlace runAt_;
    unsigned long runMore_ = 0;
    unsigned int folders_ = 0;
    FolderSummary total_;
};

}  // namespace

void ShownSourceLine(const SourcePlace &at, std::string *line, std::string *caret) {
    const std::vector<ShownUnit> units = UnitsOf(at.text);
    const size_t count = units.size();
    // The units under the caret, [first, last): from the one that holds the
    // column's byte to the one before the end column; one at the least.
    size_t first = count, last = count;
    if (at.column != 0) {
        // Columns count bytes from 1 and the end column is exclusive: column 5 with end column 8
        // gives bytes 4 to 6. An end column not past the column means one byte.
        const size_t begin = at.column - 1;
        const size_t end = at.endColumn > at.column ? at.endColumn - 1 : begin + 1;
        first = 0;
        while (first < count && units[first].byte + units[first].bytes <= begin) ++first;
        last = first;
        while (last < count && units[last].byte < end) ++last;
        // Happens only for a column past the line's end, where first is count; last is then no
        // index to read.
        if (last == first) last = first + 1;
    }
    // The window: the whole line, or kShownLineWidth columns from a little
    // before the caret.
    size_t total = 0;
    for (const ShownUnit &u : units) total += u.width;
    size_t from = 0, to = count;
    if (total > kShownLineWidth) {
        // With 300 characters of width 1 and column 201, first is 200, from goes back to 160 and
        // to ends at 280: 120 columns with dots on both sides, the caret after 3 + 40 spaces.
        from = first < count ? first : count;
        for (size_t before = 0; from > 0 && before + units[from - 1].width <= kShownBeforeCaret;)
            before += units[--from].width;
        to = from;
        for (size_t width = 0; to < count && width + units[to].width <= kShownLineWidth;)
            width += units[to++].width;
    }
    *line = from > 0 ? kCut : "";
    for (size_t i = from; i < to; ++i) *line += units[i].text;
    if (to < count) *line += kCut;
    caret->clear();
    if (at.column == 0) return;
    *caret = std::string(from > 0 ? sizeof kCut - 1 : 0, ' ');
    for (size_t i = from; i < to && i < first; ++i) *caret += std::string(units[i].width, ' ');
    if (first >= count) {   // past the line's end (an empty value): behind it
        *caret += "^";
        return;
    }
    // Stops at the window's end, so a range that runs on past the cut is underlined only as far as
    // the text is shown.
    for (size_t i = first; i < last && i < to; ++i)
        *caret += std::string(units[i].width, '~');
    (*caret)[caret->find('~')] = '^';
}

std::string PlacePrefix(const SourcePlace &place) {
    if (place.file.empty()) return "";
    std::string prefix = place.file;
    if (place.line != 0) {
        prefix += ":" + std::to_string(place.line);
        if (place.column != 0) prefix += ":" + std::to_string(place.column);
    }
    return prefix + ": ";
}

std::unique_ptr<DiagnosticWriter> MakeTextWriter(std::ostream &out, const TextOptions &options) {
    return std::unique_ptr<DiagnosticWriter>(new TextWriter(out, options));
}
