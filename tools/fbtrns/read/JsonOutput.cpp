// SPDX-License-Identifier: MIT
#include "JsonOutput.h"

#include "DiagnosticJson.h"

#include <sstream>

#include "Names.h"

namespace {

// Turns the outcome of one read into a JSON document: the record is built as a tree, while the two
// long lists are streamed. RecordJson walks the devices, their blocks and VCRs, and the terminals
// through small builders, and their texts pass through this template, whose deduced N bounds the
// read of a field with no zero at its end. WriteJson first prints the tree with empty events and
// reports, then copies that text out and fills the two places from their spools.
template <size_t N>
Json Text(const char (&field)[N]) {
    return JsonText(FieldText(field, N));
}

Json AccessJson(const QZEEdtIOMFbusAccess &access) {
    return Json{{"index", access.index},
                {"indexKind", access.indexKind},
                {"offset", (unsigned)access.offset},
                {"vcrNumber", (unsigned)access.vcrNumber}};
}

Json DeviceJson(const QZEEdtIOMFbusDevice &device) {
    Json blocks = Json::array();
    // A count above the record's room would be a fault of the library; the
    // entries shown never leave the record.
    unsigned blockCount = device.blockCount < QZE_FB_MAX_BLOCKS ? device.blockCount
                                                                : QZE_FB_MAX_BLOCKS;
    for (unsigned k = 0; k < blockCount; ++k) {
        const QZEEdtIOMFbusFuncBlock &block = device.blocks[k];
        blocks.push_back(Json{{"blockNumber", (unsigned)block.blockNumber},
                              {"BlockIndex", block.BlockIndex},
                              {"BlockTag", Text(block.BlockTag)},
                              {"BlockType", Text(block.BlockType)}});
    }
    Json vcrs = Json::array();
    unsigned vcrCount = device.vcrCount < QZE_FB_MAX_VCRS ? device.vcrCount : QZE_FB_MAX_VCRS;
    for (unsigned m = 0; m < vcrCount; ++m)
        vcrs.push_back(Json{{"vcrNumber", (unsigned)device.vcrs[m].vcrNumber},
                            {"vcrKind", (unsigned)device.vcrs[m].vcrKind}});
    // Both counts go out as the record holds them, not capped as the loops are, so a count above
    // the room shows as a number larger than the length of its array.
    return Json{{"deviceNumber", (unsigned)device.deviceNumber},
                {"PdTag", Text(device.PdTag)},
                {"NodeAddress", (unsigned)device.NodeAddress},
                {"blockCount", (unsigned)device.blockCount},
                {"vcrCount", (unsigned)device.vcrCount},
                {"blocks", blocks},
                {"vcrs", vcrs}};
}

Json TerminalJson(int number, const QZEEdtIOMFbusTerminal &t) {
    return Json{{"terminal", number},
                {"BlockTag", Text(t.BlockTag)},
                {"ParameterName", Text(t.ParameterName)},
                {"direction", t.direction},
                {"readbackParameter", Text(t.readbackParameter)},
                {"ViewType", t.ViewType},
                {"accessMethod", t.accessMethod},
                {"readAccess", AccessJson(t.readAccess)},
                {"writeAccess", AccessJson(t.writeAccess)}};
}

}  // namespace

Json RecordJson(const QZEEdtIOMFbusData &record) {
    Json devices = Json::array();
    unsigned deviceCount = record.deviceCount < QZE_FB_MAX_DEVICE_SLOTS ? record.deviceCount
                                                                        : QZE_FB_MAX_DEVICE_SLOTS;
    for (unsigned d = 0; d < deviceCount; ++d) devices.push_back(DeviceJson(record.devices[d]));
    Json terminals = Json::array();
    // Every terminal gets an entry, wired or not. Numbers start at 1 and the array at 0, so
    // terminal 1 comes from slot 0.
    for (int t = 1; t <= QZE_FB_TERMINALS; ++t)
        terminals.push_back(TerminalJson(t, record.terminals[t - 1]));
    return Json{{"deviceCount", (unsigned)record.deviceCount},
                {"devices", devices},
                {"terminals", terminals}};
}

// Without an indent, dump() puts no line break into the object, so a report stays on one line.
std::string JsonReportLine(const Diagnostic &report) { return DiagnosticJson(report).dump(); }

// The events and the reports are written one by one into the document's
// places for them, as PrintJson would lay out their arrays, so that millions
// of them are never held as one JSON value.
void WriteJson(const ReadOutcome &outcome, std::ostream &out) {
    Json json{{"version", kReadJsonVersion},
              {"result", outcome.result},
              {"resultName", ErrorNameOf(outcome.result, outcome.events.LastErrors())},
              {"record", RecordJson(*outcome.record)},
              {"events", Json::array()},
              {"reports", Json::array()},
              {"memory", Json{{"allocations", outcome.allocations}, {"live", outcome.live}}}};
    std::ostringstream document;
    PrintJson(json, document);
    std::string text = document.str();
    struct Spooled {
        const char *place;   // a member of the top level
        const EventSpool &lines;
        bool asText;         // each line a text, else a JSON object
    } const arrays[] = {{"\n  \"events\": []", outcome.events, true},
                        {"\n  \"reports\": []", outcome.reports, false}};
    size_t from = 0;
    for (const Spooled &array : arrays) {
        const std::string place = array.place;
        // Only a top-level member can match: deeper ones are indented further, and a JSON string
        // holds no raw line break. The place has to agree with PrintJson's indent, or the array
        // stays empty in the output.
        const size_t at = text.find(place, from);
        if (at == std::string::npos) continue;
        // The copy stops before the two characters of the empty array. The events place is 15
        // characters long, so 13 of them are copied and a new bracket opens the list.
        out << text.substr(from, at + place.size() - 2 - from) << "[";
        const char *separator = "\n    ";
        array.lines.ForEach([&](const std::string &line) {
            // An event is plain text and needs quoting and escaping; a report line is already a
            // JSON object and would turn into a string if quoted.
            out << separator << (array.asText ? JsonText(line).dump() : line);
            separator = ",\n    ";
        });
        // An empty spool closes the bracket at once, which gives back the same [] that PrintJson
        // wrote.
        out << (array.lines.empty() ? "]" : "\n  ]");
        from = at + place.size();
    }
    out << text.substr(from);
}
