/* SPDX-License-Identifier: MIT */
// --json: the call as one JSON object
//   {"version", "result", "resultName",
//    "record": {"deviceCount", "devices", "terminals"},
//    "events", "reports", "memory": {"allocations", "live"}}
// with the record's own field names; "reports" holds the library's warnings
// and errors with their places, as fbtrns check's JSON holds its diagnostics. Texts are the field's bytes up to its
// first zero (or its full length).
#ifndef FBTRNS_JSONOUTPUT_H
#define FBTRNS_JSONOUTPUT_H

#include <ostream>

#include "Diagnostic.h"
#include "Json.h"
#include "ReadCall.h"

// The document's format: a change of a member's name or meaning takes the
// next number, so that a snapshot kept from an earlier tool is told apart.
const int kReadJsonVersion = 1;

// The record's devices and terminals.
Json RecordJson(const QZEEdtIOMFbusData &record);

// A report as one JSON object on a line: a ReportLineForm.
std::string JsonReportLine(const Diagnostic &report);

// The call made with JsonReportLine for its reports.
void WriteJson(const ReadOutcome &outcome, std::ostream &out);

#endif
