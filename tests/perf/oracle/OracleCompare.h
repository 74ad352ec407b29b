/* SPDX-License-Identifier: MIT */
// The comparison of a reading by the library with one by the oracle, shared
// by the oracle tests and the oracle fuzz target: the first difference found,
// named by where it is, or none.
#ifndef QZEFB_ORACLECOMPARE_H
#define QZEFB_ORACLECOMPARE_H

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFileSet.h"
#include "QZPlatform.h"

class OracleDifference {
public:
    bool found() const { return !text_.empty(); }
    const std::string &text() const { return text_; }
    void Number(const std::string &where, long long oracle, long long library);
    // All bytes of the field: those behind the text are zero in both.
    void Text(const std::string &where, const char *oracle, const char *library, size_t size);
    void Lines(const std::string &where, const std::vector<std::string> &oracle,
               const std::vector<std::string> &library);

private:
    std::string text_;
};

// The six tables, field by field, the parameter lists by position.
void CompareHostFileTables(const HostFileSet &oracle, const HostFileSet &library,
                           OracleDifference *d);

typedef unsigned int (*OracleReader)(HostFileSet *set);
typedef unsigned int (*OracleDeveloper)(HostFileSet *set);

// One reading of a folder by reader into a copy of prepared, and the
// development by developer behind it, with what each stage reported; the
// tables are released when it goes.
struct OracleReading {
    CString folderPath;
    HostFileSet set;
    std::unique_ptr<QZEEdtIOMFbusData> record;
    unsigned int readCode = 0, developCode = 0;
    unsigned long allocations = 0;
    std::vector<std::string> readJournal, developJournal;  // source lines left out

    OracleReading(OracleReader reader, OracleDeveloper developer, const std::string &folder,
                  const QZEEdtIOMFbusData &prepared);
    ~OracleReading();
    OracleReading(const OracleReading &) = delete;
    OracleReading &operator=(const OracleReading &) = delete;
};

// The first difference between the oracle's reading and the library's: the
// results, reports and allocations of reading, the tables, then the results
// and reports of development and the record; "" when there is none.
std::string FirstOracleDifference(const OracleReading &oracle, const OracleReading &library);

// Journal lines with the source line of ERR and LOG lines replaced by '#'
// ("ERR <module> <file> <line> ...", "LOG <module> <file> <line>"): the two
// sources number their lines differently.
std::vector<std::string> WithoutSourceLines(std::vector<std::string> lines);

#endif
