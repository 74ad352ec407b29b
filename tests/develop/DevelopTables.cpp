// SPDX-License-Identifier: MIT
#include "DevelopTables.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <stdexcept>

#include "Journal.h"
#include "libqzecommon.h"

namespace {

// Room enough for every test; the counts say how much is used.
const unsigned int kDeviceRoom = 300;  // past 256, where deviceNumber wraps
const unsigned int kBlockRoom = 80;
const unsigned int kParamRoom = 160;
const unsigned int kTerminalRoom = 64;
// The fullest use is in VcrsPast36AreReportedOncePerDevice, which adds 40 records for FT-1 and 39
// for FT-2, 79 in all.
const unsigned int kVcrUsageRoom = 100;
const unsigned int kViewRoom = 16;

// Hands out raw zeroed bytes and runs no constructor, so T must be a plain struct. The zeros
// matter: the link that ends a parameter list, a view's params pointer and its paramCount are
// never set before their first use.
template <typename T>
T *Table(unsigned int room) {
    void *table = QZEEngMalloc((unsigned int)(room * sizeof(T)), __FILE__, __LINE__);
    if (table == nullptr) throw std::bad_alloc();
    memset(table, 0, room * sizeof(T));
    return (T *)table;
}

// Returns the entry at the old count and then raises the count, so a caller that reads the count
// afterwards gets the new record's position from 1. A full table throws before anything is
// written. Tables never grow or move, so references handed out earlier stay valid while more
// records are added.
template <typename T>
T &Next(T *table, unsigned int *count, unsigned int room) {
    if (*count >= room) throw std::length_error("test table full");
    return table[(*count)++];
}

// A record text: up to N characters, no terminating zero when full.
template <size_t N>
void FillField(char (&field)[N], const char *text) {
    // With N of 16, a text of 16 characters fills the field and the second loop does nothing,
    // whereas PutText would keep 15 and a zero. For shorter texts the second loop wipes what an
    // earlier, longer text left behind.
    size_t i = 0;
    for (; i < N && text[i] != '\0'; ++i) field[i] = text[i];
    for (; i < N; ++i) field[i] = '\0';
}

}  // namespace

// The set only borrows the record, which the unique_ptr owns. The set is declared before the
// record, so the pointer can be filled in only here in the body, once both exist.
DevelopTables::DevelopTables() : set(), record(new QZEEdtIOMFbusData()) {
    set.fbusData = record.get();
    set.devices = Table<HfsDevice>(kDeviceRoom);
    set.blocks = Table<HfsBlock>(kBlockRoom);
    set.blockParams = Table<HfsBlockParam>(kParamRoom);
    set.terminals = Table<HfsTerminal>(kTerminalRoom);
    set.vcrUsages = Table<HfsVcrUsage>(kVcrUsageRoom);
    set.views = Table<HfsView>(kViewRoom);
}

// The body runs before the members are destroyed, so set.fbusData still points to a living record
// while the tables are released.
DevelopTables::~DevelopTables() { ReleaseTables(&set); }

HfsDevice &DevelopTables::Device(const char *pdTag, uint8_t nodeAddress) {
    HfsDevice &device = Next(set.devices, &set.deviceCount, kDeviceRoom);
    // Next has already counted this record, so the first device gets 1, the 255th gets 255, the
    // 256th gets 0 and the 257th gets 1 again.
    device.deviceNumber = (uint8_t)set.deviceCount;  // position from 1, low 8 bits
    PutText(device.PdTag, pdTag);
    device.NodeAddress = nodeAddress;
    PutText(device.DeviceClass, "BASIC");
    return device;
}

// The device tag is not checked against the device table, so a test can add blocks of a device
// that does not exist. The view indexes stay 0 until the caller sets them.
HfsBlock &DevelopTables::Block(const char *blockTag, const char *pdTag, uint16_t blockIndex,
                               const char *blockType) {
    HfsBlock &block = Next(set.blocks, &set.blockCount, kBlockRoom);
    PutText(block.BlockTag, blockTag);
    PutText(block.BlockType, blockType);
    PutText(block.PdTag, pdTag);
    block.BlockIndex = blockIndex;
    return block;
}

HfsBlockParam &DevelopTables::Param(HfsBlock &block, const char *name, uint16_t index) {
    HfsBlockParam &param = Next(set.blockParams, &set.blockParamCount, kParamRoom);
    PutText(param.ParameterName, name);
    param.ParameterIndex = index;
    // The walk goes over the links themselves rather than the records, so an empty list needs no
    // case of its own: the link is then firstParam. The new record's nextParam is zero from Table
    // and ends the list. The records of all blocks lie in one table, and only these links tell
    // which block owns them.
    HfsBlockParam **link = &block.firstParam;
    while (*link != nullptr) link = &(*link)->nextParam;
    *link = &param;
    return param;
}

// The section number is the caller's and may repeat, which lets a test put two terminals under one
// number; View numbers its records itself.
HfsTerminal &DevelopTables::HostTerminal(uint8_t section, const char *blockTag, const char *name,
                                         const char *access, uint8_t vcrNumber,
                                         uint8_t pairTerminalNumber, uint16_t index) {
    HfsTerminal &terminal = Next(set.terminals, &set.terminalCount, kTerminalRoom);
    terminal.sectionNumber = section;
    PutText(terminal.BlockTag, blockTag);
    PutText(terminal.ParameterName, name);
    PutText(terminal.Access, access);
    terminal.VcrNumber = vcrNumber;
    terminal.PairTerminalNumber = pairTerminalNumber;
    terminal.Index = index;
    return terminal;
}

HfsVcrUsage &DevelopTables::VcrUsage(uint8_t section, const char *pdTag, const char *usage) {
    HfsVcrUsage &vcr = Next(set.vcrUsages, &set.vcrUsageCount, kVcrUsageRoom);
    vcr.sectionNumber = section;
    PutText(vcr.PdTag, pdTag);
    PutText(vcr.VcrUsage, usage);
    return vcr;
}

HfsView &DevelopTables::View(int32_t viewType, int16_t viewTypeIndex, const char *blockTag,
                             const char *blockType,
                             const std::vector<std::pair<const char *, uint8_t>> &params) {
    HfsView &view = Next(set.views, &set.viewCount, kViewRoom);
    // The count already includes this view, so sections run 1, 2, 3 in the order of the calls.
    view.sectionNumber = (int32_t)set.viewCount;
    view.ViewType = viewType;
    view.viewTypeIndex = viewTypeIndex;
    PutText(view.BlockTag, blockTag);
    PutText(view.BlockType, blockType);
    // An empty list leaves params null and paramCount 0, which also avoids asking for zero bytes.
    // Otherwise the array has exactly one entry for each pair, and paramCount serves as the write
    // position until it reaches that size.
    if (!params.empty()) {
        view.params = Table<HfsViewParam>((unsigned int)params.size());
        for (const auto &param : params) {
            HfsViewParam &entry = view.params[view.paramCount++];
            PutText(entry.ParameterName, param.first);
            entry.DataSize = param.second;
        }
    }
    return view;
}

// Writes only the two texts and the direction. The other fields of the terminal keep their values,
// so wiring it a second time does not clear outputs developed before.
void DevelopTables::Wire(int t, const char *blockTag, const char *parameterName,
                         int32_t direction) {
    QZEEdtIOMFbusTerminal &terminal = Terminal(t);
    // The caller's fields may be full, without a terminating zero.
    FillField(terminal.BlockTag, blockTag);
    FillField(terminal.ParameterName, parameterName);
    terminal.direction = direction;
}

// Meant for tables that are still empty: FT-1 becomes device number 1 only as the first device.
// The block gets its view indexes, but no view record is added; a test that needs one calls View
// itself.
HfsBlock &DevelopTables::Segment() {
    Device("FT-1", 20);
    HfsBlock &block = Block("FIC100", "FT-1", 1000);
    block.View1Index = 2000;
    block.View2Index = 2001;
    block.View3Index = 2002;
    block.View4Index = 2003;
    Param(block, "PV", 7);
    Param(block, "OUT", 8);
    Param(block, "SP", 9);
    Param(block, "MODEBLK", 5);
    VcrUsage(1, "FT-1", "FM");
    VcrUsage(2, "FT-1", "ON_DEMAND");
    VcrUsage(5, "FT-1", "FIC100.PV_SUB");
    VcrUsage(6, "FT-1", "FIC100.OUT_PUB");
    // VCR numbers 5 and 6 are the sections of the PV_SUB and OUT_PUB usages above, so both
    // terminals refer to VCRs that FT-1 has.
    HostTerminal(1, "FIC100", "PV", "SUB", 5, 0, 300);
    HostTerminal(2, "FIC100", "OUT", "PUB", 6, 0, 301);
    return block;
}

// The id must not be 0, because ReportsAre takes a report with warning 0 for an error.
Report Warning(unsigned int id, std::vector<std::string> args) {
    return Report{id, std::move(args), std::string()};
}

Report Error(const std::string &text) { return Report{0, {}, text}; }

Report Detail(unsigned int detailNumber) {
    char number[16];
    // Pads to eight upper-case digits, so 0x2A gives "0x0000002A"; these 10 characters and the
    // zero fit the buffer.
    snprintf(number, sizeof number, "0x%08X", detailNumber);
    return Warning(7719, {number});
}

::testing::AssertionResult ReportsAre(const std::vector<Report> &expected) {
    std::vector<std::string> lines;
    for (const std::string &line : Journal())
        if (line.compare(0, 4, "MSG ") == 0 || line.compare(0, 4, "ERR ") == 0)
            lines.push_back(line);
    std::vector<std::string> errors = ErrorTexts();
    if (lines.size() != expected.size())
        return ::testing::AssertionFailure()
               << lines.size() << " reports, " << expected.size() << " expected:\n"
               << JournalText();
    size_t error = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Report &want = expected[i];
        if (want.warning == 0) {
            if (lines[i].compare(0, 4, "ERR ") != 0 || errors[error] != want.error)
                return ::testing::AssertionFailure()
                       << "report " << i << " should be the error " << want.error << ":\n"
                       << JournalText();
            ++error;
            continue;
        }
        std::string prefix = "MSG WRN:" + std::to_string(want.warning);
        if (lines[i].compare(0, prefix.size(), prefix) != 0)
            return ::testing::AssertionFailure()
                   << "report " << i << " should be warning " << want.warning << ":\n"
                   << JournalText();
        // The search starts behind the id, so a text cannot be found inside the warning number.
        // Each hit moves the start past itself, so the texts must come in order and a repeated one
        // must appear twice; other words may stand between them.
        size_t at = prefix.size();
        for (const std::string &arg : want.args) {
            at = lines[i].find(arg, at);
            if (at == std::string::npos)
                return ::testing::AssertionFailure()
                       << "warning " << i << " lacks " << arg << " in order:\n" << JournalText();
            at += arg.size();
        }
    }
    return ::testing::AssertionSuccess();
}

// Clears the outputs in a copy and compares it with the original, so a difference can come only
// from an output that was not zero. An output field added to the terminal must be cleared here
// too, or its value goes unnoticed.
bool OutputsZero(const QZEEdtIOMFbusTerminal &terminal) {
    QZEEdtIOMFbusTerminal zero;
    // A byte copy carries padding along, which an assignment need not do; the comparison below
    // covers padding as well.
    memcpy(&zero, &terminal, sizeof zero);
    memset(zero.readbackParameter, 0, sizeof zero.readbackParameter);
    zero.ViewType = 0;
    zero.accessMethod = 0;
    for (QZEEdtIOMFbusAccess *access : {&zero.readAccess, &zero.writeAccess}) {
        access->index = 0;
        access->indexKind = 0;
        access->offset = 0;
        access->vcrNumber = 0;
    }
    return memcmp(&zero, &terminal, sizeof zero) == 0;
}
