// SPDX-License-Identifier: MIT
#include "DiffSide.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <memory>
#include <stdexcept>

#include "CliInput.h"
#include "JsonOutput.h"
#include "Names.h"
#include "QZEFbTrns/QZEFbCodes.h"
#include "ReadCall.h"

namespace {

// A snapshot holds a record of at most 31 devices and the call's reports and
// journal: a few kilobytes for a real set, a few megabytes for the largest.
const InputBound kSnapshotBound = {64u << 20, "larger than a snapshot may be"};

// The members of a snapshot that diff does not read are not kept.
const char *const kUnreadMembers[] = {"events", "memory"};

template <size_t N>
void CopyText(const Json &text, char (&field)[N]) {
    std::string bytes;
    if (!JsonBytes(text, &bytes)) throw std::invalid_argument("text");
    // As the record holds it: up to N bytes, zero-padded. A longer text, or
    // one with a zero inside, is told by the comparison with RecordJson.
    memset(field, 0, N);
    memcpy(field, bytes.data(), bytes.size() < N ? bytes.size() : N);
}

// Whole numbers are cast to the field as they stand: a value out of the
// field's range comes back otherwise from RecordJson and is refused there.
// Any other number is refused here, as no cast of it would be defined.
template <typename T>
T Number(const Json &object, const char *member) {
    const Json &number = object.at(member);
    if (!number.is_number_integer()) throw std::invalid_argument(member);
    return (T)number.get<long long>();
}

void AccessOfJson(const Json &json, QZEEdtIOMFbusAccess *access) {
    access->index = Number<uint16_t>(json, "index");
    access->indexKind = Number<uint16_t>(json, "indexKind");
    access->offset = Number<uint8_t>(json, "offset");
    access->vcrNumber = Number<uint8_t>(json, "vcrNumber");
}

// The record that RecordJson wrote json from; throws for a member missing or
// of another type, an array longer than the record's.
void RecordOfJson(const Json &json, QZEEdtIOMFbusData *record) {
    record->deviceCount = Number<uint8_t>(json, "deviceCount");
    const Json &devices = json.at("devices");
    if (!devices.is_array() || devices.size() > QZE_FB_MAX_DEVICE_SLOTS)
        throw std::invalid_argument("devices");
    for (size_t d = 0; d < devices.size(); ++d) {
        const Json &in = devices[d];
        QZEEdtIOMFbusDevice &device = record->devices[d];
        device.deviceNumber = Number<uint8_t>(in, "deviceNumber");
        CopyText(in.at("PdTag"), device.PdTag);
        device.NodeAddress = Number<uint8_t>(in, "NodeAddress");
        device.blockCount = Number<uint8_t>(in, "blockCount");
        device.vcrCount = Number<uint8_t>(in, "vcrCount");
        const Json &blocks = in.at("blocks");
        const Json &vcrs = in.at("vcrs");
        if (!blocks.is_array() || blocks.size() > QZE_FB_MAX_BLOCKS || !vcrs.is_array() ||
            vcrs.size() > QZE_FB_MAX_VCRS)
            throw std::invalid_argument("blocks");
        for (size_t k = 0; k < blocks.size(); ++k) {
            QZEEdtIOMFbusFuncBlock &block = device.blocks[k];
            block.blockNumber = Number<uint8_t>(blocks[k], "blockNumber");
            block.BlockIndex = Number<uint16_t>(blocks[k], "BlockIndex");
            CopyText(blocks[k].at("BlockTag"), block.BlockTag);
            CopyText(blocks[k].at("BlockType"), block.BlockType);
        }
        for (size_t m = 0; m < vcrs.size(); ++m) {
            device.vcrs[m].vcrNumber = Number<uint8_t>(vcrs[m], "vcrNumber");
            device.vcrs[m].vcrKind = Number<uint8_t>(vcrs[m], "vcrKind");
        }
    }
    const Json &terminals = json.at("terminals");
    if (!terminals.is_array() || terminals.size() != QZE_FB_TERMINALS)
        throw std::invalid_argument("terminals");
    for (size_t t = 0; t < terminals.size(); ++t) {
        const Json &in = terminals[t];
        QZEEdtIOMFbusTerminal &terminal = record->terminals[t];
        CopyText(in.at("BlockTag"), terminal.BlockTag);
        CopyText(in.at("ParameterName"), terminal.ParameterName);
        terminal.direction = Number<int32_t>(in, "direction");
        CopyText(in.at("readbackParameter"), terminal.readbackParameter);
        terminal.ViewType = Number<int32_t>(in, "ViewType");
        terminal.accessMethod = Number<int32_t>(in, "accessMethod");
        AccessOfJson(in.at("readAccess"), &terminal.readAccess);
        AccessOfJson(in.at("writeAccess"), &terminal.writeAccess);
    }
}

// The members of a report that diff reads.
const char *const kReportTexts[] = {"kind", "name", "detailName", "reported", "message", "file"};
const char *const kReportNumbers[] = {"line", "column"};

// Adds each of a side's reports, in the order made, to its faults.
class FaultTaker {
public:
    explicit FaultTaker(std::vector<DiffFault> *faults) : faults_(faults) {}
    ~FaultTaker() { Flush(); }

    // The report and its text as JSON, compact. Throws for a report that
    // lacks a member diff tells, or has one of another type.
    void Add(const Json &report, const std::string &text) {
        for (const char *member : kReportTexts) report.at(member).get_ref<const std::string &>();
        for (const char *member : kReportNumbers)
            if (!report.at(member).is_number_unsigned()) throw std::invalid_argument(member);
        std::string line = report.at("name").get<std::string>() + "\x1f" +
                           report.at("detailName").get<std::string>();
        for (const Json &text : report.at("texts")) line += "\x1f" + text.get<std::string>();
        pending_.identity += line + "\x1e";
        pending_.reports += pending_.reports.empty() ? "[" : ",";
        pending_.reports += text;
        if (report.at("kind").get<std::string>() != "warning") Flush();
    }

    // Warnings that no error followed are faults of their own.
    void Flush() {
        if (pending_.reports.empty()) return;
        pending_.reports += "]";
        faults_->push_back(std::move(pending_));
        pending_ = DiffFault();
    }

private:
    std::vector<DiffFault> *faults_;
    DiffFault pending_;
};

bool Refused(const std::string &path, const std::string &why, std::string *error) {
    *error = path + ": " + why;
    return false;
}

}  // namespace

bool IsSnapshot(const std::string &path, bool *snapshot, std::string *error) {
    struct stat info;
    if (IsStandardInput(path)) {
        *snapshot = true;
        return true;
    }
    if (stat(WithoutTrailingSeparators(path).c_str(), &info) != 0)
        return Refused(path, strerror(errno), error);
    *snapshot = !S_ISDIR(info.st_mode);
    return true;
}

bool ReadSnapshot(const std::string &path, DiffSide *side, std::string *error) {
    side->path = path;
    side->snapshot = true;
    const std::string name = InputName(path);
    std::string bytes;
    if (!ReadInputFile(path, kSnapshotBound, &bytes, error)) return false;
    Json::parser_callback_t skip = [](int depth, Json::parse_event_t event, Json &parsed) {
        if (depth != 1 || event != Json::parse_event_t::key) return true;
        for (const char *member : kUnreadMembers)
            if (parsed == member) return false;
        return true;
    };
    Json json = Json::parse(bytes, skip, false);
    bytes.clear();
    const char kNotASnapshot[] = "not a snapshot that fbtrns read --json writes";
    if (json.is_discarded() || !json.is_object()) return Refused(name, kNotASnapshot, error);
    const std::string wanted = "fbtrns diff reads format version " +
                               std::to_string(kReadJsonVersion) + ", as fbtrns read --json writes it";
    if (!json.contains("version"))
        return Refused(name, "a snapshot without a format version; " + wanted, error);
    if (json["version"] != kReadJsonVersion)
        return Refused(name, "a snapshot of format version " + json["version"].dump() + "; " + wanted,
                       error);
    try {
        if (!json.at("result").is_number_unsigned()) return Refused(name, kNotASnapshot, error);
        side->result = json.at("result").get<unsigned int>();
        if (!JsonBytes(json.at("resultName"), &side->resultName))
            return Refused(name, kNotASnapshot, error);
        std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());
        RecordOfJson(json.at("record"), record.get());
        side->record = RecordJson(*record);
        if (side->record != json.at("record"))
            return Refused(name, std::string(kNotASnapshot) + ": its record is none it writes",
                           error);
        FaultTaker faults(&side->faults);
        for (const Json &report : json.at("reports")) faults.Add(report, report.dump());
    } catch (const std::exception &) {   // a member missing or of another type
        return Refused(name, kNotASnapshot, error);
    }
    return true;
}

std::vector<WiringRow> WiringOfSnapshot(const DiffSide &side) {
    std::vector<WiringRow> rows;
    for (const Json &terminal : side.record["terminals"]) {
        WiringRow row;
        JsonBytes(terminal["BlockTag"], &row.blockTag);
        if (row.blockTag.empty()) continue;
        JsonBytes(terminal["ParameterName"], &row.parameter);
        row.terminal = terminal["terminal"].get<int>();
        row.direction = terminal["direction"].get<int32_t>();
        row.text = std::to_string(row.terminal) + "," + row.blockTag + "," + row.parameter + "," +
                   DirectionText(row.direction);
        row.origin = "--terminal " + row.text;
        rows.push_back(row);
    }
    return rows;
}

bool ReadFolder(const std::string &path, const std::vector<WiringRow> &rows, DiffSide *side,
                std::string *error) {
    side->path = path;
    side->snapshot = false;
    ReadOutcome outcome = ReadHostFileSet(path, rows, JsonReportLine);
    if (outcome.result == (unsigned int)QZEFB_E_NO_DIRECTORY)
        return Refused(path, "no host file set: the library finds no Hfs folder (NO_DIRECTORY)",
                       error);
    side->result = outcome.result;
    side->resultName = ErrorNameOf(outcome.result, outcome.events.LastErrors());
    side->record = RecordJson(*outcome.record);
    FaultTaker faults(&side->faults);
    bool whole = true;
    bool read = outcome.reports.ForEach([&](const std::string &line) {
        Json report = Json::parse(line, nullptr, false);
        if (report.is_discarded()) whole = false;
        else faults.Add(report, line);
    });
    if (!read || !whole) return Refused(path, "the call's reports could not be read back", error);
    return true;
}
