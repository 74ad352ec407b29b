// SPDX-License-Identifier: MIT
#include "CheckCommand.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <memory>
#include <system_error>

#include "FolderCheck.h"
#include "CheckPlaces.h"
#include "CheckReports.h"
#include "CheckSuggest.h"
#include "Cli.h"
#include "CliCommands.h"
#include "DiagnosticJson.h"
#include "DiagnosticText.h"
#include "Names.h"
#include "QZEFbTrns/QZEFbObserver.h"

namespace {

const char kUsage[] =
    "fbtrns check PROJECT_FOLDER... [--wiring FILE]... [--terminal N,TAG,PARAM,DIR]...\n"
    "             [--format text|json|sarif] [--color auto|always|never]\n"
    "             [--max-diagnostics N] [--strict]\n";

// Below the options of --help.
const char kFooter[] =
    "Calls the library on each PROJECT_FOLDER with the wiring and tells every\n"
    "warning and error it reports as a diagnostic at its place: the host file\n"
    "line and column, or the wiring row that asked for the terminal, with a\n"
    "note at each host record involved and suggestions where the tool has them.\n"
    "Notes of the tool's own tell what the library takes silently (a line no\n"
    "reader took, an empty table, a repeated tag, a record of an unknown device\n"
    "or block). The text folds knock-on faults under their cause; JSON and SARIF\n"
    "keep every diagnostic with its cause.\n"
    "\n"
    "exit status: 0 no folder has an error; 1 one has (with --strict: or a\n"
    "warning or note); 2 usage, input or output error.\n"
    "\n"
    "example:\n"
    "  fbtrns check examples/faulty-segment --wiring examples/faulty-segment/wiring.csv";

// Holds the command line as it was typed. Format, colour and the limit stay text until run checks
// them, so that a bad value gets this command's own message.
struct CheckArguments {
    CheckOptions options;
    std::vector<std::string> wirings;     // --wiring files, in order
    std::vector<std::string> terminals;   // --terminal arguments, in order
    std::string format = "text";
    std::string colour = "auto";
    std::string maxDiagnostics = "0";
};

// Nine digits stay below 4294967295, so std::stoul cannot go out of range even where unsigned long
// has 32 bits.
const size_t kMaxDiagnosticsDigits = 9;   // up to 999999999

// Colours are never shown where this is set to anything (no-color.org).
const char kNoColourVariable[] = "NO_COLOR";

// The observer's callbacks; nothing may unwind into the library.
void ReportCallback(void *context, const QZEFbReport *report) {
    if (report == nullptr) return;
    try {
        // context is the FolderCheck that RunCheck put into the observer for the current folder.
        // An exception ends the handling of this one report, and the read goes on.
        static_cast<FolderCheck *>(context)->OnReport(*report);
    } catch (...) {
    }
}

void DroppedCallback(void *context, const QZEFbDrop *drop) {
    // drop->size is compared before any other field is read: a shorter structure would lack fields
    // that OnDrop may use, so it is ignored as a whole.
    if (drop == nullptr || drop->size < sizeof(QZEFbDrop)) return;
    try {
        static_cast<FolderCheck *>(context)->OnDrop(*drop);
    } catch (...) {
    }
}

void UnreadCallback(void *context, const QZEFbUnreadLine *line) {
    if (line == nullptr || line->size < sizeof(QZEFbUnreadLine)) return;
    try {
        static_cast<FolderCheck *>(context)->OnUnread(*line);
    } catch (...) {
    }
}

void TablesCallback(void *context, const QZEFbTables *tables) {
    // A view shorter than this tool's lacks tables it would read.
    if (tables == nullptr || tables->size < sizeof(QZEFbTables)) return;
    try {
        static_cast<FolderCheck *>(context)->OnTables(*tables);
    } catch (...) {
    }
}

}  // namespace

// Reads the folders one after another and feeds them to one writer. The calls on the writer are in
// a fixed order: BeginFolder, the library call with its callbacks, EndFolder for each folder, and
// Finish once after the last.
int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &) {
    std::unique_ptr<DiagnosticWriter> writer =
        options.format == CHECK_JSON    ? MakeJsonWriter(out)
        : options.format == CHECK_SARIF ? MakeSarifWriter(out, options.sarif)
                                        : MakeTextWriter(out, options.text);
    bool failed = false;
    for (const std::string &folder : options.folders) {
        CheckPlaces places = PlacesOfFolder(folder, &options.rows);
        // Each folder gets a new record wired from the same rows, so nothing developed for one
        // folder is carried into the next.
        std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());   // zero-filled
        ApplyWiring(options.rows, record.get());

        writer->BeginFolder(places.project);
        FolderCheck check(places, *record, *writer);
        // Zeroed first, so that any member not assigned below stays null or 0.
        QZEFbObserver observer = {};
        observer.size = sizeof observer;
        observer.context = &check;
        observer.report = ReportCallback;
        observer.tables = TablesCallback;
        observer.dropped = DroppedCallback;
        observer.unread = UnreadCallback;
        unsigned int result = QZEFbReadHostFileSetObserved(folder.c_str(), 0, record.get(), &observer);
        // Called only after the library has returned, since it needs the result as well as what
        // the callbacks collected.
        FolderSummary summary = check.Finish(result);
        writer->EndFolder(summary);
        // A failed folder does not stop the loop. A non-zero result counts even when the summary
        // has no error; a summary with just one note fails only under --strict.
        failed = failed || result != 0 || summary.errors != 0 ||
                 (options.strict && (summary.warnings != 0 || summary.notes != 0));
    }
    writer->Finish();
    return failed ? FBTRNS_EXIT_FAILED : FBTRNS_EXIT_OK;
}

// Only declares the subcommand and its options; no value is known yet. The returned run does the
// work once the command line is parsed. The subcommand belongs to fbtrns, so run must be called
// while that object still exists.
CliCommand AddCheckCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *check = fbtrns.add_subcommand(
        "check", "tell every report of the call as a diagnostic at its place in the\n"
                 "host files or the wiring, as compilers do");
    check->footer(kFooter);
    // The parser stores values through the addresses given below, after this function has
    // returned. The copy of the pointer that run captures keeps them alive until then.
    std::shared_ptr<CheckArguments> args = std::make_shared<CheckArguments>();
    check->add_option("PROJECT_FOLDER", args->options.folders,
                      "the projects' top folders (at least one)");
    CliAddWiringOptions(check, &args->wirings, &args->terminals);
    check->add_option("--format", args->format,
                      "text (default), json (an object of every folder) or\nsarif (a SARIF 2.1.0 log)")
        ->type_name("FORMAT");
    check->add_option("--color", args->colour,
                      "auto (default: on a terminal, unless NO_COLOR is set),\nalways or never: the text's colours")
        ->type_name("WHEN");
    check->add_option("--max-diagnostics", args->maxDiagnostics,
                      "the text tells at most N diagnostics (0: all) and how\nmany more there are")
        ->type_name("N");
    check->add_flag("--strict", args->options.strict, "a warning or note fails the check too");
    // A ValidationError thrown here is caught in the same place as a parse error, so a bad value
    // ends with the message, this command's usage and the usage status. The values are checked
    // before any wiring is collected or folder read.
    auto run = [check, args, streams]() {
        CliRejectExtras(*check, "unexpected");
        if (args->options.folders.empty())
            throw CLI::ValidationError("check needs a PROJECT_FOLDER");
        if (args->format != "text" && args->format != "json" && args->format != "sarif")
            throw CLI::ValidationError("--format is text, json or sarif, not " + args->format);
        if (args->colour != "auto" && args->colour != "always" && args->colour != "never")
            throw CLI::ValidationError("--color is auto, always or never, not " + args->colour);
        const std::string &most = args->maxDiagnostics;
        // std::stoul alone would take 5x as 5 and accept a leading space or sign, so anything but
        // one to nine digits is refused first.
        if (most.empty() || most.size() > kMaxDiagnosticsDigits ||
            most.find_first_not_of("0123456789") != std::string::npos)
            throw CLI::ValidationError("--max-diagnostics is a number of diagnostics from 0 (all), not " + most);
        CheckOptions &options = args->options;
        options.text.maxDiagnostics = std::stoul(most);
        // The format was checked above, so the last branch stands for text alone.
        options.format = args->format == "json"    ? CHECK_JSON
                         : args->format == "sarif" ? CHECK_SARIF
                                                   : CHECK_TEXT;
        const char *noColour = getenv(kNoColourVariable);
        // With always, colours are on whatever NO_COLOR says. With auto they need a terminal and
        // NO_COLOR unset or empty: NO_COLOR=1 turns them off.
        options.text.colour = args->colour == "always" ||
                              (args->colour == "auto" && streams.outIsTerminal &&
                               (noColour == nullptr || *noColour == '\0'));
        options.sarif.version = FBTRNS_VERSION;
        options.sarif.informationUri = FBTRNS_INFORMATION_URI;
        // An input error is told on standard error, and a SARIF log says it too.
        std::ostringstream told;
        // Has the same output as streams, but its errors go into told, so the message can be used
        // twice: unchanged on standard error and trimmed in the SARIF log.
        CliStreams input{streams.out, told, streams.outIsTerminal};
        // The wiring is collected only when this check passes, so at most one of the two steps
        // reports a failure.
        int status = CliCheckFaultVariable(input);
        if (status == FBTRNS_EXIT_OK)
            status = CliCollectWiring(*check, args->wirings, args->terminals, &options.rows, input);
        streams.err << told.str();
        if (status != FBTRNS_EXIT_OK) {
            if (options.format == CHECK_SARIF) {
                std::string error = told.str();
                // The log gets the bare message: "fbtrns: bad row" with its line end becomes "bad
                // row".
                const std::string prefix = "fbtrns: ";
                if (error.compare(0, prefix.size(), prefix) == 0) error.erase(0, prefix.size());
                while (!error.empty() && error.back() == '\n') error.pop_back();
                // No folder has been read at this point, yet whoever reads standard output as
                // SARIF still gets a log that tells why.
                WriteSarifInputError(streams.out, options.sarif, error);
            }
            return status;
        }
        return RunCheck(options, streams.out, streams.err);
    };
    // The order matters to the dispatcher: it tests the first member for having been parsed,
    // prints the second on a usage error and calls the third.
    return {check, kUsage, run};
}
