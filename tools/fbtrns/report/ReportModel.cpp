// SPDX-License-Identifier: MIT
#include "ReportModel.h"

#include <stdio.h>

#include "Names.h"
#include "QZEFbTrns/QZEFbObserver.h"

namespace {

// The array is taken by reference so that N comes from the field's own type: each caller passes
// FieldText the true bound without writing a size, and a bare pointer would not compile here.
template <size_t N>
std::string Field(const char (&field)[N]) {
    return FieldText(field, N);
}

// Caps a count read from the record at the size of the array it describes, so the loops below
// never index past its end: Bounded(5, 3) gives 3, Bounded(2, 3) gives 2.
unsigned int Bounded(unsigned int count, unsigned int most) { return count < most ? count : most; }

}  // namespace

// Appends without clearing, so the picture must arrive with no devices and no terminals. The later
// steps rely on the positions this gives: device d sits at index d, the same as its slot in the
// record, and terminal n at index n - 1. Run it before PlaceTerminals, which routes the terminals
// left TERMINAL_UNPLACED here.
void TakeRecord(const QZEEdtIOMFbusData &record, SegmentPicture *picture) {
    unsigned int devices = Bounded(record.deviceCount, QZE_FB_MAX_DEVICE_SLOTS);
    for (unsigned int d = 0; d < devices; ++d) {
        const QZEEdtIOMFbusDevice &slot = record.devices[d];
        PictureDevice device{d, slot.deviceNumber, slot.NodeAddress, Field(slot.PdTag), {}, {}};
        for (unsigned int k = 0; k < Bounded(slot.blockCount, QZE_FB_MAX_BLOCKS); ++k) {
            const QZEEdtIOMFbusFuncBlock &b = slot.blocks[k];
            device.blocks.push_back({b.blockNumber, b.BlockIndex, Field(b.BlockTag), Field(b.BlockType)});
        }
        for (unsigned int m = 0; m < Bounded(slot.vcrCount, QZE_FB_MAX_VCRS); ++m)
            device.vcrs.push_back({slot.vcrs[m].vcrNumber, slot.vcrs[m].vcrKind});
        picture->devices.push_back(device);
    }

    for (unsigned int n = 1; n <= QZE_FB_TERMINALS; ++n) {
        const QZEEdtIOMFbusTerminal &t = record.terminals[n - 1];
        PictureTerminal terminal{n, TERMINAL_UNUSED, Field(t.BlockTag), Field(t.ParameterName),
                                 t.direction, t.accessMethod, t.ViewType, t.readAccess,
                                 t.writeAccess, Field(t.readbackParameter), -1, -1, "", 0};
        // The order of the tests matters: without a block tag a terminal counts as unused whatever
        // its access method says, and a tag with method 0 counts as dropped. What remains is the
        // one state PlaceTerminals takes up.
        if (terminal.blockTag.empty())
            terminal.state = TERMINAL_UNUSED;
        else if (terminal.accessMethod == 0)
            terminal.state = TERMINAL_DROPPED;
        else
            terminal.state = TERMINAL_UNPLACED;
        picture->terminals.push_back(terminal);
    }
}

// Gives -1 both for a row past the table and for a slot the picture does not hold. A negative slot
// in the table comes back as it is, so callers test for less than 0.
int SlotOfDeviceRow(const DevelopedTables &tables, const SegmentPicture &picture, size_t row) {
    if (row >= tables.deviceSlots.size()) return -1;
    return tables.deviceSlots[row] < (int)picture.devices.size() ? tables.deviceSlots[row] : -1;
}

// The first row with the tag decides; if its slot is not in the picture the result is -1, and
// later rows with the same tag are not tried.
int SlotOfPdTag(const DevelopedTables &tables, const SegmentPicture &picture, const std::string &pdTag) {
    for (size_t d = 0; d < tables.deviceTags.size(); ++d)
        if (tables.deviceTags[d] == pdTag) return SlotOfDeviceRow(tables, picture, d);
    return -1;
}

// Turns a row of the block table into a device index and an index into that device's blocks. A
// known device row takes precedence over the search by tag. The two outputs are written only when
// it returns true.
bool EntryOfBlockRow(const DevelopedTables &tables, const SegmentPicture &picture, size_t row,
                     unsigned int deviceRow, int *device, int *block) {
    if (row >= tables.blocks.size()) return false;
    const std::string &pdTag = tables.blocks[row].pdTag;
    int slot = deviceRow != QZEFB_NO_ROW ? SlotOfDeviceRow(tables, picture, deviceRow)
                                         : SlotOfPdTag(tables, picture, pdTag);
    if (slot < 0) return false;
    size_t entry = 0;   // the slot's block entries come in table order
    // Each comparison adds 0 or 1. With rows tagged A, B, A, row 2 finds one earlier A and so
    // becomes entry 1 of its device.
    for (size_t r = 0; r < row; ++r) entry += tables.blocks[r].pdTag == pdTag;
    if (entry >= picture.devices[slot].blocks.size()) return false;   // left out: over 34
    *device = slot;
    *block = (int)entry;
    return true;
}

// A wired row that cannot be resolved leaves its terminal unplaced, so a later row for the same
// terminal may still route it. Once routed, the state keeps further rows from changing it.
void PlaceTerminals(const DevelopedTables &tables, SegmentPicture *picture) {
    for (const WiredRows &wired : tables.wired) {
        // Terminal numbers start at 1, so 0 must be turned away before 1 is subtracted for the
        // index.
        if (wired.terminal < 1 || wired.terminal > picture->terminals.size()) continue;
        PictureTerminal &terminal = picture->terminals[wired.terminal - 1];
        int device = -1, block = -1;
        if (terminal.state != TERMINAL_UNPLACED ||
            !EntryOfBlockRow(tables, *picture, wired.block, wired.device, &device, &block))
            continue;
        terminal.state = TERMINAL_ROUTED;
        terminal.device = device;
        terminal.block = block;
    }
}

// An unused access gives an empty text, which RouteLabel takes as a part to leave out.
std::string RouteAccess(const char *what, const QZEEdtIOMFbusAccess &a) {
    return AccessUnused(a) ? std::string() : std::string(what) + " " + AccessText(a);
}

std::string RouteLabel(const PictureTerminal &terminal) {
    std::string label;
    for (const std::string &part : {RouteAccess("read", terminal.read), RouteAccess("write", terminal.write),
                                    terminal.readback.empty() ? std::string()
                                                              : "read-back " + terminal.readback}) {
        if (part.empty()) continue;
        // Two spaces go only between parts, so a label whose read access is unused starts straight
        // with "write".
        if (!label.empty()) label += "  ";
        label += part;
    }
    return label;
}

std::string WiredName(const PictureTerminal &terminal) {
    return terminal.blockTag + "." + terminal.parameter;
}

std::string ReportKey(const PictureReport &report) {
    return report.error ? report.name : std::to_string(report.number);
}

// The pointer refers to a static table and stays valid; a method outside the table gives null,
// which callers must expect.
const AccessMethodStyle *AccessMethodStyleOf(int method) {
    // Hues that stay apart for most colour vision, darkened for contrast;
    // the pattern and the marker tell them apart where hues do not.
    static const AccessMethodStyle kStyles[] = {
        {"#0072B2", "none", MARKER_DOT, "dot", "solid", "dot"},                  // 1 subscribed input
        {"#B34700", "9 3", MARKER_SQUARE, "square", "dashed", "box"},             // 2 published output
        {"#A23B72", "9 3 2 3", MARKER_ARROW, "arrow", "dashed", "normal"},           // 3 published output, pair read-back
        {"#00735A", "2 3", MARKER_DIAMOND, "diamond", "dotted", "diamond"},           // 4 read on demand
        {"#8A5B00", "12 3 2 3 2 3", MARKER_BAR, "bar", "dashed", "tee"},          // 5 written on demand, read back
        {"#5E3C99", "5 5", MARKER_RING, "ring", "dotted", "odot"},                 // 6 read on demand, view 2/4
        {"#222222", "16 4", MARKER_FRAME, "frame", "bold", "obox"},              // 7 written on demand, view 2/4 read-back
    };
    // Catches a missing or extra row when compiling, but not rows in the wrong order: the row's
    // position alone ties it to its method.
    static_assert(sizeof kStyles / sizeof kStyles[0] == kAccessMethodCount, "a style for each access method");
    if (method < 1 || method > kAccessMethodCount) return nullptr;
    return &kStyles[method - 1];
}

std::string ResultText(const SegmentPicture &picture) {
    if (picture.result == 0) return "0";
    // "0x", eight digits and the terminator take 11 bytes, so 16 suffice.
    char hex[16];
    snprintf(hex, sizeof hex, "0x%08X", picture.result);
    return std::string(hex) + (picture.resultName.empty() ? "" : " " + picture.resultName);
}


std::string ReportKind(const PictureReport &report) {
    return (report.error ? "error " : "warning ") + ReportKey(report);
}

// Returns indexes into the picture's reports, in their order there, and stops at the limit per
// terminal.
std::vector<size_t> DrawnReportsOf(const SegmentPicture &picture, unsigned int terminal) {
    std::vector<size_t> drawn;
    for (size_t r = 0; r < picture.reports.size() && drawn.size() < kDrawnReportsPerTerminal; ++r)
        if (picture.reports[r].terminal == terminal) drawn.push_back(r);
    return drawn;
}

std::string MoreReportsOf(const SegmentPicture &picture, unsigned int terminal) {
    // This count is indexed by the terminal number itself, not number - 1 as the picture's
    // terminals are. A number past its end counts as no reports.
    unsigned long long all = terminal < picture.terminalReports.size() ? picture.terminalReports[terminal] : 0;
    unsigned long long drawn = DrawnReportsOf(picture, terminal).size();
    // Also keeps the unsigned subtraction below from wrapping. With 5 counted and 2 drawn, the
    // text starts "3 more reports".
    if (all <= drawn) return std::string();
    return std::to_string(all - drawn) + " more " + (all - drawn == 1 ? "report" : "reports") +
           " of this terminal: fbtrns check lists them all";
}

std::string ReportLine(const PictureReport &report) {
    std::string text = ReportKind(report) + " ";
    // The place brings its own space, so a report without one has no double gap before its
    // message.
    if (!report.where.empty()) text += report.where + " ";
    return text + report.message;
}

std::string PictureTitle(const SegmentPicture &picture) {
    return "fbtrns report  " + picture.folder + "  result " + ResultText(picture);
}
