/* SPDX-License-Identifier: MIT */
// A host record's names as its file writes them (SP_HI_LIM, tt-102), where
// the library tells them, for what the tool shows; the tables hold the names
// normalised, as the library compares them, and matching stays on those.
#ifndef FBTRNS_WRITTENNAMES_H
#define FBTRNS_WRITTENNAMES_H

#include <string>

#include "QZEFbTrns/QZEFbObserver.h"

// The names of row row of the table of kind (a QZEFbRecordKind) as written;
// each the tables' own where the library does not tell it, NULL for a name
// the record has not or a row that is not there.
QZEFbWrittenNames WrittenNamesOf(const QZEFbTables &tables, int kind, unsigned int row);

// The same, one name as text ("" for none).
std::string WrittenBlockTag(const QZEFbTables &tables, int kind, unsigned int row);
std::string WrittenPdTag(const QZEFbTables &tables, int kind, unsigned int row);
std::string WrittenParameterName(const QZEFbTables &tables, int kind, unsigned int row);

#endif
