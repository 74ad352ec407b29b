// The whole call over a host file set cut from the input, with a terminal
// wiring derived from it, into a record allocated to its exact size (so that
// a write behind it is caught), then every check of CallChecks.
#include "FuzzTargets.h"

#include <memory>
#include <string>
#include <vector>

#include "CallChecks.h"
#include "FuzzInput.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

std::string FuzzCall(const uint8_t *data, size_t size) {
    std::vector<std::string> parts = SplitParts(data, size);
    const std::string &folder = LayHostFiles(parts);

    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    FillRecordPattern(record.get(), (uint32_t)size);
    WireFromParts(parts, record.get());
    std::unique_ptr<QZEEdtIOMFbusData> before(new QZEEdtIOMFbusData(*record));

    QZEEnvReset();
    unsigned int result = QZEFbReadHostFileSet(folder.c_str(), (unsigned int)size, record.get());
    std::string fault = CheckCall(result, *before, *record);
    if (fault.empty() && parts.size() >= kHostFileCount && result != QZEFB_OK &&
        result != QZEFB_E_INV_ARG)
        fault = "a complete host file set ended the call with " + std::to_string(result);
    if (!fault.empty()) return fault;

    // Again over other stale bytes and another second argument: a read of
    // memory that no one wrote would show as a difference.
    std::vector<std::string> journal = Journal();
    std::unique_ptr<QZEEdtIOMFbusData> again(new QZEEdtIOMFbusData);
    FillRecordPattern(again.get(), ~(uint32_t)size);
    CopyTerminalInputs(*before, again.get());
    QZEEnvReset();
    unsigned int result2 = QZEFbReadHostFileSet(folder.c_str(), 0, again.get());
    if (result2 != result) return "the same host file set gave another result";
    if (Journal() != journal) return "the same host file set gave other reports";
    fault = CompareOutputs(*record, *again);
    return fault;
}
