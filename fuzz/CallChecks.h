/* SPDX-License-Identifier: MIT */
// What every call of QZEFbReadHostFileSet must leave behind, whatever the host
// files held: the bytes of the record that belong to the caller unchanged,
// outputs within the record's capacities, every error reported once with its
// log entry, and no engineering block alive. Shared by the fuzz targets and
// the reliability tests; each check returns "" or what it found wrong.
#ifndef QZEFB_FUZZ_CALLCHECKS_H
#define QZEFB_FUZZ_CALLCHECKS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "Journal.h"  // the journal lines since the last reset, as the tests read them
#include "QZEFbTrns/QZEEdtIOMFbusData.h"

// Fills the whole record with a pseudo-random pattern, as a caller's stale
// memory would be; the caller then writes its terminal inputs.
void FillRecordPattern(QZEEdtIOMFbusData *record, uint32_t seed);

// The bytes the library neither reads nor writes (the record's reserved
// bytes, each terminal's inputs and reserved bytes, the last two bytes of each
// access descriptor) are as they were in before.
std::string CheckCallerBytes(const QZEEdtIOMFbusData &before, const QZEEdtIOMFbusData &after);

// Gives record the terminal inputs of from (tags, names, directions), so that
// two records differ only in stale output and reserved bytes.
void CopyTerminalInputs(const QZEEdtIOMFbusData &from, QZEEdtIOMFbusData *record);

// Every byte the library may write is the same in a and b: two calls whose
// records differed only in stale bytes must have written the same outputs.
std::string CompareOutputs(const QZEEdtIOMFbusData &a, const QZEEdtIOMFbusData &b);

// Outputs within the capacities: at most 31 filled slots, block and VCR counts
// within 34 and 36, everything behind a count zero, unused terminals without
// outputs.
std::string CheckOutputs(const QZEEdtIOMFbusData &record);

// The call's result is 0 or one of the codes that end a call.
std::string CheckResult(unsigned int result);

// The journal since the last reset: each error of this library carries a code
// of the error table and is followed by its log entry; each warning line
// begins "WRN:".
std::string CheckJournal();

// Error texts of this library's ERR lines ("READ_FILE Device Address").
std::vector<std::string> LibraryErrorTexts();

// All checks of a finished call; live engineering blocks must be 0.
std::string CheckCall(unsigned int result, const QZEEdtIOMFbusData &before,
                      const QZEEdtIOMFbusData &after);

#endif
