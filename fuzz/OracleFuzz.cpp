// SPDX-License-Identifier: MIT
// The host file readers against their oracle, the straightforward readers
// the library first had (tests/perf/oracle): over the same host file set both
// must give the same result, tables and reports, and development over their
// tables (the oracle's lookups comparing every text) the same record and
// reports.
#include "FuzzTargets.h"

#include <memory>
#include <string>
#include <vector>

#include "CallChecks.h"
#include "FuzzInput.h"
#include "Oracle.h"
#include "OracleCompare.h"

std::string FuzzOracle(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);
    std::unique_ptr<QZEEdtIOMFbusData> prepared(new QZEEdtIOMFbusData);
    FillRecordPattern(prepared.get(), (uint32_t)size);
    WireFromParts(parts, prepared.get());

    OracleReading oracle(OracleGetHostFileSet, OracleDevelopDef, folder, *prepared);
    OracleReading library(GetHostFileSet, DevelopDef, folder, *prepared);
    return FirstOracleDifference(oracle, library);
}
