// SPDX-License-Identifier: MIT
// The first difference between the oracle's reading and the library's.
#include "OracleCompare.h"

#include <string.h>

#include "Journal.h"
#include "QZEEnvObserve.h"

// Keeps the first difference only: the message is never empty, so once it is written found() stays
// true and later calls change nothing. Callers can therefore compare field after field without
// checking in between, and the order of their calls decides which difference is named.
void OracleDifference::Number(const std::string &where, long long oracle, long long library) {
    if (!found() && oracle != library)
        text_ = where + ": oracle " + std::to_string(oracle) + ", library " + std::to_string(library);
}

// The comparison covers all size bytes, the message only the text up to the first zero. Fields
// holding "AB\0\0" and "AB\0X" thus differ, yet both are shown as "AB": two equal texts in a
// message mean a difference behind the terminator. strnlen keeps the message inside a field that
// has no terminator.
void OracleDifference::Text(const std::string &where, const char *oracle, const char *library,
                            size_t size) {
    if (!found() && memcmp(oracle, library, size) != 0)
        text_ = where + ": oracle \"" + std::string(oracle, strnlen(oracle, size)) + "\", library \"" +
                std::string(library, strnlen(library, size)) + "\"";
}

void OracleDifference::Lines(const std::string &where, const std::vector<std::string> &oracle,
                             const std::vector<std::string> &library) {
    for (size_t i = 0; !found() && (i < oracle.size() || i < library.size()); ++i) {
        const std::string x = i < oracle.size() ? oracle[i] : "(none)";
        const std::string y = i < library.size() ? library[i] : "(none)";
        if (x != y) text_ = where + " line " + std::to_string(i) + ":\n  oracle: " + x + "\n  library: " + y;
    }
}

namespace {

// Positions stand for pointers: into blockParams, or -1 for none.
long Position(const HfsBlockParam *p, const HfsBlockParam *table) {
    // The two sets hold their tables at different addresses, so the index is compared, not the
    // pointer: a link to the third record gives 2 in both. p must be null or point into table.
    return p == nullptr ? -1 : (long)(p - table);
}

}  // namespace

// Both macros expect d, at, x and y in scope at the place of use; the field's name becomes part of
// the message, as in "blocks[3].PdTag". TEXT_ takes its size from the field, which must therefore
// be an array and not a pointer.
#define NUMBER_(name) d->Number(at + "." #name, x.name, y.name)
#define TEXT_(name) d->Text(at + "." #name, x.name, y.name, sizeof x.name)

void CompareHostFileTables(const HostFileSet &a, const HostFileSet &b, OracleDifference *d) {
    d->Number("deviceCount", a.deviceCount, b.deviceCount);
    d->Number("blockCount", a.blockCount, b.blockCount);
    d->Number("blockParamCount", a.blockParamCount, b.blockParamCount);
    d->Number("terminalCount", a.terminalCount, b.terminalCount);
    d->Number("vcrUsageCount", a.vcrUsageCount, b.vcrUsageCount);
    d->Number("viewCount", a.viewCount, b.viewCount);
    d->Number("devices null", a.devices == nullptr, b.devices == nullptr);
    d->Number("blocks null", a.blocks == nullptr, b.blocks == nullptr);
    d->Number("blockParams null", a.blockParams == nullptr, b.blockParams == nullptr);
    d->Number("terminals null", a.terminals == nullptr, b.terminals == nullptr);
    d->Number("vcrUsages null", a.vcrUsages == nullptr, b.vcrUsages == nullptr);
    d->Number("views null", a.views == nullptr, b.views == nullptr);
    // The loops below index b's tables by a's counts and test only a's pointers. Equal counts and
    // equal nullness, established here, are what keep them inside b's tables.
    if (d->found()) return;
    // A count does not imply a table: a reader stores its section count before it allocates, so a
    // failed allocation leaves a nonzero count with a null pointer.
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
        d->Number(at + ".firstParam", Position(x.firstParam, a.blockParams),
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
        // Where these positions and firstParam agree, following the links visits the same
        // parameters in the same order in both sets.
        d->Number(at + ".nextParam", Position(x.nextParam, a.blockParams),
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
        // Compared apart from the count, since neither follows from the other: a failed allocation
        // leaves a count without a list, and a bad parameter section sets the count to 0 but keeps
        // the list.
        d->Number(at + ".params null", x.params == nullptr, y.params == nullptr);
        for (unsigned int j = 0; x.params != nullptr && y.params != nullptr && j < x.paramCount; ++j) {
            const std::string in = at + ".params[" + std::to_string(j) + "]";
            d->Text(in + ".ParameterName", x.params[j].ParameterName, y.params[j].ParameterName,
                    sizeof x.params[j].ParameterName);
            d->Number(in + ".DataSize", x.params[j].DataSize, y.params[j].DataSize);
        }
    }
}

#undef NUMBER_
#undef TEXT_

std::vector<std::string> WithoutSourceLines(std::vector<std::string> lines) {
    for (std::string &line : lines) {
        if (line.compare(0, 4, "ERR ") != 0 && line.compare(0, 4, "LOG ") != 0) continue;
        size_t at = 0;
        // Steps over three spaces to the fourth word. In "ERR 5 3 120 7" at ends up at 8, and the
        // word up to the next space is replaced, giving "ERR 5 3 # 7". A line with fewer than
        // three spaces stays as it is.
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

OracleReading::OracleReading(OracleReader reader, OracleDeveloper developer,
                             const std::string &folder, const QZEEdtIOMFbusData &prepared)
    : record(new QZEEdtIOMFbusData(prepared)) {
    // The tables start out null, so that a reading that fails early leaves nothing undefined for
    // the comparison or for Finish.
    memset(&set, 0, sizeof set);
    QZEEnvReset();
    MakeHostFolderPath(folder.c_str(), &folderPath);
    set.folderPath = folderPath;
    set.fbusData = record.get();
    Init(&set);
    readCode = reader(&set);
    // Allocations and reports of reading are taken before the second reset, which parts them from
    // those of the development.
    allocations = QZEEnvMallocCalls();
    readJournal = WithoutSourceLines(Journal());
    QZEEnvReset();
    // After a failed reading the tables are not developed, and developCode keeps its initial 0.
    if (readCode == QZEFB_OK) developCode = developer(&set);
    developJournal = WithoutSourceLines(Journal());
}

// The destructor's body runs before the members are destroyed, so the record that set points to
// still exists while Finish works.
OracleReading::~OracleReading() { Finish(&set); }

// The earliest stage comes first, so a difference in reading is named rather than its
// consequences. The tables are compared as they stand after development, which both constructors
// have already run.
std::string FirstOracleDifference(const OracleReading &oracle, const OracleReading &library) {
    OracleDifference d;
    d.Number("read result", oracle.readCode, library.readCode);
    d.Lines("reading journal", oracle.readJournal, library.readJournal);
    d.Number("allocations", (long long)oracle.allocations, (long long)library.allocations);
    if (!d.found()) CompareHostFileTables(oracle.set, library.set, &d);
    d.Number("develop result", oracle.developCode, library.developCode);
    d.Lines("development journal", oracle.developJournal, library.developJournal);
    // The number shown for the oracle is memcmp's result, not a field's value: the message tells
    // that the records differ, not where.
    d.Number("record differs", memcmp(oracle.record.get(), library.record.get(), sizeof *oracle.record), 0);
    return d.text();
}
