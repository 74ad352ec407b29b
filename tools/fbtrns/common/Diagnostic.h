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

// Where a place lies: a file (a host file, a wiring file), standard input
// (a wiring read from it) or the command line (a --terminal argument).
enum PlaceOrigin { PLACE_FILE, PLACE_STANDARD_INPUT, PLACE_COMMAND_LINE };

// A place: path relative to the working folder (or "standard input", or the
// --terminal argument), line and column from 1, 0 where not known; the line's
// text when it is known, for the caret; endColumn one past the last column of
// the value or field concerned, 0 when only its start is known.
struct SourcePlace {
    std::string file;
    unsigned int line = 0;
    unsigned int column = 0;
    unsigned int endColumn = 0;
    std::string text;
    bool lineKnown = false;   // text holds the line
    PlaceOrigin origin = PLACE_FILE;
};

// What a related place is to its diagnostic.
enum RelatedRole {
    RELATED_RECORD,     // a host record the report names, of the kind it is
    RELATED_BLOCK,
    RELATED_PARAMETER,
    RELATED_DEVICE,
    RELATED_VIEW,
    RELATED_TERMINAL,   // a host or pair terminal, or the wiring row
    RELATED_VCR_USAGE,
    RELATED_CAUSE,      // what made this fault: a record left out, an earlier fault
    RELATED_FIRST,      // the first of a repeated tag
};

// "block", "parameter", "device", "view", "terminal", "VCR usage", "cause", "first".
const char *RelatedRoleName(RelatedRole role);

struct RelatedPlace {
    SourcePlace at;
    std::string message;
    RelatedRole role = RELATED_RECORD;
    int record = -1;   // which of the report's records it is, -1 for none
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
    std::string effect;               // what the fault did to the record; ""
    bool consequence = false;         // a knock-on: it has a cause among related
    // The text form only: folded under an earlier diagnostic, which tells it
    // in one of its foldNotes; JSON and SARIF write every diagnostic whole.
    bool folded = false;
    std::vector<std::string> foldNotes;
    // The text form only: a run of diagnostics of one foldKey is told by its
    // first and a line "and N more " + foldRest.
    std::string foldKey, foldRest;
};

// The end of one folder's check.
struct FolderSummary {
    std::string folder;
    unsigned int result = 0;
    std::string resultName;
    unsigned int errors = 0, warnings = 0, notes = 0;
    unsigned int causes = 0, consequences = 0;   // of the errors
};

// "3 errors, 1 warning, 2 notes"; the errors split into root causes and
// consequences where some are consequences ("3 errors (2 root causes, 1
// consequence)").
std::string SummaryCounts(const FolderSummary &summary);

// Adds a folder's counts to the total over all folders.
void AddCounts(const FolderSummary &folder, FolderSummary *total);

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
