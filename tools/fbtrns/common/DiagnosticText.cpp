// SPDX-License-Identifier: MIT
#include "DiagnosticText.h"

#include <stdio.h>

#include "Escape.h"

namespace {

const int kLineNumberWidth = 5;

std::string Shown(const std::string &text) { return EscapedText(text); }

void WriteSourceLine(const SourcePlace &at, std::ostream &out) {
    if (!at.lineKnown) return;
    char number[16];
    snprintf(number, sizeof number, "%*u", kLineNumberWidth, at.line);
    out << number << " | " << Shown(at.text) << "\n";
    if (at.column == 0) return;
    // The caret under the byte the column counts, past the escapes before it.
    size_t before = at.column - 1 < at.text.size() ? at.column - 1 : at.text.size();
    std::string pad(EscapedWidth(at.text.substr(0, before)), ' ');
    out << std::string(kLineNumberWidth, ' ') << " | " << pad << "^\n";
}

class TextWriter : public DiagnosticWriter {
public:
    explicit TextWriter(std::ostream &out) : out_(out) {}
    void BeginFolder(const std::string &) override {}
    void Write(const Diagnostic &d) override {
        out_ << Shown(PlacePrefix(d.at)) << DiagnosticKindName(d.kind) << ": " << Shown(d.message) << " "
             << DiagnosticTag(d) << "\n";
        WriteSourceLine(d.at, out_);
        for (const RelatedPlace &r : d.related) {
            out_ << Shown(PlacePrefix(r.at)) << "note: " << Shown(r.message) << "\n";
            WriteSourceLine(r.at, out_);
        }
        if (!d.suggestions.empty()) {
            std::string list;
            for (const std::string &s : d.suggestions) list += (list.empty() ? "" : ", ") + s;
            out_ << Shown(PlacePrefix(d.at)) << "note: did you mean " << Shown(list) << "?\n";
        }
    }
    void EndFolder(const FolderSummary &s) override {
        out_ << Shown(s.folder) << ": " << SummaryCounts(s);
        if (s.result != 0)
            out_ << "; the call returned " << HexCode(s.result)
                 << (s.resultName.empty() ? "" : " " + s.resultName);
        out_ << "\n";
    }
    void Finish() override {}

private:
    std::ostream &out_;
};

}  // namespace

std::string PlacePrefix(const SourcePlace &place) {
    if (place.file.empty()) return "";
    std::string prefix = place.file;
    if (place.line != 0) {
        prefix += ":" + std::to_string(place.line);
        if (place.column != 0) prefix += ":" + std::to_string(place.column);
    }
    return prefix + ": ";
}

std::unique_ptr<DiagnosticWriter> MakeTextWriter(std::ostream &out) {
    return std::unique_ptr<DiagnosticWriter>(new TextWriter(out));
}
