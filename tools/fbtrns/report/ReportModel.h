/* SPDX-License-Identifier: MIT */
// What fbtrns report draws: the record after the call (devices with their
// blocks and VCRs, the wired terminals with their access) and the call's
// reports, with each developed terminal tied to the device and block it
// reaches.
#ifndef FBTRNS_REPORTMODEL_H
#define FBTRNS_REPORTMODEL_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "QZEFbTrns/QZEEdtIOMFbusData.h"

struct PictureBlock {
    unsigned int number;   // position in the device, from 1
    unsigned int index;    // BlockIndex
    std::string tag;
    std::string type;
};

struct PictureVcr {
    unsigned int number;
    unsigned int kind;     // QZE_FB_VCR_*
};

struct PictureDevice {
    unsigned int slot;     // in the record, from 0
    unsigned int number;
    unsigned int node;
    std::string pdTag;
    std::vector<PictureBlock> blocks;
    std::vector<PictureVcr> vcrs;
};

enum TerminalState {
    TERMINAL_UNUSED,       // no BlockTag: the library passes it by
    TERMINAL_ROUTED,       // developed, its block drawn in its device
    TERMINAL_DROPPED,      // wired, left without access by a report
    TERMINAL_UNPLACED      // developed, but its block is in no device of the record
};

struct PictureTerminal {
    unsigned int number;   // 1 to 32
    TerminalState state;
    std::string blockTag;  // as the caller wired it
    std::string parameter;
    int32_t direction;
    int accessMethod;      // 1 to 7; 0 when not developed
    int viewType;
    QZEEdtIOMFbusAccess read;
    QZEEdtIOMFbusAccess write;
    std::string readback;
    int device;            // TERMINAL_ROUTED: index into devices; else -1
    int block;             // and into its blocks
    // TERMINAL_UNPLACED on a block left out of its device: the cause as
    // check tells it and the sequence of the report that left it out.
    std::string cause;
    unsigned long long causeReport;
};

struct PictureReport {
    unsigned long long sequence;   // from 1, in the order the library made them
    bool error;
    unsigned int number;   // the warning number or the error code
    std::string name;      // the error name ("NO_TAG"), empty for a warning
    std::string message;   // what it says behind its number or name
    std::string where;     // "Terminal.hfs:12", or empty
    std::string section;   // "Device.hfs:16": its section's header, or empty
    unsigned int terminal; // the terminal it concerns, or 0
    int device;            // index into devices of the device it concerns, or -1
    int block;             // and into its blocks of the block it concerns, or -1
    std::string subject;   // what it names first (its first text): a tag, a file
    // A terminal's fault that a record left out caused: the cause as check
    // tells it ("device PT-202 was left out: ..."), the sequence of the
    // report that left the record out (0 for none) and which drop of the
    // call told it (from 1; 0 for none).
    std::string cause;
    unsigned long long causeReport = 0, causeDrop = 0;
};

// A device that the drawing cannot draw in the record's slots: a device
// section that was left out, or a device that a report names as not read.
struct LeftOutDevice {
    std::string what;      // "PT-202 [Device 3]": its PdTag where the library told it, and
                           // its header as it reads; or "PT-202" that a report names
    std::string where;     // "Device.hfs:13", or empty
    std::vector<size_t> reports;   // indices into SegmentPicture::reports that tell why
    std::string tag;       // its PdTag upper-cased, where known
};

// How many reports the page lists: the first of the call, in its order. A
// thousand is more than anyone reads down a page and keeps the page some
// hundreds of kilobytes, which a browser opens at once; a call can make
// millions (sixteen for every empty block section), and the page would grow
// to hundreds of megabytes. fbtrns check, which streams, lists them all.
const unsigned int kListedReports = 1000;

// How many reports of one terminal the drawing shows beside it: those a
// terminal meets are few (a missing block, a parameter, a VCR), and the box
// of terminals drawn apart stays readable.
const unsigned int kDrawnReportsPerTerminal = 16;

struct SegmentPicture {
    std::string folder;
    unsigned int result;
    std::string resultName;               // empty for 0
    std::vector<PictureDevice> devices;
    std::vector<PictureTerminal> terminals;   // all 32, terminals[n - 1] is terminal n
    // The reports kept: the first kListedReports of the call, which the page
    // lists, then beyond them the first kDrawnReportsPerTerminal of each
    // terminal, which only the drawing shows. In the order of the call.
    std::vector<PictureReport> reports;
    unsigned long long reportCount = 0;   // all that the call made
    // The reports that the page does not list, counted by ReportLine's kind
    // ("warning 7716", "error NO_TAG").
    std::map<std::string, unsigned long long> unlisted;
    // The reports of each terminal, terminalReports[n] those of terminal n.
    std::vector<unsigned long long> terminalReports = std::vector<unsigned long long>(QZE_FB_TERMINALS + 1, 0);
    std::vector<LeftOutDevice> leftOut;
};

// Whether the page lists the report.
inline bool ReportListed(const PictureReport &report) { return report.sequence <= kListedReports; }

// The indices into picture.reports of the reports that the drawing shows
// beside the terminal: its first kDrawnReportsPerTerminal.
std::vector<size_t> DrawnReportsOf(const SegmentPicture &picture, unsigned int terminal);

// "3 more reports of this terminal: fbtrns check lists them all" where the
// terminal has more than the drawing shows; else empty.
std::string MoreReportsOf(const SegmentPicture &picture, unsigned int terminal);

// "warning 7716", "error NO_TAG": the kind of a report, by which the page
// counts those it does not list.
std::string ReportKind(const PictureReport &report);

// The record's devices and terminals; no terminal placed yet.
void TakeRecord(const QZEEdtIOMFbusData &record, SegmentPicture *picture);

// What development read and resolved, as the observer shows it: each device
// table row with the record's slot it filled, each block table row, and for
// each wired terminal the rows of its block and device.
struct BlockRow {
    std::string tag;
    std::string pdTag;
    std::string where;     // "Blkinfo.hfs:13": its section's place
};
struct WiredRows {
    unsigned int terminal;
    unsigned int block, device;   // rows, or QZEFB_NO_ROW
};
struct DevelopedTables {
    std::vector<std::string> deviceTags;
    std::vector<std::string> deviceWhere;   // "Device.hfs:1" per device row
    std::vector<int> deviceSlots;           // per device row: its slot from 0, or -1
    std::vector<BlockRow> blocks;
    std::vector<WiredRows> wired;
};

// Ties each developed terminal to the block that development resolved for
// it, in the slot that its device row filled: the entry of that slot that
// the block's row fills, as the slot takes every block of its tag in table
// order.
void PlaceTerminals(const DevelopedTables &tables, SegmentPicture *picture);

// The device index and block entry that block table row `row` fills in the
// slot of device row `deviceRow` (QZEFB_NO_ROW: the first row of the block's
// PdTag, which a lookup by tag finds); false where the record holds none (a
// device not read, a block over 34).
bool EntryOfBlockRow(const DevelopedTables &tables, const SegmentPicture &picture, size_t row,
                     unsigned int deviceRow, int *device, int *block);

// The slot (an index into the picture's devices) that a device row filled, or -1.
int SlotOfDeviceRow(const DevelopedTables &tables, const SegmentPicture &picture, size_t row);

// The slot of the first device row with this PdTag, where it filled one;
// else -1.
int SlotOfPdTag(const DevelopedTables &tables, const SegmentPicture &picture, const std::string &pdTag);

// "read obj 408 vcr 4", "read view 1020+6 vcr 12"; empty for an unused access.
std::string RouteAccess(const char *what, const QZEEdtIOMFbusAccess &access);

// What a terminal's route is labelled with: its read and write access and the
// read-back parameter.
std::string RouteLabel(const PictureTerminal &terminal);

// "TAG.PARAM" as the caller wired it.
std::string WiredName(const PictureTerminal &terminal);

// "7716" for a warning, "NO_TAG" for an error: the report's data-report.
std::string ReportKey(const PictureReport &report);

// "0", or "0x2000010A INV_ARG": the call's result as the report shows it.
std::string ResultText(const SegmentPicture &picture);

// "fbtrns report  FOLDER  result 0": what the drawing and the graph are titled.
std::string PictureTitle(const SegmentPicture &picture);

// "error NO_PARAM Blkinfo.hfs:13 FI-201 SP": a report as one line of the
// drawing.
std::string ReportLine(const PictureReport &report);

// How the drawing tells the seven access methods apart: never by colour
// alone. Each has a colour of at least 4.5:1 on the boxes' backgrounds, a
// dash pattern of its own and a marker of its own at the device end.
enum MarkerShape { MARKER_DOT, MARKER_SQUARE, MARKER_ARROW, MARKER_DIAMOND, MARKER_BAR, MARKER_RING, MARKER_FRAME };
struct AccessMethodStyle {
    const char *colour;
    const char *dashes;    // an SVG stroke-dasharray; "none" for a solid line
    MarkerShape marker;
    const char *markerName;   // as the legend names it
    const char *dotStyle;     // Graphviz's nearest line style
    const char *dotArrow;     // and its arrowhead of the marker's shape
};

const int kAccessMethodCount = 7;
const AccessMethodStyle *AccessMethodStyleOf(int method);

#endif
