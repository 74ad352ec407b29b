/* SPDX-License-Identifier: MIT */
// Small host file tables built in memory for the development steps, with the
// caller's record they develop into, and the reports they leave in the journal.
#ifndef QZEFB_TEST_DEVELOPTABLES_H
#define QZEFB_TEST_DEVELOPTABLES_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostFileSet.h"

class DevelopTables {
public:
    // Empty tables (allocated as the readers do, released by ReleaseTables) and
    // a record as Init leaves it.
    DevelopTables();
    ~DevelopTables();
    DevelopTables(const DevelopTables &) = delete;
    DevelopTables &operator=(const DevelopTables &) = delete;

    // Each adds one record behind the others and returns it for adjustment.
    HfsDevice &Device(const char *pdTag, uint8_t nodeAddress = 1);
    HfsBlock &Block(const char *blockTag, const char *pdTag, uint16_t blockIndex,
                    const char *blockType = "AI");
    // Appended to the end of the block's parameter list.
    HfsBlockParam &Param(HfsBlock &block, const char *name, uint16_t index);
    HfsTerminal &HostTerminal(uint8_t section, const char *blockTag, const char *name,
                              const char *access, uint8_t vcrNumber,
                              uint8_t pairTerminalNumber = 0, uint16_t index = 0);
    HfsVcrUsage &VcrUsage(uint8_t section, const char *pdTag, const char *usage);
    HfsView &View(int32_t viewType, int16_t viewTypeIndex, const char *blockTag,
                  const char *blockType,
                  const std::vector<std::pair<const char *, uint8_t>> &params);

    // The caller's wiring of terminal t (1 to 32).
    void Wire(int t, const char *blockTag, const char *parameterName, int32_t direction);
    QZEEdtIOMFbusTerminal &Terminal(int t) { return record->terminals[t - 1]; }

    // The overview's segment: device FT-1 (node 20) with block FIC100 (index
    // 1000, views 2000 to 2003) and its parameters PV 7, OUT 8, SP 9,
    // MODE_BLK 5; VCRs 1 FM, 2 ON_DEMAND, 5 FIC100.PV_SUB, 6 FIC100.OUT_PUB;
    // host terminals 1 FIC100/PV SUB on VCR 5 (Index 300) and 2 FIC100/OUT
    // PUB on VCR 6 (Index 301). Returns the block.
    HfsBlock &Segment();

    HostFileSet set;
    std::unique_ptr<QZEEdtIOMFbusData> record;
};

// Copies at most N-1 characters and zero-fills the rest, as the readers do.
template <size_t N>
void PutText(char (&field)[N], const char *text) {
    size_t i = 0;
    for (; i + 1 < N && text[i] != '\0'; ++i) field[i] = text[i];
    for (; i < N; ++i) field[i] = '\0';
}

// One report in the journal: a warning line with the texts it must show, or
// an error with its whole message text.
struct Report {
    unsigned int warning;           // 0 for an error
    std::vector<std::string> args;  // warning: texts the line shows, in order
    std::string error;              // error: "NO_VCR FIC100 PV 5"
};
Report Warning(unsigned int id, std::vector<std::string> args = {});
Report Error(const std::string &text);
// The detail warning 7719 as its line shows the number: "0x20246171".
Report Detail(unsigned int detailNumber);

// The warnings and errors since the last QZEEnvReset are exactly these, in
// this order: EXPECT_TRUE(ReportsAre({...})).
::testing::AssertionResult ReportsAre(const std::vector<Report> &expected);

// The bytes of the terminal's outputs are all zero.
bool OutputsZero(const QZEEdtIOMFbusTerminal &terminal);

#endif
