// The host file readers against their oracle, the straightforward readers
// the library first had (tests/perf/oracle): over the same host file set both
// must give the same result, tables and reports, and development over their
// tables the same record and reports.
#include "FuzzTargets.h"

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "CallChecks.h"
#include "FuzzInput.h"
#include "HostFileSet.h"
#include "Oracle.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"

namespace {

typedef unsigned int (*Reader)(HostFileSet *set);

// The journal without the source lines of ERR and LOG lines, which differ
// between the two sources: "ERR <module> <file> <line> ...", "LOG <module>
// <file> <line>".
std::vector<std::string> JournalWithoutLines() {
    std::vector<std::string> lines = JournalSnapshot();
    for (std::string &line : lines) {
        if (line.compare(0, 4, "ERR ") != 0 && line.compare(0, 4, "LOG ") != 0) continue;
        size_t at = 0;
        for (int field = 0; field < 3 && at != std::string::npos; ++field) {
            at = line.find(' ', at);
            if (at != std::string::npos) ++at;
        }
        if (at == std::string::npos) continue;
        size_t end = line.find(' ', at);
        line.replace(at, end == std::string::npos ? std::string::npos : end - at, "#");
    }
    return lines;
}

struct Reading {
    CString folderPath;
    HostFileSet set;
    std::unique_ptr<QZEEdtIOMFbusData> record;
    unsigned int readCode = 0, developCode = 0;
    unsigned long allocations = 0;
    std::vector<std::string> readJournal, developJournal;

    Reading(Reader reader, const std::string &folder, const QZEEdtIOMFbusData &prepared)
        : record(new QZEEdtIOMFbusData(prepared)) {
        memset(&set, 0, sizeof set);
        QZEEnvReset();
        MakeHostFolderPath(folder.c_str(), &folderPath);
        set.folderPath = folderPath;
        set.fbusData = record.get();
        Init(&set);
        readCode = reader(&set);
        allocations = QZEEnvMallocCalls();
        readJournal = JournalWithoutLines();
        QZEEnvReset();
        if (readCode == QZEFB_OK) developCode = DevelopDef(&set);
        developJournal = JournalWithoutLines();
    }
    ~Reading() { Finish(&set); }
};

long Position(const HfsBlockParam *p, const HfsBlockParam *table) {
    return p == nullptr ? -1 : (long)(p - table);
}

// Collects the first difference, naming where it is.
class Difference {
public:
    bool found() const { return !text_.empty(); }
    const std::string &text() const { return text_; }
    void Number(const std::string &where, long long a, long long b) {
        if (!found() && a != b)
            text_ = where + ": oracle " + std::to_string(a) + ", library " + std::to_string(b);
    }
    // All bytes of the field: those behind the text are zero in both.
    void Text(const std::string &where, const char *a, const char *b, size_t size) {
        if (!found() && memcmp(a, b, size) != 0)
            text_ = where + ": oracle \"" + std::string(a, strnlen(a, size)) + "\", library \"" +
                    std::string(b, strnlen(b, size)) + "\"";
    }
    void Lines(const std::string &where, const std::vector<std::string> &a,
               const std::vector<std::string> &b) {
        for (size_t i = 0; !found() && (i < a.size() || i < b.size()); ++i) {
            std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
            if (x != y) text_ = where + " line " + std::to_string(i) + ": oracle " + x + ", library " + y;
        }
    }

private:
    std::string text_;
};

#define NUMBER_(name) d.Number(at + "." #name, x.name, y.name)
#define TEXT_(name) d.Text(at + "." #name, x.name, y.name, sizeof x.name)

void CompareTables(const HostFileSet &a, const HostFileSet &b, Difference &d) {
    d.Number("deviceCount", a.deviceCount, b.deviceCount);
    d.Number("blockCount", a.blockCount, b.blockCount);
    d.Number("blockParamCount", a.blockParamCount, b.blockParamCount);
    d.Number("terminalCount", a.terminalCount, b.terminalCount);
    d.Number("vcrUsageCount", a.vcrUsageCount, b.vcrUsageCount);
    d.Number("viewCount", a.viewCount, b.viewCount);
    d.Number("devices null", a.devices == nullptr, b.devices == nullptr);
    d.Number("blocks null", a.blocks == nullptr, b.blocks == nullptr);
    d.Number("blockParams null", a.blockParams == nullptr, b.blockParams == nullptr);
    d.Number("terminals null", a.terminals == nullptr, b.terminals == nullptr);
    d.Number("vcrUsages null", a.vcrUsages == nullptr, b.vcrUsages == nullptr);
    d.Number("views null", a.views == nullptr, b.views == nullptr);
    if (d.found()) return;
    for (unsigned int i = 0; a.devices != nullptr && i < a.deviceCount; ++i) {
        const HfsDevice &x = a.devices[i], &y = b.devices[i];
        const std::string at = "devices[" + std::to_string(i) + "]";
        NUMBER_(deviceNumber);
        TEXT_(PdTag);
        NUMBER_(NodeAddress);
        TEXT_(DeviceClass);
    }
    for (unsigned int i = 0; a.blocks != nullptr && i < a.blockCount; ++i) {
        const HfsBlock &x = a.blocks[i], &y = b.blocks[i];
        const std::string at = "blocks[" + std::to_string(i) + "]";
        TEXT_(BlockTag);
        TEXT_(BlockType);
        NUMBER_(BlockIndex);
        d.Number(at + ".firstParam", Position(x.firstParam, a.blockParams),
                 Position(y.firstParam, b.blockParams));
        TEXT_(PdTag);
        NUMBER_(View1Index);
        NUMBER_(View2Index);
        NUMBER_(View3Index);
        NUMBER_(View4Index);
    }
    for (unsigned int i = 0; a.blockParams != nullptr && i < a.blockParamCount; ++i) {
        const HfsBlockParam &x = a.blockParams[i], &y = b.blockParams[i];
        const std::string at = "blockParams[" + std::to_string(i) + "]";
        TEXT_(ParameterName);
        NUMBER_(ParameterIndex);
        d.Number(at + ".nextParam", Position(x.nextParam, a.blockParams),
                 Position(y.nextParam, b.blockParams));
    }
    for (unsigned int i = 0; a.terminals != nullptr && i < a.terminalCount; ++i) {
        const HfsTerminal &x = a.terminals[i], &y = b.terminals[i];
        const std::string at = "terminals[" + std::to_string(i) + "]";
        NUMBER_(sectionNumber);
        TEXT_(BlockTag);
        TEXT_(ParameterName);
        TEXT_(Access);
        NUMBER_(VcrNumber);
        NUMBER_(PairTerminalNumber);
        NUMBER_(Index);
    }
    for (unsigned int i = 0; a.vcrUsages != nullptr && i < a.vcrUsageCount; ++i) {
        const HfsVcrUsage &x = a.vcrUsages[i], &y = b.vcrUsages[i];
        const std::string at = "vcrUsages[" + std::to_string(i) + "]";
        NUMBER_(sectionNumber);
        TEXT_(PdTag);
        TEXT_(VcrUsage);
    }
    for (unsigned int i = 0; a.views != nullptr && i < a.viewCount; ++i) {
        const HfsView &x = a.views[i], &y = b.views[i];
        const std::string at = "views[" + std::to_string(i) + "]";
        NUMBER_(sectionNumber);
        NUMBER_(ViewType);
        NUMBER_(viewTypeIndex);
        TEXT_(BlockTag);
        TEXT_(PdTag);
        TEXT_(BlockType);
        NUMBER_(paramCount);
        d.Number(at + ".params null", x.params == nullptr, y.params == nullptr);
        for (unsigned int j = 0; x.params != nullptr && y.params != nullptr && j < x.paramCount; ++j) {
            const std::string in = at + ".params[" + std::to_string(j) + "]";
            d.Text(in + ".ParameterName", x.params[j].ParameterName, y.params[j].ParameterName,
                   sizeof x.params[j].ParameterName);
            d.Number(in + ".DataSize", x.params[j].DataSize, y.params[j].DataSize);
        }
    }
}

#undef NUMBER_
#undef TEXT_

}  // namespace

std::string FuzzOracle(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);
    std::unique_ptr<QZEEdtIOMFbusData> prepared(new QZEEdtIOMFbusData);
    FillRecordPattern(prepared.get(), (uint32_t)size);
    WireFromParts(parts, prepared.get());

    Reading oracle(OracleGetHostFileSet, folder, *prepared);
    Reading library(GetHostFileSet, folder, *prepared);
    Difference d;
    d.Number("read result", oracle.readCode, library.readCode);
    d.Lines("reading journal", oracle.readJournal, library.readJournal);
    d.Number("allocations", (long long)oracle.allocations, (long long)library.allocations);
    if (!d.found()) CompareTables(oracle.set, library.set, d);
    d.Number("develop result", oracle.developCode, library.developCode);
    d.Lines("development journal", oracle.developJournal, library.developJournal);
    d.Number("record differs", memcmp(oracle.record.get(), library.record.get(), sizeof *prepared), 0);
    return d.text();
}
