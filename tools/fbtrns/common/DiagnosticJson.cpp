// SPDX-License-Identifier: MIT
#include "DiagnosticJson.h"

namespace {

Json PlaceJson(const SourcePlace &at) {
    return Json{{"file", JsonText(at.file)}, {"line", at.line}, {"column", at.column}};
}

// The code as the text output shows it: 0x20000108 for an error, the number
// of a warning, "" for a note of the tool's own.
std::string CodeText(const Diagnostic &d) {
    if (d.number == 0) return "";
    return d.kind == DIAGNOSTIC_ERROR ? HexCode(d.number) : std::to_string(d.number);
}

Json Texts(const std::vector<std::string> &texts) {
    Json array = Json::array();
    for (const std::string &text : texts) array.push_back(JsonText(text));
    return array;
}

class JsonWriter : public DiagnosticWriter {
public:
    explicit JsonWriter(std::ostream &out) : out_(out) {}
    void BeginFolder(const std::string &folder) override {
        out_ << (folders_++ ? ",\n" : "[\n") << "{\"folder\": " << JsonText(folder).dump()
             << ", \"diagnostics\": [";
        diagnostics_ = 0;
    }
    void Write(const Diagnostic &d) override {
        out_ << (diagnostics_++ ? ",\n  " : "\n  ") << DiagnosticJson(d).dump();
    }
    void EndFolder(const FolderSummary &s) override {
        out_ << (diagnostics_ ? "\n]" : "]") << ", \"result\": " << s.result
             << ", \"resultName\": " << JsonText(s.resultName).dump() << ", \"errors\": " << s.errors
             << ", \"warnings\": " << s.warnings << ", \"notes\": " << s.notes << "}";
    }
    void Finish() override { out_ << (folders_ ? "\n]\n" : "[]\n"); }

private:
    std::ostream &out_;
    unsigned int folders_ = 0;
    unsigned int diagnostics_ = 0;
};

// A relative path as a URI reference: '/' separates, bytes outside the
// unreserved set are percent-encoded.
std::string UriOf(const std::string &path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri;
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

// A host file or the wiring file; the --terminal argument and standard input are none.
bool IsFile(const SourcePlace &at) { return !at.file.empty() && at.inFile; }

Json PhysicalLocation(const SourcePlace &at) {
    Json location{{"artifactLocation", Json{{"uri", UriOf(at.file)}}}};
    if (at.line != 0) {
        Json region{{"startLine", at.line}};
        if (at.column != 0) region["startColumn"] = at.column;
        location["region"] = region;
    }
    return location;
}

const char *SarifLevel(DiagnosticKind kind) {
    return kind == DIAGNOSTIC_ERROR ? "error" : kind == DIAGNOSTIC_WARNING ? "warning" : "note";
}

// The warning number or the error name; a note of the tool's own by its name.
std::string RuleId(const Diagnostic &d) {
    return d.kind == DIAGNOSTIC_WARNING ? std::to_string(d.number) : d.name;
}

std::string MessageText(const Diagnostic &d) {
    std::string text = d.message + " " + DiagnosticTag(d);
    if (!d.at.file.empty() && !d.at.inFile) {   // the place in the text, since it has no location
        std::string place = d.at.file;
        if (d.at.line != 0) place += ":" + std::to_string(d.at.line) + ":" + std::to_string(d.at.column);
        text = place + ": " + text;
    }
    if (!d.suggestions.empty()) {
        text += " Did you mean ";
        for (size_t i = 0; i < d.suggestions.size(); ++i)
            text += (i ? ", " : "") + d.suggestions[i];
        text += "?";
    }
    return text;
}

class SarifWriter : public DiagnosticWriter {
public:
    SarifWriter(std::ostream &out, const std::string &version) : out_(out), version_(version) {}
    void BeginFolder(const std::string &) override {
        if (started_) return;
        started_ = true;
        Json driver{{"name", "fbtrns"}, {"version", version_}};
        out_ << "{\"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\", "
                "\"version\": \"2.1.0\", \"runs\": [{\"tool\": {\"driver\": "
             << driver.dump() << "}, \"results\": [";
    }
    void Write(const Diagnostic &d) override {
        Json result{{"ruleId", JsonText(RuleId(d))},
                    {"level", SarifLevel(d.kind)},
                    {"message", Json{{"text", JsonText(MessageText(d))}}}};
        if (IsFile(d.at))
            result["locations"] = Json::array({Json{{"physicalLocation", PhysicalLocation(d.at)}}});
        Json related = Json::array();
        for (const RelatedPlace &r : d.related) {
            if (!IsFile(r.at)) continue;
            related.push_back(Json{{"id", related.size()},
                                   {"physicalLocation", PhysicalLocation(r.at)},
                                   {"message", Json{{"text", JsonText(r.message)}}}});
        }
        if (!related.empty()) result["relatedLocations"] = related;
        out_ << (results_++ ? ",\n  " : "\n  ") << result.dump();
    }
    void EndFolder(const FolderSummary &) override {}
    void Finish() override {
        BeginFolder("");
        out_ << (results_ ? "\n]}]}\n" : "]}]}\n");
    }

private:
    std::ostream &out_;
    std::string version_;
    bool started_ = false;
    unsigned int results_ = 0;
};

}  // namespace

Json DiagnosticJson(const Diagnostic &d) {
    Json related = Json::array();
    for (const RelatedPlace &r : d.related) {
        Json place = PlaceJson(r.at);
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
    for (auto it = place.begin(); it != place.end(); ++it) json[it.key()] = it.value();
    json["terminal"] = d.terminal;
    json["related"] = related;
    json["warnings"] = warnings;
    json["suggestions"] = Texts(d.suggestions);
    return json;
}

std::unique_ptr<DiagnosticWriter> MakeJsonWriter(std::ostream &out) {
    return std::unique_ptr<DiagnosticWriter>(new JsonWriter(out));
}

std::unique_ptr<DiagnosticWriter> MakeSarifWriter(std::ostream &out, const std::string &version) {
    return std::unique_ptr<DiagnosticWriter>(new SarifWriter(out, version));
}
