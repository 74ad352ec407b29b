// SPDX-License-Identifier: MIT
#include "CheckCommand.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "CheckNotes.h"
#include "CheckPlaces.h"
#include "CheckReports.h"
#include "CheckSuggest.h"
#include "Cli.h"
#include "CliCommands.h"
#include "DiagnosticJson.h"
#include "DiagnosticText.h"
#include "QZEFbTrns/QZEFbObserver.h"

namespace {

const char kUsage[] =
    "fbtrns check PROJECT_FOLDER... [--wiring FILE]... [--terminal N,TAG,PARAM,DIR]...\n"
    "             [--format text|json|sarif] [--strict]\n";

// Below the options of --help.
const char kFooter[] =
    "Calls the library on each PROJECT_FOLDER with the wiring and tells every\n"
    "warning and error it reports as a diagnostic at its place: the host file\n"
    "line and column, or the wiring row that asked for the terminal, with a\n"
    "note at each host record involved and suggestions where the tool has them.\n"
    "Notes of the tool's own tell what the library takes silently (an empty\n"
    "table, a repeated tag, a record of an unknown device or block).\n"
    "\n"
    "exit status: 0 no folder has an error; 1 one has (with --strict: or a\n"
    "warning or note); 2 usage, input or output error.\n"
    "\n"
    "example:\n"
    "  fbtrns check examples/faulty-segment --wiring examples/faulty-segment/wiring.csv";

struct CheckArguments {
    CheckOptions options;
    std::vector<std::string> wirings;     // --wiring files, in order
    std::vector<std::string> terminals;   // --terminal arguments, in order
    std::string format = "text";
};

// The folder the engineer named, if it is the host file folder itself ("Hfs" in
// any case) instead of the project folder: the project folder to suggest, else
// empty. "." and ".." name their folder only through the working folder.
std::string ProjectAboveHfs(const std::string &path) {
    size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    bool relative = name == "." || name == "..";
    if (relative) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
        if (error) return "";
        if (!full.has_filename()) full = full.parent_path();   // "/a/b/" of "/a/b/c/.."
        name = full.filename().string();
    }
    if (name.size() != 3) return "";
    for (char &c : name) c = (char)(c | 0x20);
    if (name != "hfs") return "";
    if (relative) return path == "." ? ".." : path + "/..";
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One folder's call: reports become diagnostics as they are made; those of
// development wait for the tables, which name their records and give the
// suggestions, and are written then, in their order.
class FolderCheck {
public:
    FolderCheck(const CheckPlaces &places, DiagnosticWriter &writer)
        : places_(places), writer_(writer) {}

    void OnReport(const QZEFbReport &report) {
        if (report.kind == QZEFB_REPORT_WARNING) {
            warnings_.push_back(DiagnosticOfReport(report, places_, {}));
            return;
        }
        Diagnostic d = DiagnosticOfReport(report, places_, warnings_);
        warnings_.clear();
        if (d.name == "OPEN_FILE" && d.texts.size() > 0 && d.texts[0] == "View")
            viewFileOpened_ = false;
        if (d.name == "NO_DIRECTORY") {
            std::string project = ProjectAboveHfs(places_.project);
            if (!project.empty()) d.suggestions.push_back(project);
        }
        bool suggested = d.name == "NO_TAG" || d.name == "NO_PARAM";
        if (!holding_ && !suggested && !IsDevelopmentReport(report)) {
            Emit(d);
            return;
        }
        holding_ = true;
        Held held;
        held.diagnostic = d;
        if (report.recordCount != 0 && report.records != nullptr)
            held.records.assign(report.records, report.records + report.recordCount);
        held_.push_back(held);
    }

    void OnTables(const QZEFbTables &tables) {
        FlushWarnings();
        for (Held &held : held_) {
            Diagnostic &d = held.diagnostic;
            size_t first = held.records.size() - d.related.size();
            for (size_t i = 0; i < d.related.size(); ++i)
                d.related[i].message = RecordMessage(held.records[first + i], &tables);
            Suggest(tables, &d);
        }
        FlushHeld();
        std::vector<Diagnostic> notes;
        AddTableNotes(tables, places_, viewFileOpened_, &notes);
        for (const Diagnostic &note : notes) Emit(note);
    }

    FolderSummary Finish(unsigned int result) {
        FlushWarnings();
        FlushHeld();
        summary_.folder = places_.project;
        summary_.result = result;
        const char *name = QZEFbErrorName(result);
        summary_.resultName = result != 0 && name != nullptr ? name : "";
        return summary_;
    }

private:
    struct Held {
        Diagnostic diagnostic;
        std::vector<QZEFbRecordRef> records;
    };

    void Suggest(const QZEFbTables &t, Diagnostic *d) {
        if (d->name == "NO_TAG" && !d->texts.empty()) {
            std::vector<std::string> tags;
            for (unsigned int i = 0; i < t.blockCount; ++i)
                if (t.blocks[i].BlockTag != nullptr) tags.push_back(t.blocks[i].BlockTag);
            d->suggestions = ClosestNames(d->texts[0], tags);
        } else if (d->name == "NO_PARAM" && d->texts.size() >= 2) {
            std::vector<std::string> names;
            for (unsigned int i = 0; i < t.blockCount; ++i) {
                if (t.blocks[i].BlockTag == nullptr || d->texts[0] != t.blocks[i].BlockTag) continue;
                for (unsigned int p = t.blocks[i].firstParam;
                     p < t.blockParamCount && names.size() <= t.blockParamCount;
                     p = t.blockParams[p].nextParam)
                    if (t.blockParams[p].ParameterName != nullptr)
                        names.push_back(t.blockParams[p].ParameterName);
                break;   // the first block of the tag is the one development took
            }
            d->suggestions = ClosestNames(d->texts[1], names);
        }
    }

    void FlushWarnings() {
        for (const Diagnostic &w : warnings_) Emit(w);
        warnings_.clear();
    }

    void FlushHeld() {
        for (const Held &held : held_) Emit(held.diagnostic);
        held_.clear();
        holding_ = false;
    }

    void Emit(const Diagnostic &d) {
        if (d.kind == DIAGNOSTIC_ERROR) ++summary_.errors;
        else if (d.kind == DIAGNOSTIC_WARNING) ++summary_.warnings;
        else ++summary_.notes;
        writer_.Write(d);
    }

    const CheckPlaces &places_;
    DiagnosticWriter &writer_;
    std::vector<Diagnostic> warnings_;   // not yet folded into an error
    std::vector<Held> held_;
    bool holding_ = false;
    bool viewFileOpened_ = true;
    FolderSummary summary_;
};

// The observer's callbacks; nothing may unwind into the library.
void ReportCallback(void *context, const QZEFbReport *report) {
    if (report == nullptr) return;
    try {
        static_cast<FolderCheck *>(context)->OnReport(*report);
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

int RunCheck(const CheckOptions &options, std::ostream &out, std::ostream &) {
    std::unique_ptr<DiagnosticWriter> writer =
        options.format == CHECK_JSON    ? MakeJsonWriter(out)
        : options.format == CHECK_SARIF ? MakeSarifWriter(out, FBTRNS_VERSION)
                                        : MakeTextWriter(out);
    bool failed = false;
    for (const std::string &folder : options.folders) {
        CheckPlaces places = PlacesOfFolder(folder, &options.rows);
        std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());   // zero-filled
        ApplyWiring(options.rows, record.get());

        writer->BeginFolder(places.project);
        FolderCheck check(places, *writer);
        QZEFbObserver observer = {};
        observer.size = sizeof observer;
        observer.context = &check;
        observer.report = ReportCallback;
        observer.tables = TablesCallback;
        unsigned int result = QZEFbReadHostFileSetObserved(folder.c_str(), 0, record.get(), &observer);
        FolderSummary summary = check.Finish(result);
        writer->EndFolder(summary);
        failed = failed || result != 0 || summary.errors != 0 ||
                 (options.strict && (summary.warnings != 0 || summary.notes != 0));
    }
    writer->Finish();
    return failed ? FBTRNS_EXIT_FAILED : FBTRNS_EXIT_OK;
}

CliCommand AddCheckCommand(CLI::App &fbtrns, const CliStreams &streams) {
    CLI::App *check = fbtrns.add_subcommand(
        "check", "tell every report of the call as a diagnostic at its place in the\n"
                 "host files or the wiring, as compilers do");
    check->footer(kFooter);
    std::shared_ptr<CheckArguments> args = std::make_shared<CheckArguments>();
    check->add_option("PROJECT_FOLDER", args->options.folders,
                      "the projects' top folders (at least one)");
    CliAddWiringOptions(check, &args->wirings, &args->terminals);
    check->add_option("--format", args->format,
                      "text (default), json (an object per folder) or sarif\n(a SARIF 2.1.0 log)")
        ->type_name("FORMAT");
    check->add_flag("--strict", args->options.strict, "a warning or note fails the check too");
    auto run = [check, args, streams]() {
        CliRejectExtras(*check, "unexpected");
        if (args->options.folders.empty())
            throw CLI::ValidationError("check needs a PROJECT_FOLDER");
        if (args->format != "text" && args->format != "json" && args->format != "sarif")
            throw CLI::ValidationError("--format is text, json or sarif, not " + args->format);
        int status = CliCheckFaultVariable(streams);
        if (status != FBTRNS_EXIT_OK) return status;
        status = CliCollectWiring(*check, args->wirings, args->terminals, &args->options.rows,
                                       streams);
        if (status != FBTRNS_EXIT_OK) return status;
        args->options.format = args->format == "json"    ? CHECK_JSON
                               : args->format == "sarif" ? CHECK_SARIF
                                                         : CHECK_TEXT;
        return RunCheck(args->options, streams.out, streams.err);
    };
    return {check, kUsage, run};
}
