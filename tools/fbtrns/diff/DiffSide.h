/* SPDX-License-Identifier: MIT */
// One side of fbtrns diff: a project folder, called once, or a snapshot that
// fbtrns read --json wrote. Either way the side holds what read --json would
// write of it: the result, the record as RecordJson writes it, and the
// reports, taken together into faults.
#ifndef FBTRNS_DIFFSIDE_H
#define FBTRNS_DIFFSIDE_H

#include <string>
#include <vector>

#include "Json.h"
#include "Wiring.h"

// An error with the warnings made just before it (the library writes the
// warning that belongs to an error first), or a warning that no error
// follows: what an engineer mends at once. Its identity is the names, detail
// names and texts of its reports, which stay when files are generated anew
// and lines shift. Its reports are kept as text, a JSON array, and parsed
// again only for a fault that is told: most are paired and never are.
struct DiffFault {
    std::string identity;
    std::string reports;   // as read --json writes them, the error last
};

struct DiffSide {
    std::string path;        // as named on the command line
    bool snapshot = false;   // else a project folder
    unsigned int result = 0;
    std::string resultName;
    Json record;             // as RecordJson writes it
    std::vector<DiffFault> faults;
};

// Whether path names a snapshot (a file) rather than a project folder; false
// with error when it names nothing that can be read.
bool IsSnapshot(const std::string &path, bool *snapshot, std::string *error);

// Reads a snapshot: false with error "PATH: why" for a file that cannot be
// read, is larger than any snapshot, is no JSON, is of another format
// version, or holds a record that RecordJson could not have written.
bool ReadSnapshot(const std::string &path, DiffSide *side, std::string *error);

// The wiring that a snapshot's record holds, as rows of --terminal arguments.
std::vector<WiringRow> WiringOfSnapshot(const DiffSide &side);

// Calls the library once on a project folder with the rows: false with error
// when the library finds no host file folder there (NO_DIRECTORY).
bool ReadFolder(const std::string &path, const std::vector<WiringRow> &rows, DiffSide *side,
                std::string *error);

#endif
