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
#include "OracleCompare.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"

namespace {

typedef unsigned int (*Reader)(HostFileSet *set);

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
        readJournal = WithoutSourceLines(JournalSnapshot());
        QZEEnvReset();
        if (readCode == QZEFB_OK) developCode = DevelopDef(&set);
        developJournal = WithoutSourceLines(JournalSnapshot());
    }
    ~Reading() { Finish(&set); }
};

}  // namespace

std::string FuzzOracle(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);
    std::unique_ptr<QZEEdtIOMFbusData> prepared(new QZEEdtIOMFbusData);
    FillRecordPattern(prepared.get(), (uint32_t)size);
    WireFromParts(parts, prepared.get());

    Reading oracle(OracleGetHostFileSet, folder, *prepared);
    Reading library(GetHostFileSet, folder, *prepared);
    OracleDifference d;
    d.Number("read result", oracle.readCode, library.readCode);
    d.Lines("reading journal", oracle.readJournal, library.readJournal);
    d.Number("allocations", (long long)oracle.allocations, (long long)library.allocations);
    if (!d.found()) CompareHostFileTables(oracle.set, library.set, &d);
    d.Number("develop result", oracle.developCode, library.developCode);
    d.Lines("development journal", oracle.developJournal, library.developJournal);
    d.Number("record differs", memcmp(oracle.record.get(), library.record.get(), sizeof *prepared), 0);
    return d.text();
}
