/* SPDX-License-Identifier: MIT */
// The caller's side of the record: which terminals are wired to which block
// parameter, read from a CSV file
//   terminal,block_tag,parameter,direction
//   1,FI-101,OUT,in
// or from --terminal N,TAG,PARAM,DIR arguments.
#ifndef FBTRNS_WIRING_H
#define FBTRNS_WIRING_H

#include <stdint.h>

#include <string>
#include <vector>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"

struct WiringRow {
    int terminal;            // 1 to 32
    std::string blockTag;
    std::string parameter;
    int32_t direction;       // 1 in, 2 out, or any number as written
    std::string origin;      // "wiring.csv:3" or "--terminal": where the row came from
    std::string file{};      // the wiring file, empty for a --terminal row
    unsigned int line = 0;   // its line, from 1
    std::string text{};      // the row or the argument as written
};

// Adds the rows of a wiring file ("-": standard input) to rows. Lines end at
// LF, CR LF or CR; the header's names may be in any letter case. On an error
// (a file that cannot be read, is no regular file or holds more than 64 KiB,
// a wrong header, a malformed row, an empty block tag, a terminal outside 1
// to 32 or wired twice) returns false with error naming the file and, for a
// line, its number.
bool ReadWiringFile(const std::string &path, std::vector<WiringRow> *rows, std::string *error);

// Adds the row of one --terminal argument, with the same checks.
bool AddTerminalArgument(const std::string &argument, std::vector<WiringRow> *rows,
                         std::string *error);

// Writes the rows into the record's terminal inputs. Texts are copied as the
// record holds them: at most the field's length, zero-padded, with no
// terminating zero when full.
void ApplyWiring(const std::vector<WiringRow> &rows, QZEEdtIOMFbusData *record);

#endif
