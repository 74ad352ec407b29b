/* SPDX-License-Identifier: MIT */
// fbtrns check: runs the observed call on each project folder and tells
// every report of the library as a diagnostic located in the host files or
// the wiring, with notes of the tool's own from the tables the call read.
#ifndef FBTRNS_CHECKCOMMAND_H
#define FBTRNS_CHECKCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

#include "DiagnosticJson.h"
#include "DiagnosticText.h"
#include "Wiring.h"

enum CheckFormat { CHECK_TEXT, CHECK_JSON, CHECK_SARIF };

struct CheckOptions {
    std::vector<std::string> folders;
    std::vector<WiringRow> rows;   // the same wiring for every folder
    CheckFormat format = CHECK_TEXT;
    bool strict = false;           // a warning or a note fails the check too
    TextOptions text;              // colours and the most diagnostics told
    SarifTool sarif;               // the tool as the log names it
};

// Returns an exit status of Cli.h: 0 when no folder has an error (with
// strict: nor a warning or note), 1 otherwise.
int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &err);

#endif
