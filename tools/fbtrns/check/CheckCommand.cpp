// SPDX-License-Identifier: MIT
#include "CheckCommand.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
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
    std::string colour = "auto";
};

// Colours are never shown where this is set to anything (no-color.org).
const char kNoColourVariable[] = "NO_COLOR";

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

// What a terminal's fault did to the record: its access method as the
// record holds it after the call.
std::string EffectOnRecord(const QZEEdtIOMFbusData &record, unsigned int terminal) {
    if (terminal == 0 || terminal > QZE_FB_TERMINALS) return "";
    const int method = record.terminals[terminal - 1].accessMethod;
    const std::string which = "in the record, terminal " + std::to_string(terminal);
    if (method == 0) return which + " has no access method";
    const char *meaning = AccessMethodMeaning(method);
    return which + " has access method " + std::to_string(method) +
           (meaning != nullptr ? std::string(" (") + meaning + ")" : std::string());
}

// Terminals whose first fault is one of these and names the same record fold
// into one in the text: "and 2 more terminals of device FT-101".
std::string FoldLabel(const Diagnostic &head) {
    if (head.texts.empty()) return "";
    if (head.name == "NO_DEVICE") return "device " + head.texts[0];
    if (head.name == "NO_TAG") return "block " + head.texts[0];
    return "";
}

std::string ShortPlace(const SourcePlace &at) {
    std::string place = PlacePrefix(at);
    return place.size() > 2 ? place.substr(0, place.size() - 2) : at.file;
}

// The faults of terminal development, which the call makes last, once the
// tables name their records: a terminal's later faults follow from its
// first, and terminals whose first fault names the same record fold under
// the first of them in the text.
void LinkTerminalFaults(std::vector<Diagnostic> *faults) {
    std::map<unsigned int, size_t> headOfTerminal;   // its first fault
    std::map<std::string, size_t> leaderOfLabel;     // the first head of a label
    std::map<size_t, std::vector<size_t>> followers; // leader: the other heads
    for (size_t i = 0; i < faults->size(); ++i) {
        Diagnostic &d = (*faults)[i];
        if (d.kind != DIAGNOSTIC_ERROR || d.terminal == 0) continue;
        auto head = headOfTerminal.find(d.terminal);
        if (head != headOfTerminal.end()) {
            Diagnostic &first = (*faults)[head->second];
            d.consequence = true;
            d.related.insert(d.related.begin(),
                             {first.at, "it follows from terminal " + std::to_string(d.terminal) +
                                            "'s first fault: " + first.message, RELATED_CAUSE});
            d.folded = true;
            first.foldNotes.push_back("and so: " + d.message + " " + DiagnosticTag(d));
            continue;
        }
        headOfTerminal[d.terminal] = i;
        std::string label = FoldLabel(d);
        if (label.empty()) continue;
        auto leader = leaderOfLabel.find(label);
        if (leader == leaderOfLabel.end()) {
            leaderOfLabel[label] = i;
            continue;
        }
        const Diagnostic &first = (*faults)[leader->second];
        d.consequence = true;
        d.related.insert(d.related.begin(),
                         {first.at, "the same fault as terminal " + std::to_string(first.terminal) +
                                        "'s: " + first.message, RELATED_CAUSE});
        followers[leader->second].push_back(i);
    }
    // The heads that follow a leader fold under it, with every fault of
    // their terminals.
    for (const auto &group : followers) {
        Diagnostic &leader = (*faults)[group.first];
        std::string list;
        for (size_t i : group.second) {
            const Diagnostic &d = (*faults)[i];
            list += (list.empty() ? "" : ", ") + std::to_string(d.terminal) + " (" + ShortPlace(d.at) + ")";
        }
        size_t n = group.second.size();
        leader.foldNotes.push_back("and " + std::to_string(n) + " more terminal" + (n == 1 ? "" : "s") +
                                   " of " + FoldLabel(leader) + ", told alike: " + list);
        for (size_t i : group.second) {
            unsigned int terminal = (*faults)[i].terminal;
            for (Diagnostic &d : *faults)
                if (d.terminal == terminal) d.folded = true;
        }
    }
}

// One folder's call: reports become diagnostics as they are made and are
// written at once; those of terminal development (at most a few for each of
// the 32 terminals) wait for the tables, which name their records and give
// the suggestions, and are written then, in their order. Nothing else is
// held, so that a call of millions of reports costs no more memory than the
// library's tables.
class FolderCheck {
public:
    FolderCheck(const CheckPlaces &places, const QZEEdtIOMFbusData &record, DiagnosticWriter &writer)
        : places_(places), record_(record), writer_(writer) {}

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
        if (!holding_ && d.terminal == 0) {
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
            for (RelatedPlace &r : d.related)
                if (r.record >= 0 && (size_t)r.record < held.records.size())
                    r.message = RecordMessage(held.records[(size_t)r.record], &tables);
            Suggest(tables, &d);
        }
        FlushHeld();
        AddTableNotes(tables, record_, places_, viewFileOpened_,
                      [this](const Diagnostic &note) { Emit(note); });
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
        const size_t tagRoom = sizeof(QZEEdtIOMFbusTerminal{}.BlockTag);
        const size_t nameRoom = sizeof(QZEEdtIOMFbusTerminal{}.ParameterName);
        if (d->name == "NO_TAG" && !d->texts.empty()) {
            std::vector<std::string> tags;
            for (unsigned int i = 0; i < t.blockCount; ++i)
                if (t.blocks[i].BlockTag != nullptr) tags.push_back(t.blocks[i].BlockTag);
            d->suggestions = ClosestNames(d->texts[0], tags, tagRoom);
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
            d->suggestions = ClosestNames(d->texts[1], names, nameRoom);
        }
    }

    void FlushWarnings() {
        for (const Diagnostic &w : warnings_) Emit(w);
        warnings_.clear();
    }

    void FlushHeld() {
        std::vector<Diagnostic> faults;
        for (Held &held : held_) faults.push_back(std::move(held.diagnostic));
        held_.clear();
        holding_ = false;
        LinkTerminalFaults(&faults);
        unsigned int last = 0;
        for (Diagnostic &d : faults) {
            if (d.terminal != last) d.effect = EffectOnRecord(record_, d.terminal);
            last = d.terminal;
            Emit(d);
        }
    }

    void Emit(const Diagnostic &d) {
        if (d.kind == DIAGNOSTIC_ERROR) {
            ++summary_.errors;
            ++(d.consequence ? summary_.consequences : summary_.causes);
        } else if (d.kind == DIAGNOSTIC_WARNING) {
            ++summary_.warnings;
        } else {
            ++summary_.notes;
        }
        writer_.Write(d);
    }

    const CheckPlaces &places_;
    const QZEEdtIOMFbusData &record_;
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
        : options.format == CHECK_SARIF ? MakeSarifWriter(out, options.sarif)
                                        : MakeTextWriter(out, options.text);
    bool failed = false;
    for (const std::string &folder : options.folders) {
        CheckPlaces places = PlacesOfFolder(folder, &options.rows);
        std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());   // zero-filled
        ApplyWiring(options.rows, record.get());

        writer->BeginFolder(places.project);
        FolderCheck check(places, *record, *writer);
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
                      "text (default), json (an object of every folder) or\nsarif (a SARIF 2.1.0 log)")
        ->type_name("FORMAT");
    check->add_option("--color", args->colour,
                      "auto (default: on a terminal, unless NO_COLOR is set),\nalways or never: the text's colours")
        ->type_name("WHEN");
    check->add_option("--max-diagnostics", args->options.text.maxDiagnostics,
                      "the text tells at most N diagnostics (0: all) and how\nmany more there are")
        ->type_name("N");
    check->add_flag("--strict", args->options.strict, "a warning or note fails the check too");
    auto run = [check, args, streams]() {
        CliRejectExtras(*check, "unexpected");
        if (args->options.folders.empty())
            throw CLI::ValidationError("check needs a PROJECT_FOLDER");
        if (args->format != "text" && args->format != "json" && args->format != "sarif")
            throw CLI::ValidationError("--format is text, json or sarif, not " + args->format);
        if (args->colour != "auto" && args->colour != "always" && args->colour != "never")
            throw CLI::ValidationError("--color is auto, always or never, not " + args->colour);
        CheckOptions &options = args->options;
        options.format = args->format == "json"    ? CHECK_JSON
                         : args->format == "sarif" ? CHECK_SARIF
                                                   : CHECK_TEXT;
        const char *noColour = getenv(kNoColourVariable);
        options.text.colour = args->colour == "always" ||
                              (args->colour == "auto" && streams.outIsTerminal &&
                               (noColour == nullptr || *noColour == '\0'));
        options.sarif.version = FBTRNS_VERSION;
        options.sarif.informationUri = FBTRNS_INFORMATION_URI;
        // An input error is told on standard error, and a SARIF log says it too.
        std::ostringstream told;
        CliStreams input{streams.out, told, streams.outIsTerminal};
        int status = CliCheckFaultVariable(input);
        if (status == FBTRNS_EXIT_OK)
            status = CliCollectWiring(*check, args->wirings, args->terminals, &options.rows, input);
        streams.err << told.str();
        if (status != FBTRNS_EXIT_OK) {
            if (options.format == CHECK_SARIF) {
                std::string error = told.str();
                const std::string prefix = "fbtrns: ";
                if (error.compare(0, prefix.size(), prefix) == 0) error.erase(0, prefix.size());
                while (!error.empty() && error.back() == '\n') error.pop_back();
                WriteSarifInputError(streams.out, options.sarif, error);
            }
            return status;
        }
        return RunCheck(options, streams.out, streams.err);
    };
    return {check, kUsage, run};
}
