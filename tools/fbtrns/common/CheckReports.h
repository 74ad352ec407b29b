/* SPDX-License-Identifier: MIT */
// One report of the library as a diagnostic: where it points and what it
// means, in an engineer's words.
#ifndef FBTRNS_CHECKREPORTS_H
#define FBTRNS_CHECKREPORTS_H

#include "CheckPlaces.h"
#include "Diagnostic.h"
#include "QZEFbTrns/QZEFbObserver.h"

// A warning as a warning; an error with the warnings made just before it
// folded in (warning 7719 gives its detail). Fields the library's report
// lacks (its size ends before them) count as absent.
Diagnostic DiagnosticOfReport(const QZEFbReport &report, const CheckPlaces &places,
                              const std::vector<Diagnostic> &warnings);

// The warning as folded into the error that follows it.
FoldedWarning FoldedOf(const Diagnostic &warning);

// True for a report that terminal or device development made (it names a
// terminal or host records).
bool IsDevelopmentReport(const QZEFbReport &report);

// What a record is, for the note at its place: "block FIC-201"; with no
// tables, the kind alone.
std::string RecordMessage(const QZEFbRecordRef &record, const QZEFbTables *tables);

#endif
