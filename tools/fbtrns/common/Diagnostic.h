/* SPDX-License-Identifier: MIT */
// What fbtrns check says about a project folder: diagnostics in the form
// compilers use, a primary place, notes at related places and suggestions.
// The writers (text, JSON, SARIF) take one diagnostic at a time, so a check
// holds no more than the diagnostic at hand.
#ifndef FBTRNS_DIAGNOSTIC_H
#define FBTRNS_DIAGNOSTIC_H

#include <ostream>
#include <string>
#include <vector>

enum DiagnosticKind { DIAGNOSTIC_ERROR, DIAGNOSTIC_WARNING, DIAGNOSTIC_NOTE };

// "error", "warning", "note".
const char *DiagnosticKindName(DiagnosticKind kind);

// A place in a file: path relative to the working folder (or the --terminal
// argument, or "standard input"), line and column from 1, 0 where not known;
// the line's text when it is known, for the caret.
struct SourcePlace {
    std::string file;
    unsigned int line = 0;
    unsigned int column = 0;
    std::string text;
    bool lineKnown = false;   // text holds the line
    bool inFile = true;       // false: file names the --terminal argument or standard input
};

struct RelatedPlace {
    SourcePlace at;
    std::string message;
};

// A warning of the library folded into the error it belongs to.
struct FoldedWarning {
    unsigned int number = 0;
    std::string name;
    unsigned int detail = 0;
    std::string detailName;
    std::string message;   // the "WRN:" line handed to the environment
};

struct Diagnostic {
    DiagnosticKind kind = DIAGNOSTIC_ERROR;
    unsigned int number = 0;   // error code or warning number; 0 for the tool's notes
    std::string name;          // error name, warning name, or the rule of a tool's note
    unsigned int detail = 0;
    std::string detailName;
    std::vector<std::string> texts;   // the report's texts
    std::string reported;             // the text handed to the environment
    std::string message;              // what it means, for the engineer
    SourcePlace at;
    unsigned int terminal = 0;        // 1 to 32, 0 for none
    std::vector<RelatedPlace> related;
    std::vector<FoldedWarning> warnings;
    std::vector<std::string> suggestions;
};

// The end of one folder's check.
struct FolderSummary {
    std::string folder;
    unsigned int result = 0;
    std::string resultName;
    unsigned int errors = 0, warnings = 0, notes = 0;
};

// "3 errors, 1 warning, 2 notes".
std::string SummaryCounts(const FolderSummary &summary);

// "0x20000108".
std::string HexCode(unsigned int code);

// The bracket behind a message, which report it is in the library's words:
// "[READ_FILE 0x20000108, detail DEVICE_ADDRESS]", "[warning 7711 DEVICE_TAG_LONG]".
std::string DiagnosticTag(const Diagnostic &diagnostic);

class DiagnosticWriter {
public:
    virtual ~DiagnosticWriter() {}
    virtual void BeginFolder(const std::string &folder) = 0;
    virtual void Write(const Diagnostic &diagnostic) = 0;
    virtual void EndFolder(const FolderSummary &summary) = 0;
    // After the last folder.
    virtual void Finish() = 0;
};

#endif
