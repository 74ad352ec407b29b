// SPDX-License-Identifier: MIT
#include "FolderCheck.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "CheckNotes.h"
#include "CheckReports.h"
#include "CheckSuggest.h"
#include "DiagnosticText.h"
#include "Names.h"
#include "ReportMessage.h"
#include "WrittenNames.h"

namespace {

// The faults of the file being read that wait for its unread lines: the
// last so many, so that a file of millions of faults holds no more.
const size_t kReadFaultsHeld = 4096;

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

// Terminals whose first fault is caused by the same record left out, or is
// one of these and names the same record, fold into one in the text: "and 2
// more terminals of device FT-101".
std::string FoldLabel(const Diagnostic &head, const std::string &cause) {
    if (!cause.empty()) return cause;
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
// causes: by fault, the record left out that caused it, or "".
void LinkTerminalFaults(std::vector<Diagnostic> *faults, const std::vector<std::string> &causes) {
    std::map<unsigned int, size_t> headOfTerminal;   // its first fault
    std::map<std::string, size_t> leaderOfLabel;     // the first head of a label
    std::map<size_t, std::vector<size_t>> followers; // leader: the other heads
    std::map<size_t, std::string> labelOf;           // leader: its label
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
        std::string label = FoldLabel(d, causes[i]);
        if (label.empty()) continue;
        auto leader = leaderOfLabel.find(label);
        if (leader == leaderOfLabel.end()) {
            leaderOfLabel[label] = i;
            labelOf[i] = label;
            continue;
        }
        const Diagnostic &first = (*faults)[leader->second];
        d.consequence = true;
        // One of a record left out has that record as its cause already.
        if (causes[i].empty())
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
        bool alike = true;
        for (size_t i : group.second) {
            const Diagnostic &d = (*faults)[i];
            list += (list.empty() ? "" : ", ") + std::to_string(d.terminal) + " (" + ShortPlace(d.at) + ")";
            alike = alike && d.name == leader.name;
        }
        size_t n = group.second.size();
        leader.foldNotes.push_back("and " + std::to_string(n) + " more terminal" + (n == 1 ? "" : "s") + " of " +
                                   labelOf[group.first] + (alike ? ", told alike: " : ", of the same cause: ") + list);
        for (size_t i : group.second) {
            unsigned int terminal = (*faults)[i].terminal;
            for (Diagnostic &d : *faults)
                if (d.terminal == terminal) d.folded = true;
        }
    }
}

bool SameLine(const QZEFbLocation &a, const QZEFbLocation &b) {
    return a.file == b.file && a.line == b.line && a.file != QZEFB_FILE_NONE;
}

}  // namespace

const std::vector<std::string> &FolderCheck::KeySuggestions::For(int sectionKind, const std::string &key) {
    const auto mark = std::make_pair(sectionKind, key);
    const auto known = known_.find(mark);
    if (known != known_.end()) return known->second;
    std::vector<std::string> keys;
    for (unsigned int i = 0; const char *name = QZEFbSectionKeyName(sectionKind, i); ++i) keys.push_back(name);
    std::vector<std::string> closest = ClosestNames(key, keys);
    if (known_.size() >= kRememberedKeys) {
        unremembered_ = std::move(closest);
        return unremembered_;
    }
    return known_.emplace(mark, std::move(closest)).first->second;
}

// A line no reader took, as a note: what the library says of it, and for a
// key the keys its section takes that are closest.
Diagnostic FolderCheck::UnreadNote(const QZEFbUnreadLine &line) {
    Diagnostic d;
    d.kind = DIAGNOSTIC_NOTE;
    d.at = HostPlace(places_, line.at, line.text, line.length);
    const std::string section = TrimmedText(line.sectionText, line.sectionLength);
    const std::string where = section.empty() ? std::string("its section") : section;
    d.name = "UNREAD_LINE";
    switch (line.reason) {
    case QZEFB_UNREAD_KEY: {
        const std::string key(line.key != nullptr ? line.key : "", line.key != nullptr ? line.keyLength : 0);
        d.name = "UNKNOWN_KEY";
        d.message = key + " is no key that " + where + " takes; the line is not read";
        if (d.at.column != 0) d.at.endColumn = d.at.column + (unsigned int)key.size();
        d.suggestions = keySuggestions_.For(line.sectionKind, key);
        break;
    }
    case QZEFB_UNREAD_NOT_A_KEY_LINE:
        d.message = "the line of " + where + " holds no '=' and is not read";
        break;
    case QZEFB_UNREAD_BEFORE_HEADER:
        d.message = "the line stands before the file's first section and is not read";
        break;
    case QZEFB_UNREAD_UNKNOWN_HEADER:
        d.message = "the line is no section header of a known form; it and the lines under it are not read";
        break;
    default:
        d.message = "no reader of this file takes the section; its lines are not read";
        break;
    }
    return d;
}

FolderCheck::FolderCheck(const CheckPlaces &places, const QZEEdtIOMFbusData &record,
                         DiagnosticWriter &writer)
    : places_(places), record_(record), writer_(writer) {}

// Reports become diagnostics as they are made. A host file's fault waits
// until the file is read, for the lines no reader took, which are told then;
// those of terminal development (at most a few for each of the 32
// terminals) wait for the tables, which name their records and give the
// suggestions. Each is written in its order.
void FolderCheck::OnReport(const QZEFbReport &report) {
    if (report.kind == QZEFB_REPORT_WARNING) {
        warnings_.push_back(DiagnosticOfReport(report, places_, {}));
        return;
    }
    Diagnostic d = DiagnosticOfReport(report, places_, warnings_);
    warnings_.clear();
    if (d.name == "OPEN_FILE" && d.texts.size() > 0 && d.texts[0] == "View") viewFileOpened_ = false;
    if (d.name == "NO_DIRECTORY") {
        std::string project = ProjectAboveHfs(places_.project);
        if (!project.empty()) d.suggestions.push_back(project);
    }
    const bool reading = !holding_ && d.terminal == 0 && !IsDevelopmentReport(report) &&
                         FBTRNS_HAS(report, sequence) && report.section.file != QZEFB_FILE_NONE &&
                         report.section.line != 0;
    if (reading) {
        if (report.section.file != readFile_) FlushRead();
        readFile_ = report.section.file;
        if (read_.size() == kReadFaultsHeld) {
            Emit(read_.front().diagnostic);
            read_.pop_front();
        }
        read_.push_back({d, report.section, report.sequence});
        return;
    }
    FlushRead();
    if (!holding_ && d.terminal == 0) {
        Emit(d);
        return;
    }
    holding_ = true;
    Held held;
    held.diagnostic = d;
    held.facts = FactsOfReport(report);
    held_.push_back(held);
}

// A record left out is kept with the fault that left it out, to be named as
// the cause of the faults it leads to; a view's parameter list given up by
// one bad parameter section is named beside the fault.
void FolderCheck::OnDrop(const QZEFbDrop &drop) {
    const unsigned int last = drop.firstReport + drop.reportCount - 1;
    Read *told = nullptr;
    for (Read &read : read_)
        if (drop.reportCount != 0 && read.sequence == last) told = &read;
    drops_.TakeDrop(drop, told != nullptr ? told->diagnostic.at : SourcePlace(),
                    told != nullptr ? told->diagnostic.message : std::string(),
                    HostPlace(places_, drop.record.at, nullptr, 0));
    if (told == nullptr || drop.cause != QZEFB_DROP_VIEW_PARAMS) return;
    RelatedPlace view;
    view.at = HostPlace(places_, drop.record.at, nullptr, 0);
    view.message = "this view is left with no parameters";
    view.role = RELATED_VIEW;
    told->diagnostic.related.push_back(view);
}

// A key line no reader took in a section that then lacks a required item is
// its likely cause: the note goes before the fault, which points back at it.
void FolderCheck::OnUnread(const QZEFbUnreadLine &line) {
    if (line.at.file != readFile_) FlushRead();
    Diagnostic note = UnreadNote(line);
    if (line.reason == QZEFB_UNREAD_KEY) {
        for (Read &read : read_) {
            Diagnostic &fault = read.diagnostic;
            if (fault.name != "READ_FILE" || !SameLine(read.section, line.section)) continue;
            std::string meant = note.suggestions.empty() ? "" : " (did you mean " + note.suggestions[0] + "?)";
            fault.related.insert(fault.related.begin(),
                                 {note.at, "likely cause: " + note.message + meant, RELATED_CAUSE});
            note.related.push_back({fault.at, "likely the cause of: " + fault.message, RELATED_CAUSE});
        }
    }
    Emit(note);
}

void FolderCheck::OnTables(const QZEFbTables &tables) {
    FlushWarnings();
    FlushRead();
    drops_.TakeTables(tables);
    for (Held &held : held_) {
        Diagnostic &d = held.diagnostic;
        // The terminal's block and parameter by the names it was wired with,
        // which the tables hold upper-cased and without separators.
        const WiringRow *row = RowOfTerminal(places_, d.terminal);
        for (RelatedPlace &r : d.related) {
            if (r.record < 0 || (size_t)r.record >= held.facts.records.size()) continue;
            const QZEFbRecordRef &record = held.facts.records[(size_t)r.record];
            if (row != nullptr && record.kind == QZEFB_RECORD_BLOCK)
                r.message = "block " + row->blockTag + " is here";
            else if (row != nullptr && record.kind == QZEFB_RECORD_BLOCK_PARAM)
                r.message = "parameter " + row->parameter + " is here";
            else
                r.message = RecordMessage(record, &tables);
        }
        Suggest(tables, &d);
        NameLeftOut(tables, &held);
    }
    FlushHeld();
    AddTableNotes(tables, record_, places_, viewFileOpened_, drops_, [this](const Diagnostic &note) { Emit(note); });
}

FolderSummary FolderCheck::Finish(unsigned int result) {
    FlushWarnings();
    FlushRead();
    FlushHeld();
    summary_.folder = places_.project;
    summary_.result = result;
    const char *name = QZEFbErrorName(result);
    summary_.resultName = result != 0 && name != nullptr ? name : "";
    return summary_;
}

void FolderCheck::Suggest(const QZEFbTables &t, Diagnostic *d) const {
    const size_t tagRoom = sizeof(QZEEdtIOMFbusTerminal{}.BlockTag);
    const size_t nameRoom = sizeof(QZEEdtIOMFbusTerminal{}.ParameterName);
    // Matched on the names as the library compares them, suggested as the
    // files write them.
    if (d->name == "NO_TAG" && !d->texts.empty()) {
        std::vector<SpelledName> tags;
        for (unsigned int i = 0; i < t.blockCount; ++i)
            if (t.blocks[i].BlockTag != nullptr)
                tags.push_back({t.blocks[i].BlockTag, WrittenBlockTag(t, QZEFB_RECORD_BLOCK, i)});
        d->suggestions = ClosestSpelledNames(d->texts[0], tags, tagRoom);
    } else if (d->name == "NO_PARAM" && d->texts.size() >= 2) {
        std::vector<SpelledName> names;
        for (unsigned int i = 0; i < t.blockCount; ++i) {
            if (t.blocks[i].BlockTag == nullptr || d->texts[0] != t.blocks[i].BlockTag) continue;
            for (unsigned int p = t.blocks[i].firstParam;
                 p < t.blockParamCount && names.size() <= t.blockParamCount; p = t.blockParams[p].nextParam)
                if (t.blockParams[p].ParameterName != nullptr)
                    names.push_back({t.blockParams[p].ParameterName,
                                     WrittenParameterName(t, QZEFB_RECORD_BLOCK_PARAM, p)});
            break;   // the first block of the tag is the one development took
        }
        d->suggestions = ClosestSpelledNames(d->texts[1], names, nameRoom);
    }
}

// A fault that a record left out caused has it as its cause, and no other
// name is suggested; one that a section with no tag may have caused names
// that section.
void FolderCheck::NameLeftOut(const QZEFbTables &tables, Held *held) const {
    Diagnostic &d = held->diagnostic;
    for (const DropCause &cause : drops_.CausesOf(held->facts, tables)) {
        if (!cause.certain) {
            d.related.push_back({cause.record->at, cause.message,
                                 cause.record->kind == QZEFB_RECORD_BLOCK ? RELATED_BLOCK : RELATED_DEVICE});
            continue;
        }
        d.related.insert(d.related.begin(), {cause.record->at, cause.message, RELATED_CAUSE});
        // A record left out without a report (the host's own interface)
        // leaves the fault the first error told of it.
        if (cause.record->report != 0) d.consequence = true;
        d.suggestions.clear();
        held->cause = cause.record->what;
    }
}

void FolderCheck::FlushWarnings() {
    for (const Diagnostic &w : warnings_) Emit(w);
    warnings_.clear();
}

void FolderCheck::FlushRead() {
    for (const Read &read : read_) Emit(read.diagnostic);
    read_.clear();
    readFile_ = QZEFB_FILE_NONE;
}

void FolderCheck::FlushHeld() {
    std::vector<Diagnostic> faults;
    std::vector<std::string> causes;
    for (Held &held : held_) {
        faults.push_back(std::move(held.diagnostic));
        causes.push_back(held.cause);
    }
    held_.clear();
    holding_ = false;
    LinkTerminalFaults(&faults, causes);
    unsigned int last = 0;
    for (Diagnostic &d : faults) {
        if (d.terminal != last) d.effect = EffectOnRecord(record_, d.terminal);
        last = d.terminal;
        Emit(d);
    }
}

void FolderCheck::Emit(const Diagnostic &d) {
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
