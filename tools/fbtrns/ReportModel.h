// What fbtrns report draws: the record after the call (devices with their
// blocks and VCRs, the wired terminals with their access) and the call's
// reports, with each developed terminal tied to the device and block it
// reaches.
#ifndef FBTRNS_REPORTMODEL_H
#define FBTRNS_REPORTMODEL_H

#include <stdint.h>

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
};

struct PictureReport {
    unsigned int sequence; // from 1, in the order the library made them
    bool error;
    unsigned int number;   // the warning number or the error code
    std::string name;      // the error name ("NO_TAG"), empty for a warning
    std::string message;   // what it says behind its number or name
    std::string where;     // "Terminal.hfs:12", or empty
    unsigned int terminal; // the terminal it concerns, or 0
    int device;            // index into devices of the device it concerns, or -1
};

struct SegmentPicture {
    std::string folder;
    unsigned int result;
    std::string resultName;               // empty for 0
    std::vector<PictureDevice> devices;
    std::vector<PictureTerminal> terminals;   // all 32, terminals[n - 1] is terminal n
    std::vector<PictureReport> reports;
};

// The record's devices and terminals; no terminal placed yet.
void TakeRecord(const QZEEdtIOMFbusData &record, SegmentPicture *picture);

// What development read, as the observer shows it: the PdTag of each device
// table row (row d fills slot d of the record) and each block table row.
struct BlockRow {
    std::string tag;
    std::string pdTag;
};
struct DevelopedTables {
    std::vector<std::string> deviceTags;
    std::vector<BlockRow> blocks;
};

// Ties each developed terminal to the block that the library found for it:
// the first block row whose tag is the terminal's BlockTag upper-cased; its
// device is the slot of the first device row of its PdTag, where it is the
// block entry that the rows of that PdTag before it leave it.
void PlaceTerminals(const DevelopedTables &tables, SegmentPicture *picture);

// The slot of the first device row with this PdTag, where the record holds
// one; else -1.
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

// How the drawing tells the seven access methods apart: a colour each, and
// the outputs' routes dashed. Null for a method outside 1 to 7.
struct AccessMethodStyle {
    const char *colour;
    bool output;
};
const AccessMethodStyle *AccessMethodStyleOf(int method);

#endif
