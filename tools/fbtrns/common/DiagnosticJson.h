/* SPDX-License-Identifier: MIT */
// fbtrns check --format json: one object,
//   {"formatVersion", "folders": [...], "total"}
// with one object per folder,
//   {"folder", "diagnostics": [...], "result", "resultName", "errors",
//    "warnings", "notes", "causes", "consequences"}
// each diagnostic on a line of its own as it is made (DiagnosticJson).
// --format sarif: a SARIF 2.1.0 log of one run, a result per diagnostic, the
// rules it uses and the invocation.
#ifndef FBTRNS_DIAGNOSTICJSON_H
#define FBTRNS_DIAGNOSTICJSON_H

#include <memory>
#include <ostream>

#include "Diagnostic.h"
#include "Json.h"

// The version of check's JSON form: grows when a field changes its meaning
// or goes away (new fields come without it).
const int kCheckJsonFormatVersion = 2;

//   {"kind", "number", "code", "name", "detail", "detailName", "texts",
//    "reported", "message", "file", "line", "column", "endColumn", "origin",
//    "terminal", "related", "warnings", "suggestions", "effect", "consequence"}
Json DiagnosticJson(const Diagnostic &diagnostic);

std::unique_ptr<DiagnosticWriter> MakeJsonWriter(std::ostream &out);

// The tool's version and where to learn about it, for the log's driver.
struct SarifTool {
    std::string version;
    std::string informationUri;
};

std::unique_ptr<DiagnosticWriter> MakeSarifWriter(std::ostream &out, const SarifTool &tool);

// A log of a run that an input error stopped before any call: no results, the
// invocation not successful, the error as its tool execution notification.
void WriteSarifInputError(std::ostream &out, const SarifTool &tool, const std::string &error);

#endif
