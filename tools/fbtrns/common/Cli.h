/* SPDX-License-Identifier: MIT */
// The command line of fbtrns, apart from main() so that tests run the very
// same code in process.
#ifndef FBTRNS_CLI_H
#define FBTRNS_CLI_H

#include <ostream>

// Exit statuses.
#define FBTRNS_EXIT_OK     0   // the library returned 0
#define FBTRNS_EXIT_FAILED 1   // an error code; with --strict also any report
#define FBTRNS_EXIT_USAGE  2   // a usage error, a file not read, output not written

// outIsTerminal: out is a terminal, which may be shown colours.
int FbtrnsMain(int argc, char **argv, std::ostream &out, std::ostream &err,
               bool outIsTerminal = false);

#endif
