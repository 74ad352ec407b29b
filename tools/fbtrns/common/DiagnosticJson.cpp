// SPDX-License-Identifier: MIT
#include "DiagnosticJson.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "DiagnosticRules.h"

namespace {

// Writes diagnostics to a stream in two machine-readable forms, plain JSON and SARIF. Both writers
// put out the outer brackets by hand and build just the inner objects as Json values, so a
// diagnostic can go out as soon as it is made. The brackets match only if each folder is begun,
// written and ended in turn and Finish comes once at the end. The JSON writer keeps folders apart
// and sums their counts, while the SARIF writer puts all results in one run and gathers their
// rules to write behind them.
const char *OriginName(PlaceOrigin origin) {
    return origin == PLACE_STANDARD_INPUT ? "standard input"
           : origin == PLACE_COMMAND_LINE ? "command line"
                                          : "file";
}

// Unknown positions go out as 0, not left out, so the keys are the same for every place. The
// line's text is not written.
Json PlaceJson(const SourcePlace &at) {
    return Json{{"file", JsonText(at.file)},
                {"line", at.line},
                {"column", at.column},
                {"endColumn", at.endColumn},
                {"origin", OriginName(at.origin)}};
}

// The code as the text output shows it: 0x20000108 for an error, the number
// of a warning, "" for a note of the tool's own.
std::string CodeText(const Diagnostic &d) {
    if (d.number == 0) return "";
    return d.kind == DIAGNOSTIC_ERROR ? HexCode(d.number) : std::to_string(d.number);
}

Json Texts(const std::vector<std::string> &texts) {
    // Made an array from the start, so that an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const std::string &text : texts) array.push_back(JsonText(text));
    return array;
}

// The two counters steer the punctuation: folders_ chooses between the document's head and a
// comma, and diagnostics_, set to 0 for each folder, does the same within a folder's list.
class JsonWriter : public DiagnosticWriter {
public:
    explicit JsonWriter(std::ostream &out) : out_(out) {}
    void BeginFolder(const std::string &folder) override {
        if (folders_++ == 0) out_ << "{\"formatVersion\": " << kCheckJsonFormatVersion << ", \"folders\": [\n";
        else out_ << ",\n";
        out_ << "{\"folder\": " << JsonText(folder).dump() << ", \"diagnostics\": [";
        diagnostics_ = 0;
    }
    void Write(const Diagnostic &d) override {
        // The comma goes before an entry, as the writer cannot know whether another will follow.
        out_ << (diagnostics_++ ? ",\n  " : "\n  ") << DiagnosticJson(d).dump();
    }
    void EndFolder(const FolderSummary &s) override {
        out_ << (diagnostics_ ? "\n]" : "]") << ", \"result\": " << s.result
             << ", \"resultName\": " << JsonText(s.resultName).dump() << ", " << Counts(s) << "}";
        // The total grows only here, so a folder begun but not ended would be missing from it.
        AddCounts(s, &total_);
    }
    void Finish() override {
        // With no folder begun the head is still unwritten; it goes out here so that the closing
        // brackets below have their partners.
        if (folders_ == 0) out_ << "{\"formatVersion\": " << kCheckJsonFormatVersion << ", \"folders\": [";
        out_ << "\n], \"total\": {" << Counts(total_) << "}}\n";
    }

private:
    // Members without braces around them, so that the same text fits behind a folder's result and
    // inside the total's own object.
    static std::string Counts(const FolderSummary &s) {
        return "\"errors\": " + std::to_string(s.errors) + ", \"warnings\": " + std::to_string(s.warnings) +
               ", \"notes\": " + std::to_string(s.notes) + ", \"causes\": " + std::to_string(s.causes) +
               ", \"consequences\": " + std::to_string(s.consequences);
    }

    std::ostream &out_;
    unsigned int folders_ = 0;
    unsigned int diagnostics_ = 0;
    FolderSummary total_;
};

// A path as a URI reference: '/' separates, bytes outside the unreserved set
// are percent-encoded.
std::string UriOf(const std::string &path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri;
    // The byte must be unsigned: as a negative char, a byte above 127 would index kHex out of its
    // range. A space (0x20) becomes "%20", the byte 0xC3 "%C3".
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (c == '\\') {
            uri += '/';
        } else if (plain) {
            uri += (char)c;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// The working folder, against which the relative paths stand.
const char kBaseId[] = "WORKINGDIR";

// Judged by the spelling alone, the same on every system: a leading separator or a colon as second
// character.
bool IsAbsolute(const std::string &path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() > 1 && path[1] == ':');
}

// An absolute path as a file URI ("file:///C:/prj/..." on Windows, the drive's
// colon kept), a relative one under kBaseId.
std::string FileUri(const std::string &path) {
    if (path.size() > 1 && path[1] == ':') return "file:///" + path.substr(0, 2) + UriOf(path.substr(2));
    return "file://" + UriOf(path);
}

Json ArtifactLocation(const std::string &path) {
    if (!IsAbsolute(path)) return Json{{"uri", UriOf(path)}, {"uriBaseId", kBaseId}};
    return Json{{"uri", FileUri(path)}};
}

Json FileUriOfFolder(const std::string &folder) {
    std::string uri = FileUri(folder);
    if (uri.back() != '/') uri += '/';
    return Json{{"uri", uri}};
}

Json Region(const SourcePlace &at) {
    Json region{{"startLine", at.line != 0 ? at.line : 1u}};   // a whole file: its first line
    // A column without a line is dropped, as it would otherwise count in the first line.
    if (at.line != 0 && at.column != 0) {
        region["startColumn"] = at.column;
        // Covers an unknown end (0) as well as an empty range. A value in columns 5 to 8 has
        // endColumn 9.
        if (at.endColumn > at.column) region["endColumn"] = at.endColumn;
    }
    return region;
}

// A place in a file as a physical location; one in standard input or on
// the command line as a location of its own, named by a logical location.
Json Location(const SourcePlace &at, const std::string &message) {
    Json location;
    if (at.origin == PLACE_FILE) {
        location["physicalLocation"] = Json{{"artifactLocation", ArtifactLocation(at.file)}, {"region", Region(at)}};
    } else {
        std::string where = at.file;
        if (at.line != 0) where += ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
        location["logicalLocations"] = Json::array(
            {Json{{"name", JsonText(where)}, {"kind", at.origin == PLACE_COMMAND_LINE ? "argument" : "input"}}});
    }
    if (!message.empty()) location["message"] = Json{{"text", JsonText(message)}};
    return location;
}

const char *SarifLevel(DiagnosticKind kind) {
    return kind == DIAGNOSTIC_ERROR ? "error" : kind == DIAGNOSTIC_WARNING ? "warning" : "note";
}

// The warning number or the error name; a note of the tool's own by its name.
std::string RuleId(const Diagnostic &d) {
    return d.kind == DIAGNOSTIC_WARNING ? std::to_string(d.number) : d.name;
}

// Joins everything into one text, in the order message, tag, effect, suggestions. The effect gets
// its full stop here, so it must come without one; suggestions A and B end the text as "Did you
// mean A, B?".
std::string MessageText(const Diagnostic &d) {
    std::string text = d.message + " " + DiagnosticTag(d);
    if (!d.effect.empty()) text += " " + d.effect + ".";
    if (!d.suggestions.empty()) {
        text += " Did you mean ";
        for (size_t i = 0; i < d.suggestions.size(); ++i)
            text += (i ? ", " : "") + d.suggestions[i];
        text += "?";
    }
    return text;
}

std::string WorkingFolder() {
    // With an error_code current_path does not throw; on failure the root stands in, so the log
    // still gets a base URI.
    std::error_code error;
    std::string cwd = std::filesystem::current_path(error).generic_string();
    return error ? std::string("/") : cwd;
}

Json Driver(const SarifTool &tool, const Json &rules) {
    Json driver{{"name", "fbtrns"}, {"version", tool.version}, {"informationUri", tool.informationUri}};
    driver["rules"] = rules;
    return driver;
}

// Leaves the log object, the runs array and the run's object open: whoever writes this must end
// with "}]}".
const char kLogStart[] =
    "{\"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\", \"version\": \"2.1.0\", "
    "\"runs\": [{";

// Each rule is stored under its id in ruleIndex_, while ruleOrder_ holds the ids in the order
// first met. Write enters an id in both, which is what lets Finish look up each one with at().
class SarifWriter : public DiagnosticWriter {
public:
    SarifWriter(std::ostream &out, const SarifTool &tool) : out_(out), tool_(tool) {}
    void BeginFolder(const std::string &) override { Start(); }
    void Write(const Diagnostic &d) override {
        Start();
        const std::string id = RuleId(d);
        auto rule = ruleIndex_.find(id);
        // The first diagnostic of an id makes its rule; later ones with the same id reuse it, even
        // if their own texts differ.
        if (rule == ruleIndex_.end()) rule = ruleIndex_.emplace(id, RuleJson(id, d)).first;
        Json result{{"ruleId", JsonText(id)},
                    {"ruleIndex", RulePosition(id)},
                    {"level", SarifLevel(d.kind)},
                    {"message", Json{{"text", JsonText(MessageText(d))}}}};
        if (!d.at.file.empty()) result["locations"] = Json::array({Location(d.at, "")});
        Json related = Json::array();
        for (const RelatedPlace &r : d.related) {
            // A place without a file is skipped before ids are given, so the ids stay without
            // gaps: if the second of three places has no file, the others get 0 and 1.
            if (r.at.file.empty()) continue;
            Json location = Location(r.at, r.message);
            location["id"] = related.size();
            location["properties"] = Json{{"role", RelatedRoleName(r.role)}};
            related.push_back(location);
        }
        if (!related.empty()) result["relatedLocations"] = related;
        out_ << (results_++ ? ",\n  " : "\n  ") << result.dump();
    }
    void EndFolder(const FolderSummary &) override {}
    void Finish() override {
        // Needed when nothing was begun or written: the log then still has its head and an empty
        // result list.
        Start();
        Json rules = Json::array();
        // The order must be that of ruleOrder_, as each result already written points into this
        // array by ruleIndex. The map sorts by id: with READ_FILE met first and 7711 second it
        // would put 7711 at 0, and both results would name the wrong rule.
        for (const std::string &id : ruleOrder_) rules.push_back(ruleIndex_.at(id));
        // True even when errors were found in the folders: it tells that the run reached its end.
        // WriteSarifInputError writes false.
        Json invocation{{"executionSuccessful", true}};
        out_ << (results_ ? "\n], " : "], ") << "\"tool\": {\"driver\": " << Driver(tool_, rules).dump()
             << "}, \"invocations\": [" << invocation.dump() << "], \"originalUriBaseIds\": {\""
             << kBaseId << "\": " << FileUriOfFolder(WorkingFolder()).dump() << "}}]}\n";
    }

private:
    // Callers need not know who comes first; the flag lets the head out once.
    void Start() {
        if (started_) return;
        started_ = true;
        out_ << kLogStart << "\"results\": [";
    }

    // Gives the id's position, adding an unknown id at the end. Positions are never changed
    // afterwards, since results with them are already on the stream.
    unsigned int RulePosition(const std::string &id) {
        for (size_t i = 0; i < ruleOrder_.size(); ++i)
            if (ruleOrder_[i] == id) return (unsigned int)i;
        ruleOrder_.push_back(id);
        return (unsigned int)ruleOrder_.size() - 1;
    }

    static Json RuleJson(const std::string &id, const Diagnostic &d) {
        // An id without an entry gets a rule made from the diagnostic: 7711 would be named
        // "Report7711", with the diagnostic's name and a full stop as both descriptions.
        const DiagnosticRule *rule = RuleOf(id);
        std::string name = rule != nullptr ? rule->name : "Report" + id;
        std::string brief = rule != nullptr ? rule->brief : d.name + ".";
        std::string full = rule != nullptr ? rule->full : brief;
        return Json{{"id", JsonText(id)},
                    {"name", JsonText(name)},
                    {"shortDescription", Json{{"text", JsonText(brief)}}},
                    {"fullDescription", Json{{"text", JsonText(full)}}},
                    {"help", Json{{"text", JsonText(full + " fbtrns check --help tells the tool's "
                                                         "diagnostics; README.md tells the library's "
                                                         "reports.")}}}};
    }

    std::ostream &out_;
    SarifTool tool_;
    bool started_ = false;
    unsigned int results_ = 0;
    std::map<std::string, Json> ruleIndex_;
    std::vector<std::string> ruleOrder_;
};

}  // namespace

Json DiagnosticJson(const Diagnostic &d) {
    Json related = Json::array();
    for (const RelatedPlace &r : d.related) {
        Json place{{"role", RelatedRoleName(r.role)}};
        Json at = PlaceJson(r.at);
        // The place's fields are laid flat beside the role, not nested under a key of their own.
        for (auto it = at.begin(); it != at.end(); ++it) place[it.key()] = it.value();
        place["message"] = JsonText(r.message);
        related.push_back(place);
    }
    Json warnings = Json::array();
    for (const FoldedWarning &w : d.warnings)
        warnings.push_back(Json{{"number", w.number},
                                {"name", JsonText(w.name)},
                                {"detail", w.detail},
                                {"detailName", JsonText(w.detailName)},
                                {"reported", JsonText(w.message)}});
    Json json{{"kind", DiagnosticKindName(d.kind)},
              {"number", d.number},
              {"code", CodeText(d)},
              {"name", JsonText(d.name)},
              {"detail", d.detail},
              {"detailName", JsonText(d.detailName)},
              {"texts", Texts(d.texts)},
              {"reported", JsonText(d.reported)},
              {"message", JsonText(d.message)}};
    Json place = PlaceJson(d.at);
    // Copied over the fields set above, so a key added to PlaceJson must not be one that a
    // diagnostic already has, or it would replace that value.
    for (auto it = place.begin(); it != place.end(); ++it) json[it.key()] = it.value();
    // None is written as null, not 0, so a reader cannot take it for a terminal's number; an empty
    // effect below is null likewise.
    json["terminal"] = d.terminal != 0 ? Json(d.terminal) : Json(nullptr);
    json["related"] = related;
    json["warnings"] = warnings;
    json["suggestions"] = Texts(d.suggestions);
    json["effect"] = d.effect.empty() ? Json(nullptr) : JsonText(d.effect);
    json["consequence"] = d.consequence;
    return json;
}

// The writer keeps a reference to the stream, which must outlive it.
std::unique_ptr<DiagnosticWriter> MakeJsonWriter(std::ostream &out) {
    return std::unique_ptr<DiagnosticWriter>(new JsonWriter(out));
}

// The stream is held by reference and must outlive the writer; the tool is kept as a member of its
// own.
std::unique_ptr<DiagnosticWriter> MakeSarifWriter(std::ostream &out, const SarifTool &tool) {
    return std::unique_ptr<DiagnosticWriter>(new SarifWriter(out, tool));
}

// Writes a complete log by itself, so it must take the place of a SarifWriter's output and not
// follow it on the same stream. It has no results with relative paths, hence no base URI.
void WriteSarifInputError(std::ostream &out, const SarifTool &tool, const std::string &error) {
    Json notification{{"level", "error"},
                      {"message", Json{{"text", JsonText(error)}}},
                      {"descriptor", Json{{"id", "INPUT"}}}};
    Json invocation{{"executionSuccessful", false},
                    {"toolExecutionNotifications", Json::array({notification})}};
    out << kLogStart << "\"results\": [], \"tool\": {\"driver\": " << Driver(tool, Json::array()).dump()
        << "}, \"invocations\": [" << invocation.dump() << "]}]}\n";
}
