// SPDX-License-Identifier: MIT
#include "DiagnosticText.h"

#include <stdio.h>

namespace {

const int kLineNumberWidth = 5;

// A source line as a terminal shows it: control bytes but the tab as '?'.
std::string Shown(const std::string &line) {
    std::string out = line;
    for (char &c : out)
        if (((unsigned char)c < 0x20 && c != '\t') || c == 0x7F) c = '?';
    return out;
}

void WriteSourceLine(const SourcePlace &at, std::ostream &out) {
    if (!at.lineKnown) return;
    char number[16];
    snprintf(number, sizeof number, "%*u", kLineNumberWidth, at.line);
    std::string shown = Shown(at.text);
    out << number << " | " << shown << "\n";
    if (at.column == 0) return;
    std::string pad;
    for (size_t i = 0; i + 1 < at.column && i < shown.size(); ++i)
        pad += shown[i] == '\t' ? '\t' : ' ';
    out << std::string(kLineNumberWidth, ' ') << " | " << pad << "^\n";
}

class TextWriter : public DiagnosticWriter {
public:
    explicit TextWriter(std::ostream &out) : out_(out) {}
    void BeginFolder(const std::string &) override {}
    void Write(const Diagnostic &d) override {
        out_ << PlacePrefix(d.at) << DiagnosticKindName(d.kind) << ": " << Shown(d.message) << " "
             << DiagnosticTag(d) << "\n";
        WriteSourceLine(d.at, out_);
        for (const RelatedPlace &r : d.related) {
            out_ << PlacePrefix(r.at) << "note: " << Shown(r.message) << "\n";
            WriteSourceLine(r.at, out_);
        }
        if (!d.suggestions.empty()) {
            std::string list;
            for (const std::string &s : d.suggestions) list += (list.empty() ? "" : ", ") + s;
            out_ << PlacePrefix(d.at) << "note: did you mean " << Shown(list) << "?\n";
        }
    }
    void EndFolder(const FolderSummary &s) override {
        out_ << s.folder << ": " << SummaryCounts(s);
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
