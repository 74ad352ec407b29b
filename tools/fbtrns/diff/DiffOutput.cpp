// SPDX-License-Identifier: MIT
#include "DiffOutput.h"

#include <string.h>

#include <set>
#include <sstream>

#include "Diagnostic.h"
#include "Escape.h"
#include "JsonOutput.h"
#include "Names.h"

namespace {

// Tells one list of changes as text, markdown or JSON. WriteDiff picks the form: JSON takes the
// changes and their values as they are, while text and markdown go through Told, which has
// WordsOfChange turn each change into display strings and then merges neighbours that tell the
// same thing. The kFields table links a change's kind and field to a label and a function that
// shows the value. Order matters: Told merges adjacent changes alone, and WriteText starts a new
// paragraph wherever the group differs from the line before.
const char kArrow[] = " \xE2\x86\x92 ";   // U+2192

struct FormatName {
    DiffFormat format;
    const char *name;
};
#define DIFF_FORMAT_ROW_(name, text) {DIFF_FORMAT_##name, text},
// Built from the same list as the enum, so a format added to DIFF_FORMATS gets its name here by
// itself. WriteDiff needs its own branch for it, as it writes whatever is neither JSON nor text as
// markdown.
const FormatName kFormats[] = {DIFF_FORMATS(DIFF_FORMAT_ROW_)};
#undef DIFF_FORMAT_ROW_

// A text of the record as a terminal may show it.
std::string Shown(const Json &text) {
    std::string bytes;
    // A value that JsonBytes cannot turn into bytes is shown as its JSON, escaped like the rest.
    if (!JsonBytes(text, &bytes)) return EscapedText(text.dump());
    return EscapedText(bytes);
}

std::string ShowText(const Json &item, const char *field) {
    const std::string text = Shown(item.at(field));
    // The dash keeps an empty text visible, as in "block tag -" or on one side of an arrow.
    return text.empty() ? "-" : text;
}

std::string ShowNumber(const Json &item, const char *field) { return item.at(field).dump(); }

std::string ShowDirection(const Json &item, const char *field) {
    return DirectionText(item.at(field).get<int32_t>());
}

std::string ShowMethod(const Json &item, const char *field) {
    const int method = item.at(field).get<int>();
    // Zero is worded here and not looked up, giving "0 (none)". A method without a meaning is
    // shown as its bare number.
    const char *meaning = method == 0 ? "(none)" : AccessMethodMeaning(method);
    return std::to_string(method) + (meaning != nullptr ? std::string(" ") + meaning : "");
}

std::string ShowAccess(const Json &item, const char *field) {
    const Json &json = item.at(field);
    // The access is put back into the record's struct because AccessText takes that and not JSON.
    // A missing member makes at() throw.
    QZEEdtIOMFbusAccess access = {};
    access.index = json.at("index").get<uint16_t>();
    access.indexKind = json.at("indexKind").get<uint16_t>();
    access.offset = json.at("offset").get<uint8_t>();
    access.vcrNumber = json.at("vcrNumber").get<uint8_t>();
    return AccessText(access);
}

// The slot is the device's place in the record, one below its number.
std::string ShowDeviceNumber(const Json &item, const char *field) {
    const unsigned number = item.at(field).get<unsigned>();
    // Without this case the unsigned 0 - 1 would wrap round and give a huge slot number.
    if (number == 0) return "0";   // no filled slot has it
    return std::to_string(number) + " (slot " + std::to_string(number - 1) + ")";
}

std::string ShowVcrKind(const Json &item, const char *field) {
    const unsigned kind = item.at(field).get<unsigned>();
    const char *name = VcrKindName(kind);
    return std::to_string(kind) + (name != nullptr ? std::string(" ") + name : "");
}

// One takes the singular, zero and the rest the plural: "1 block", "0 blocks", "2 blocks".
std::string Counted(size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How each field is told: a member, or an object standing for its members
// (readAccess for readAccess.offset ...). Those in the subject are not told
// again when an item is added or removed.
struct FieldWords {
    DiffKind kind;
    const char *field;
    const char *label;
    // Takes the whole item and looks the field up itself, so that one row can show an object with
    // several members.
    std::string (*show)(const Json &item, const char *field);
    bool inSubject;
};
// Row order is the order in which Description lists an item's fields. A changed field without a
// row here is still told, as raw JSON under its own name.
const FieldWords kFields[] = {
    {DIFF_TERMINAL, "BlockTag", "block tag", ShowText, true},
    {DIFF_TERMINAL, "ParameterName", "parameter", ShowText, true},
    {DIFF_TERMINAL, "direction", "direction", ShowDirection, true},
    {DIFF_TERMINAL, "accessMethod", "access method", ShowMethod, false},
    {DIFF_TERMINAL, "ViewType", "view type", ShowNumber, false},
    {DIFF_TERMINAL, "readAccess", "read access", ShowAccess, false},
    {DIFF_TERMINAL, "writeAccess", "write access", ShowAccess, false},
    {DIFF_TERMINAL, "readbackParameter", "read-back parameter", ShowText, false},
    {DIFF_DEVICE, "deviceNumber", "device number", ShowDeviceNumber, false},
    {DIFF_DEVICE, "NodeAddress", "node address", ShowNumber, false},
    {DIFF_BLOCK, "blockNumber", "block number", ShowNumber, false},
    {DIFF_BLOCK, "BlockIndex", "index", ShowNumber, false},
    {DIFF_BLOCK, "BlockType", "type", ShowText, false},
    {DIFF_VCR, "vcrKind", "kind", ShowVcrKind, false},
};

const FieldWords *WordsOf(DiffKind kind, const std::string &field) {
    for (const FieldWords &words : kFields) {
        const size_t length = strlen(words.field);
        // The name must end where the row's does or go on with a dot. "readAccess.offset" matches
        // "readAccess" (length 10, and character 10 is the dot), but a field "readAccessKind"
        // would not.
        if (words.kind == kind && field.compare(0, length, words.field) == 0 &&
            (field.size() == length || field[length] == '.'))
            return &words;
    }
    return nullptr;
}

// An added or removed item in full: "access method 1 subscribed input, ...".
std::string Description(DiffKind kind, const Json &item) {
    std::string text;
    for (const FieldWords &words : kFields) {
        if (words.kind != kind || words.inSubject) continue;
        text += (text.empty() ? "" : ", ") + std::string(words.label) + " " +
                words.show(item, words.field);
    }
    // A device's blocks and VCRs are given as counts, as in "device number 3 (slot 2), node
    // address 20, 5 blocks, 1 VCR". The leading comma is right because the device rows above have
    // already put text there.
    if (kind == DIFF_DEVICE)
        text += ", " + Counted(item.at("blocks").size(), "block", "blocks") + ", " +
                Counted(item.at("vcrs").size(), "VCR", "VCRs");
    return text;
}

// A result without a name is told by its code alone, and 0 without hex or name.
std::string ResultText(unsigned int result, const std::string &name) {
    if (result == 0) return "0";
    return HexCode(result) + (name.empty() ? "" : " " + EscapedText(name));
}

std::string TerminalWiring(const Json &terminal) {
    return ShowText(terminal, "BlockTag") + "." + ShowText(terminal, "ParameterName") + " " +
           ShowDirection(terminal, "direction");
}

// Prefers the new state, so a terminal wired differently is headed by its new wiring, and a
// removed item by its old one. One of the two pointers must be set; WordsOfChange calls this for
// terminals, devices, blocks and VCRs, not for results or faults.
const Json &Item(const DiffChange &change) {
    return change.newItem != nullptr ? *change.newItem : *change.oldItem;
}

// A fault as read tells it: its sentence, and for an error the text the
// library reported.
std::string FaultText(const Json &report) {
    std::string text = Shown(report.at("message"));
    if (report.at("kind") == "error") text += " [" + Shown(report.at("reported")) + "]";
    return text;
}

std::string FaultPlace(const Json &report) {
    std::string place = Shown(report.at("file"));
    if (place.empty()) return "";
    for (const char *member : {"line", "column"}) {
        const unsigned number = report.at(member).get<unsigned>();
        if (number == 0) break;
        place += ":" + std::to_string(number);
    }
    return place;
}

// What one change tells, in the words of each form.
struct ChangeWords {
    DiffKind group;               // a block's and a VCR's is their device's
    DiffChangeKind change;
    std::string id;               // the terminal's number, the device's PdTag; "new fault" ...
    std::string item;             // the terminal's wiring; "block FI-101", "vcr 6"
    std::string what;             // "read access"; a fault's text
    std::string was, is;          // the values told, an item in full; a fault's place
    // Set for a changed field that has a row in kFields. It stays null for results, faults, added
    // or removed items and fields told as JSON, which keeps Told from merging those.
    const FieldWords *words = nullptr;
};

// Fills in what the text and markdown writers need, so that neither looks at the change itself
// again. Members that do not apply stay empty and come out as empty cells in markdown.
ChangeWords WordsOfChange(const DiffChange &c, const DiffSide &oldSide, const DiffSide &newSide) {
    ChangeWords w;
    w.group = c.kind == DIFF_BLOCK || c.kind == DIFF_VCR ? DIFF_DEVICE : c.kind;
    w.change = c.change;
    switch (c.kind) {
    case DIFF_RESULT:
        // The values come from the two sides and not from the change, since the name belongs with
        // the code.
        w.was = ResultText(oldSide.result, oldSide.resultName);
        w.is = ResultText(newSide.result, newSide.resultName);
        return w;
    case DIFF_TERMINAL:
        w.id = Item(c).at("terminal").dump();
        w.item = TerminalWiring(Item(c));
        break;
    case DIFF_DEVICE:
        w.id = ShowText(Item(c), "PdTag");
        break;
    case DIFF_BLOCK:
        w.id = ShowText(*c.device, "PdTag");
        w.item = "block " + ShowText(Item(c), "BlockTag");
        break;
    case DIFF_VCR:
        w.id = ShowText(*c.device, "PdTag");
        w.item = "vcr " + Item(c).at("vcrNumber").dump();
        break;
    case DIFF_REPORT: {
        w.id = c.change == DIFF_ADDED ? "new fault" : "fault gone";
        // A fault's value is an array of reports in the order made. FaultTaker closes a fault at
        // the first report that is not a warning, so the last one is the error, or the last
        // warning if no error followed. Warnings before it are told in the JSON form alone.
        const Json &error = (c.change == DIFF_ADDED ? c.newValue : c.oldValue).back();
        w.what = FaultText(error);
        // The place goes into "is" for a fault that is gone as well, so the writers have one
        // member to read.
        w.is = FaultPlace(error);
        return w;
    }
    }
    // An added item has its description in "is", a removed one in "was"; the other stays empty.
    if (c.change != DIFF_CHANGED) {
        w.what = DiffChangeName(c.change);
        (c.change == DIFF_ADDED ? w.is : w.was) = Description(c.kind, Item(c));
        return w;
    }
    w.words = WordsOf(c.kind, c.field);
    if (w.words == nullptr) {   // a field the tool has no words for: as JSON
        w.what = c.field;
        w.was = c.oldValue.dump();
        w.is = c.newValue.dump();
    } else {
        w.what = w.words->label;
        // Shown from the whole items, not from oldValue and newValue: for "readAccess.offset" the
        // text needs the entire access, not the one member that differs.
        w.was = w.words->show(*c.oldItem, w.words->field);
        w.is = w.words->show(*c.newItem, w.words->field);
    }
    return w;
}

// The subject of a text line: "terminal 3 FIC-101.RESET in", "device
// FT-101 block FI-101", "result", "new fault".
std::string Subject(const ChangeWords &w) {
    // The default is the device, because WordsOfChange has already put blocks and VCRs in the
    // device's group.
    switch (w.group) {
    case DIFF_RESULT: return "result";
    case DIFF_TERMINAL: return "terminal " + w.id + " " + w.item;
    case DIFF_REPORT: return w.id;
    default: return "device " + w.id + (w.item.empty() ? "" : " " + w.item);
    }
}

// The changes as told: a field that stands for several members (an access)
// is told once for all that changed of it.
std::vector<ChangeWords> Told(const DiffSide &oldSide, const DiffSide &newSide,
                              const std::vector<DiffChange> &changes) {
    std::vector<ChangeWords> told;
    const DiffChange *last = nullptr;
    for (const DiffChange &c : changes) {
        ChangeWords w = WordsOfChange(c, oldSide, newSide);
        // If a terminal's readAccess.index and readAccess.offset both changed, both lead to the
        // same row and the same old and new text, so the second is dropped. The row alone is not
        // enough: two terminals in succession can both have a changed read access, and comparing
        // newItem keeps them apart.
        if (last != nullptr && w.words != nullptr && told.back().words == w.words &&
            last->newItem == c.newItem)
            continue;
        told.push_back(w);
        last = &c;
    }
    return told;
}

void WriteText(const std::vector<ChangeWords> &told, const std::string &summary,
               std::ostream &out) {
    out << summary << "\n";
    for (size_t i = 0; i < told.size(); ++i) {
        const ChangeWords &w = told[i];
        // Sets a blank line after the summary and between groups.
        if (i == 0 || w.group != told[i - 1].group) out << "\n";
        out << Subject(w) << ": ";
        if (w.group == DIFF_REPORT)
            out << w.what << (w.is.empty() ? "" : "  at " + w.is);
        else if (w.change != DIFF_CHANGED)
            out << w.what << ", " << (w.change == DIFF_ADDED ? w.is : w.was);
        else
            out << w.what << (w.what.empty() ? "" : " ") << w.was << kArrow << w.is;
        out << "\n";
    }
}

// Markdown's own characters in a table cell stand for themselves. A cell's
// texts are escaped already, each backslash in them the start of \xHH,
// which markdown shows as it stands.
std::string Cell(const std::string &text) {
    std::string cell;
    for (char c : text) {
        // The test for zero is needed because strchr also finds the string's terminator, which
        // would put a backslash before a zero byte. As an example, "FI_1|A" becomes "FI\_1\|A"; a
        // bare bar would end the cell.
        if (strchr("`*_[]<>|~&#", c) != nullptr && c != 0) cell += '\\';
        cell += c;
    }
    return cell;
}

void WriteMarkdown(const DiffSide &oldSide, const DiffSide &newSide,
                   const std::vector<ChangeWords> &told, const std::string &summary,
                   std::ostream &out) {
    out << "## fbtrns diff\n\n| | project | source | result |\n|---|---|---|---|\n";
    for (const DiffSide *side : {&oldSide, &newSide})
        out << "| " << (side == &oldSide ? "old" : "new") << " | " << Cell(EscapedText(side->path))
            << " | " << (side->snapshot ? "snapshot" : "folder") << " | "
            << Cell(ResultText(side->result, side->resultName)) << " |\n";
    out << "\n**" << Cell(summary) << "**\n";
    // There is no group for the result: the table of the two sides above already shows both
    // values.
    struct Group {
        DiffKind kind;
        const char *title;
        const char *header;
    } const kGroups[] = {
        {DIFF_TERMINAL, "Terminals",
         "| terminal | wired to | change | old | new |\n|---|---|---|---|---|\n"},
        {DIFF_DEVICE, "Devices", "| device | item | change | old | new |\n|---|---|---|---|---|\n"},
        {DIFF_REPORT, "Faults", "| | fault | place |\n|---|---|---|\n"},
    };
    // Goes through the whole list once per group, so the sections follow the order of kGroups
    // whatever the order of the changes.
    for (const Group &group : kGroups) {
        bool first = true;
        for (const ChangeWords &w : told) {
            if (w.group != group.kind) continue;
            // The heading waits for the group's first change, so a group without changes leaves no
            // empty table.
            if (first) out << "\n### " << group.title << "\n\n" << group.header;
            first = false;
            if (w.group == DIFF_REPORT)
                out << "| " << (w.change == DIFF_ADDED ? "new" : "gone") << " | " << Cell(w.what)
                    << " | " << Cell(w.is) << " |\n";
            else
                out << "| " << Cell(w.id) << " | " << Cell(w.item) << " | " << Cell(w.what)
                    << " | " << Cell(w.was) << " | " << Cell(w.is) << " |\n";
        }
    }
}

Json SideJson(const DiffSide &side) {
    return Json{{"path", JsonText(side.path)},
                {"source", side.snapshot ? "snapshot" : "folder"},
                {"result", side.result},
                {"resultName", JsonText(side.resultName)}};
}

// Works from the changes and not from Told, so two changed members of one access are two entries
// here where the other forms have one line.
void WriteChangesJson(const DiffSide &oldSide, const DiffSide &newSide,
                      const std::vector<DiffChange> &changes, std::ostream &out) {
    Json list = Json::array();
    for (const DiffChange &c : changes) {
        Json json{{"kind", DiffKindName(c.kind)}, {"change", DiffChangeName(c.change)}};
        // The identity's members stand beside "kind" and "change" in the entry, not in an object
        // of their own.
        for (auto member = c.identity.begin(); member != c.identity.end(); ++member)
            json[member.key()] = member.value();
        // Which members are present depends on the change: an added item has "new", a removed one
        // "old", a changed one "field", "old" and "new".
        if (c.change == DIFF_CHANGED) json["field"] = c.field;
        if (c.change != DIFF_ADDED) json["old"] = c.oldValue;
        if (c.change != DIFF_REMOVED) json["new"] = c.newValue;
        list.push_back(std::move(json));
    }
    PrintJson(Json{{"version", kDiffJsonVersion},
                   {"old", SideJson(oldSide)},
                   {"new", SideJson(newSide)},
                   {"changes", list}},
              out);
}

}  // namespace

bool DiffFormatOf(const std::string &name, DiffFormat *format) {
    for (const FormatName &row : kFormats) {
        // The match is exact, case included. Without a match the caller's format is left as it
        // was.
        if (name == row.name) {
            *format = row.format;
            return true;
        }
    }
    return false;
}

std::string DiffSummary(const std::vector<DiffChange> &changes) {
    // Sets count items, not changes: three changed fields of terminal 3 and one of terminal 5 make
    // "2 terminals changed".
    std::set<std::string> terminals, devices;
    size_t added = 0, removed = 0, gone = 0, fresh = 0;
    bool result = false;
    for (const DiffChange &c : changes) {
        switch (c.kind) {
        case DIFF_RESULT: result = true; break;
        case DIFF_TERMINAL: terminals.insert(c.identity.dump()); break;
        case DIFF_DEVICE:
            if (c.change == DIFF_ADDED) ++added;
            else if (c.change == DIFF_REMOVED) ++removed;
            else devices.insert(c.identity["PdTag"].dump());
            break;
        case DIFF_BLOCK:
        // A change in a block or VCR counts as a change of its device, in the same set as the
        // device's own fields, so a device with both counts once. The identity must hold PdTag, as
        // a lookup in a const object does not add a missing key.
        case DIFF_VCR: devices.insert(c.identity["PdTag"].dump()); break;
        case DIFF_REPORT: (c.change == DIFF_ADDED ? fresh : gone) += 1; break;
        }
    }
    std::vector<std::string> parts;
    if (result) parts.push_back("result changed");
    if (!terminals.empty()) parts.push_back(Counted(terminals.size(), "terminal", "terminals") + " changed");
    if (added != 0) parts.push_back(Counted(added, "device", "devices") + " added");
    if (removed != 0) parts.push_back(Counted(removed, "device", "devices") + " removed");
    if (!devices.empty()) parts.push_back(Counted(devices.size(), "device", "devices") + " changed");
    if (gone != 0) parts.push_back(Counted(gone, "fault", "faults") + " gone");
    // After a count of faults gone the noun is not repeated: "2 faults gone, 1 new". Standing
    // alone it reads "1 new fault".
    if (fresh != 0)
        parts.push_back(gone != 0 ? std::to_string(fresh) + " new"
                                  : Counted(fresh, "new fault", "new faults"));
    if (parts.empty()) return "no change";
    std::string summary;
    for (const std::string &part : parts) summary += (summary.empty() ? "" : ", ") + part;
    return summary;
}

void WriteDiff(const DiffSide &oldSide, const DiffSide &newSide,
               const std::vector<DiffChange> &changes, DiffFormat format, std::ostream &out) {
    // Leaves before the wording step, which JSON has no use for.
    if (format == DIFF_FORMAT_JSON) {
        WriteChangesJson(oldSide, newSide, changes, out);
        return;
    }
    std::vector<ChangeWords> told = Told(oldSide, newSide, changes);
    // Counted from the unmerged changes, which DiffSummary needs for their identities.
    const std::string summary = DiffSummary(changes);
    if (format == DIFF_FORMAT_TEXT)
        WriteText(told, summary, out);
    else
        WriteMarkdown(oldSide, newSide, told, summary, out);
}
