/* SPDX-License-Identifier: MIT */
// The subcommands of fbtrns. Each lives in a file of its own that defines
//   CliCommand AddNameCommand(CLI::App &fbtrns, const CliStreams &streams);
// which adds the subcommand with its options to the command line and returns
// how to run it once the line is parsed. FBTRNS_COMMANDS registers it: a new
// subcommand is its file and one line there.
#ifndef FBTRNS_CLICOMMANDS_H
#define FBTRNS_CLICOMMANDS_H

#include <functional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "Wiring.h"

// In the order that --help lists them.
#define FBTRNS_COMMANDS(X) \
    X(Read)                \
    X(Report)              \
    X(Check)               \
    X(Diff)                \
    X(Path)

struct CliStreams {
    std::ostream &out;
    std::ostream &err;
    bool outIsTerminal = false;   // out is a terminal (for --color=auto)
};

struct CliCommand {
    CLI::App *app;          // the subcommand
    const char *usage;      // its synopsis lines, each "fbtrns NAME ...\n"
    std::function<int()> run;   // returns an exit status of Cli.h
};

#define FBTRNS_DECLARE_COMMAND(name) \
    CliCommand Add##name##Command(CLI::App &fbtrns, const CliStreams &streams);
FBTRNS_COMMANDS(FBTRNS_DECLARE_COMMAND)
#undef FBTRNS_DECLARE_COMMAND

// A usage error that a command finds after parsing (a wrong argument value or
// count) is thrown as CLI::ValidationError(message) from its run, and reported
// as CLI11's own errors are: "fbtrns: message", then the command's usage.

// Commands allow extras, so that an unknown option is told before a missing
// argument: their run calls this first, which throws for the first word left
// over "unknown option WORD" when it starts with a dash before "--", else
// "LEFTOVER WORD".
void CliRejectExtras(const CLI::App &command, const std::string &leftover);

// "fbtrns: message" on err, for an error that is not one of usage (a file
// that cannot be read, a bad wiring row): no usage block after it.
int CliInputError(const CliStreams &streams, const std::string &message);

// The -o FILE that names standard output, the default.
extern const char kCliStandardOutput[];

// Adds -o,--output FILE, standard output unless given.
void CliAddOutputOption(CLI::App *command, std::string *output);

// A command's whole output, written at once so that a file is either complete
// or told as an error with the system's reason (CliInputError's status).
int CliWriteOutput(const std::string &path, const std::string &bytes, const CliStreams &streams);

// Adds the --wiring and --terminal options of a command that wires the
// record, each kept in the order given.
void CliAddWiringOptions(CLI::App *command, std::vector<std::string> *wirings,
                         std::vector<std::string> *terminals);

// The wiring rows of a command's --wiring and --terminal options, in the
// order of the command line, so that a terminal wired twice is told at its
// second place. Returns FBTRNS_EXIT_OK, or CliInputError's status.
int CliCollectWiring(const CLI::App &command, const std::vector<std::string> &wirings,
                     const std::vector<std::string> &terminals, std::vector<WiringRow> *rows,
                     const CliStreams &streams);

// QZE_FAIL_ALLOC arms its fault when fbtrns starts, and a value that
// is not a count of allocations from 1 would silently arm none: refused, with
// CliInputError's status.
int CliCheckFaultVariable(const CliStreams &streams);

#endif
