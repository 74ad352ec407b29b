// SPDX-License-Identifier: MIT
// fbtrns diff: what a host file set generated anew changes in the I/O
// module, between two project folders or snapshots of fbtrns read --json.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "CliCommands.h"
#include "DiffChanges.h"
#include "DiffOutput.h"
#include "DiffSide.h"

namespace {

// Registers the diff subcommand and runs it. AddDiffCommand binds the arguments to a shared
// DiffOptions and returns a callback, which hands them to RunDiff once parsing is done. RunDiff
// checks the arguments, collects the wiring, reads both sides, compares them and writes the result
// in the chosen form. Snapshots are read before folders, because a folder may take its wiring from
// the snapshot opposite.
const char kUsage[] =
    "fbtrns diff OLD NEW [--wiring FILE]... [--terminal N,TAG,PARAM,DIR]...\n"
    "            [--format text|json|markdown] [-o FILE]\n";

const char kFooter[] =
    "OLD and NEW are each a project folder, which the library reads in one call,\n"
    "or a snapshot that fbtrns read --json wrote. A folder's terminals are wired\n"
    "from --wiring and --terminal, or else as the snapshot on the other side has\n"
    "them, so that both sides have the same terminals. Devices are compared by\n"
    "PdTag, blocks by BlockTag within their device, VCRs by number within their\n"
    "device, terminals by number, faults by their names and texts (not by line).\n"
    "\n"
    "exit status: 0 nothing changed; 1 something changed; 2 usage error, a folder\n"
    "or snapshot that cannot be read, output not written.\n"
    "\n"
    "example:\n"
    "  fbtrns read examples/clean-segment --wiring examples/clean-segment/wiring.csv\n"
    "         --json > before.json\n"
    "  fbtrns diff before.json examples/clean-segment --format markdown";

const int kDiffChanged = 1;   // diff(1)'s status for inputs that differ

struct DiffOptions {
    std::string sides[2];                 // OLD, NEW
    std::vector<std::string> wirings;     // --wiring files, in order
    std::vector<std::string> terminals;   // --terminal arguments, in order
    std::string format = "text";
    std::string output = kCliStandardOutput;
};

// Usage errors leave as CLI::ValidationError, for the caller to catch; failures in the wiring, the
// input or the output are returned as an exit status.
int RunDiff(const CLI::App &diff, const DiffOptions &options, const CliStreams &streams) {
    CliRejectExtras(diff, "more than OLD and NEW, also");
    // Positionals fill in order, so a missing NEW covers a missing OLD too.
    if (diff.count("NEW") == 0) throw CLI::ValidationError("diff needs OLD and NEW");
    DiffFormat format;
    if (!DiffFormatOf(options.format, &format))
        throw CLI::ValidationError("--format is text, json or markdown, not " + options.format);
    int status = CliCheckFaultVariable(streams);
    if (status != FBTRNS_EXIT_OK) return status;
    std::vector<WiringRow> rows;
    status = CliCollectWiring(diff, options.wirings, options.terminals, &rows, streams);
    if (status != FBTRNS_EXIT_OK) return status;
    // Tells whether the command line gave wiring, which then takes precedence over a snapshot's.
    const bool wired = !options.wirings.empty() || !options.terminals.empty();

    DiffSide sides[2];
    bool snapshot[2];
    std::string error;
    // Both kinds are settled before either side is read, so wiring given for two snapshots is
    // refused without reading them.
    for (int i = 0; i < 2; ++i)
        if (!IsSnapshot(options.sides[i], &snapshot[i], &error)) return CliInputError(streams, error);
    if (wired && snapshot[0] && snapshot[1])
        throw CLI::ValidationError("--wiring and --terminal wire a project folder, and OLD and NEW "
                                   "are both snapshots");
    for (int i = 0; i < 2; ++i) {
        if (snapshot[i] && !ReadSnapshot(options.sides[i], &sides[i], &error))
            return CliInputError(streams, error);
        // Serves a folder on the other side. With two snapshots the rows go unused, as the loop
        // below reads folders alone.
        if (snapshot[i] && !wired) rows = WiringOfSnapshot(sides[i]);
    }
    for (int i = 0; i < 2; ++i)
        if (!snapshot[i] && !ReadFolder(options.sides[i], rows, &sides[i], &error))
            return CliInputError(streams, error);

    const std::vector<DiffChange> changes = DiffSides(sides[0], sides[1]);
    // The whole text is built in memory first, so an exception while formatting leaves the output
    // untouched.
    std::ostringstream text;
    WriteDiff(sides[0], sides[1], changes, format, text);
    status = CliWriteOutput(options.output, text.str(), streams);
    // A failed write outranks the comparison: its status is returned even if something changed.
    if (status != FBTRNS_EXIT_OK) return status;
    return changes.empty() ? FBTRNS_EXIT_OK : kDiffChanged;
}

}  // namespace

CliCommand AddDiffCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *diff = fbtrns.add_subcommand(
        "diff", "what a host file set generated anew changes in the I/O module:\n"
                "terminals, devices, blocks, VCRs, the result and the faults");
    diff->footer(kFooter);
    // The parser keeps references to these members and fills them after this function has
    // returned. The callback's copy of the pointer keeps them alive until then.
    std::shared_ptr<DiffOptions> options = std::make_shared<DiffOptions>();
    // The parser itself does not enforce "required" here; RunDiff does, with its own message.
    diff->add_option("OLD", options->sides[0], "project folder or snapshot before (required)");
    diff->add_option("NEW", options->sides[1], "project folder or snapshot after (required)");
    CliAddWiringOptions(diff, &options->wirings, &options->terminals);
    diff->add_option("--format", options->format, "text (the default), json or markdown")
        ->type_name("FORMAT");
    CliAddOutputOption(diff, &options->output);
    return {diff, kUsage, [diff, options, streams]() { return RunDiff(*diff, *options, streams); }};
}
