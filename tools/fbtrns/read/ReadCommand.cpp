// SPDX-License-Identifier: MIT
// fbtrns read: one call of QZEFbReadHostFileSet on a project folder, with the
// record's terminals wired from a CSV file and --terminal arguments.
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliCommands.h"
#include "HumanOutput.h"
#include "JsonOutput.h"
#include "ReadCall.h"
#include "Wiring.h"

namespace {

// Sets up the read subcommand and carries it through from parsed arguments to exit status.
// AddReadCommand binds the options to a shared ReadOptions and returns a callback around RunRead,
// which checks the fault variable, collects the wiring, makes the call and prints the outcome in
// one of two forms. A step before the call that fails ends the run with its own status, so no
// outcome is printed then. The wiring and fault helpers take what they need as arguments and know
// nothing of ReadOptions.
const char kUsage[] =
    "fbtrns read PROJECT_FOLDER [--wiring FILE]... [--terminal N,TAG,PARAM,DIR]...\n"
    "            [--json] [--strict]\n";

// Below the options of --help, with what the tool does in full.
const char kFooter[] =
    "Fills a fresh record's terminal inputs from the wiring, calls\n"
    "QZEFbReadHostFileSet with PROJECT_FOLDER (the library reads its Hfs folder:\n"
    "Device, Blkinfo, Blkparam, Terminal, Vcrusage and View .hfs) and prints the\n"
    "result, the devices with their blocks and VCRs, the wired terminals and the\n"
    "warnings and errors in the order the library made them.\n"
    "\n"
    "exit status: 0 the library returned 0; 1 it returned an error code (with\n"
    "--strict: or reported anything); 2 usage, input or output error.\n"
    "environment: QZE_FAIL_ALLOC=n makes the n-th allocation of the call fail.\n"
    "\n"
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv\n"
    "  fbtrns read examples/clean-segment --terminal 1,FI-101,OUT,in --json";

const char kFailAllocVariable[] = "QZE_FAIL_ALLOC";
// Leading zeros are not counted against this limit: 0000000012 has ten digits but passes as two.
const size_t kFailAllocDigits = 9;   // up to 999999999, any unsigned long

// The parser writes into these fields through references, so the object must stay in place until
// the callback has run.
struct ReadOptions {
    std::string folder;
    std::vector<std::string> wirings;     // --wiring files, in order
    std::vector<std::string> terminals;   // --terminal arguments, in order
    bool json = false;
    bool strict = false;
};

int RunRead(const CLI::App &read, const ReadOptions &options, const CliStreams &streams) {
    CliRejectExtras(read, "more than one PROJECT_FOLDER, also");
    // The option is not marked as required in the parser, so a missing folder is caught here.
    if (read.count("PROJECT_FOLDER") == 0)
        throw CLI::ValidationError("read needs a PROJECT_FOLDER");
    int status = CliCheckFaultVariable(streams);
    if (status != FBTRNS_EXIT_OK) return status;
    std::vector<WiringRow> rows;
    status = CliCollectWiring(read, options.wirings, options.terminals, &rows, streams);
    if (status != FBTRNS_EXIT_OK) return status;

    // The form of the report lines has to match the writer chosen below: WriteJson copies them
    // into its array unchanged, so human lines there would break the document.
    ReadOutcome outcome =
        ReadHostFileSet(options.folder, rows, options.json ? JsonReportLine : HumanReportLine);
    if (options.json)
        WriteJson(outcome, streams.out);
    else
        WriteHuman(outcome, streams.out);
    // The status is settled after the output, so a call that returned an error still prints its
    // result and reports.
    if (outcome.result != 0 || (options.strict && HasReports(outcome))) return FBTRNS_EXIT_FAILED;
    return FBTRNS_EXIT_OK;
}

}  // namespace

// Builds the rows in the order of the command line, across both options. The parser keeps the
// values of each option in a separate vector, so their relative order has to be recovered from
// parse_order: for --terminal A --wiring F --terminal B the rows are A, those of F, then B. Stops
// at the first input that fails; rows added before it stay in the vector.
int CliCollectWiring(const CLI::App &command, const std::vector<std::string> &wirings,
                     const std::vector<std::string> &terminals, std::vector<WiringRow> *rows,
                     const CliStreams &streams) {
    const CLI::Option *wiring = command.get_option("--wiring");
    const CLI::Option *terminal = command.get_option("--terminal");
    size_t nextWiring = 0, nextTerminal = 0;
    std::string error;
    for (const CLI::Option *option : command.parse_order()) {
        bool added = true;
        // Each occurrence of an option takes the next value of its own vector. This relies on one
        // value per occurrence, which allow_extra_args(false) ensures; the size checks keep the
        // index within the vector.
        if (option == wiring && nextWiring < wirings.size())
            added = ReadWiringFile(wirings[nextWiring++], rows, &error);
        else if (option == terminal && nextTerminal < terminals.size())
            added = AddTerminalArgument(terminals[nextTerminal++], rows, &error);
        if (!added) return CliInputError(streams, error);
    }
    return FBTRNS_EXIT_OK;
}

// Accepts a variable that is unset, empty, or a decimal number from 1 to 999999999. Signs, spaces
// and letters are refused.
int CliCheckFaultVariable(const CliStreams &streams) {
    const char *value = getenv(kFailAllocVariable);
    if (value == nullptr || value[0] == '\0') return FBTRNS_EXIT_OK;
    std::string text = value;
    // The order of the tests matters: the second rules out a text of zeros only, for which the
    // subtraction in the third would use npos. For 007 the first other digit is at 2, so one digit
    // counts.
    if (text.find_first_not_of("0123456789") == std::string::npos &&
        text.find_first_not_of('0') != std::string::npos &&
        text.size() - text.find_first_not_of('0') <= kFailAllocDigits)
        return FBTRNS_EXIT_OK;
    return CliInputError(streams, std::string(kFailAllocVariable) + "=" + text +
                                      ": not a number of allocations from 1 to 999999999");
}

// Adds the two options that CliCollectWiring later looks up by name. Both vectors must outlive the
// parsing, since the parser keeps references to them. Without allow_extra_args(false) an option
// could take the arguments after it as more values, PROJECT_FOLDER among them.
void CliAddWiringOptions(CLI::App *command, std::vector<std::string> *wirings,
                         std::vector<std::string> *terminals) {
    command->add_option("--wiring", *wirings,
                        "CSV file: the header line terminal,block_tag,parameter,\n"
                        "direction, then one row per wired terminal (1 to 32);\n"
                        "direction is in, out, or a number written as it stands.\n"
                        "Tags and names are cut to 16 and 32 bytes, as the\n"
                        "record holds them.")
        ->type_name("FILE")
        ->allow_extra_args(false);
    command->add_option("--terminal", *terminals,
                        "one wired terminal; may be repeated and combined with\n--wiring")
        ->type_name("N,TAG,PARAM,DIR")
        ->allow_extra_args(false);
}

CliCommand AddReadCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *read = fbtrns.add_subcommand(
        "read", "fill a record's terminals from a wiring, call QZEFbReadHostFileSet\n"
                "on PROJECT_FOLDER and print devices, terminals and reports");
    read->footer(kFooter);
    // Shared ownership, because the options bound below are filled only after this function has
    // returned; the copy held by the callback keeps them alive.
    std::shared_ptr<ReadOptions> options = std::make_shared<ReadOptions>();
    read->add_option("PROJECT_FOLDER", options->folder, "the project's top folder (required)");
    CliAddWiringOptions(read, &options->wirings, &options->terminals);
    read->add_flag("--json", options->json,
                   "print one JSON object: result, record, events (the\n"
                   "environment's journal lines of the call), reports\n"
                   "(with their places) and memory");
    read->add_flag("--strict", options->strict,
                   "exit 1 also when the library reported an error or\nwrote a warning");
    return {read, kUsage, [read, options, streams]() { return RunRead(*read, *options, streams); }};
}
