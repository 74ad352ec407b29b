/* SPDX-License-Identifier: MIT */
// fbtrns check --format json: an array with one object per folder,
//   {"folder", "diagnostics": [...], "result", "resultName", "errors",
//    "warnings", "notes"}
// each diagnostic on a line of its own as it is made:
//   {"kind", "number", "code", "name", "detail", "detailName", "texts",
//    "reported", "message", "file", "line", "column", "terminal", "related",
//    "warnings", "suggestions"}
// --format sarif: a SARIF 2.1.0 log of one run, a result per diagnostic.
#ifndef FBTRNS_DIAGNOSTICJSON_H
#define FBTRNS_DIAGNOSTICJSON_H

#include <memory>
#include <ostream>

#include "Diagnostic.h"
#include "Json.h"

Json DiagnosticJson(const Diagnostic &diagnostic);

std::unique_ptr<DiagnosticWriter> MakeJsonWriter(std::ostream &out);

// version: the tool's, for the log's driver.
std::unique_ptr<DiagnosticWriter> MakeSarifWriter(std::ostream &out, const std::string &version);

#endif
