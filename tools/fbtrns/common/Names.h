/* SPDX-License-Identifier: MIT */
// The words the tool shows for the record's numbers and the library's codes,
// all taken from the public headers' tables.
#ifndef FBTRNS_NAMES_H
#define FBTRNS_NAMES_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"

// A text the library hands over zero-terminated; "" for null.
std::string Str(const char *text);

// A text field of the record: its bytes up to the first zero, or all size
// bytes when it is full (no terminating zero then).
std::string FieldText(const char *field, size_t size);

// "FM", "ALERT_ACK", "ON_DEMAND", "subscriber", "publisher"; null otherwise.
const char *VcrKindName(unsigned int kind);

// What an accessMethod value means; null outside 1 to 7.
const char *AccessMethodMeaning(int method);

// An access descriptor: "obj 408 vcr 4" (the parameter's own object, an
// offset behind a '+'), "view 1020+6 vcr 12"; "-" for an unused one.
std::string AccessText(const QZEEdtIOMFbusAccess &access);
bool AccessUnused(const QZEEdtIOMFbusAccess &access);

// A tag upper-cased as the library compares tags: a to z only.
std::string UpperTag(const std::string &tag);

// A line the library hands over (not zero-terminated), without the blanks
// around it and its line end; "" for null.
std::string TrimmedText(const char *text, size_t length);

// "in", "out", or the number as it stands.
std::string DirectionText(int32_t direction);

// An ERR line of the journal, split into its fields.
struct JournalError {
    unsigned int module;   // QZEFB_MODULE_CODE for the library's own reports
    unsigned int code;
    std::string text;   // the message: error name and details
};
bool ParseJournalError(const std::string &line, JournalError *error);

// True for the library's own reports: warning lines of the message buffer and
// errors recorded under its module code. The environment records errors of its
// own too (the file map's, before OPEN_FILE), which are not the library's.
bool IsLibraryReport(const std::string &line);

// The error name of a result code. Several names share a code; the name that
// the library reported last with this code tells which, else all candidates
// are given, joined by '|'. Empty for 0 and for codes the library never uses.
std::string ErrorNameOf(unsigned int code, const std::vector<std::string> &events);

#endif
