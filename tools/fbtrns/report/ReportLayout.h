/* SPDX-License-Identifier: MIT */
// Where everything of the report's drawing goes: the I/O module with its 32
// terminals at the left, each developed terminal's label beside it, the
// boxes of what was left out below, and the devices in one column at the
// right, ordered by the first terminal that reaches them.
//
// Texts are set in a monospaced font, so their widths are known here and no
// two labels or boxes overlap. Routes run orthogonally: from the terminal to
// a lane of its own, along the lane to its block's row, into the device. The
// lanes are ordered so that as few routes cross as can be.
#ifndef FBTRNS_REPORTLAYOUT_H
#define FBTRNS_REPORTLAYOUT_H

#include <string>
#include <vector>

#include "ReportModel.h"

// Text metrics of the drawing (px). The drawing is shown at its own size, so
// these are the sizes a reader sees at 100 %.
#define REPORT_FONT_SIZE   12.0
#define REPORT_CHAR_WIDTH  7.4   // advance of the monospaced fonts named, with room
#define REPORT_ROW         16.0  // text rows in boxes
#define REPORT_TEXT_RISE   4.0   // from a row's baseline to the middle of its letters

struct Point {
    double x, y;
};

struct Box {
    double x, y, w, h;
};

// A text of one line: its baseline's left end.
struct Placed {
    double x, y;
    std::string text;          // host bytes as they are; the writers escape them
};

struct TerminalPlace {
    Placed number, name, direction;   // name and direction empty when unused
    Placed fault;                     // "no access" beside a terminal left without one
    Box row;                          // where the pointer finds the terminal
};

struct RoutePlace {
    unsigned int terminal;
    std::vector<Point> points;  // from the module to the device's edge
    Placed label;
};

// A line that names a report: a mark on a device, a line of a box of what was
// left out. report indexes the picture's reports where the page lists it.
struct ReportMark {
    Placed text;
    int report;                // or -1
};

// One row of a device's table: the item's index (into the device's blocks
// or VCRs) and its cells.
struct TableRow {
    size_t item;
    std::vector<Placed> cells;
    bool marked;               // a report names it
};

// A table of a device box: its column heads, the rows shown, and the line
// that tells how many it folds away ("+ 30 more blocks"), empty text when none.
struct TablePlace {
    std::vector<Placed> caption;
    std::vector<TableRow> rows;
    Placed fold;
    size_t folded;
};

struct DevicePlace {
    Box box;
    Placed header;
    std::vector<ReportMark> marks;   // reports of the device that name no terminal
    TablePlace blocks, vcrs;
};

// A box of lines at the left, below the module: the terminals drawn apart,
// the devices left out.
struct ListLine {
    Placed text;
    unsigned int terminal;     // the terminal it tells of, or 0
    int report;                // index into the picture's reports of one the page lists, or -1
};
struct ListBox {
    Box box;                   // w 0 when it has no line
    Placed title;
    std::vector<ListLine> lines;
};

struct LegendLine {
    int method;                // 1 to 7
    Point from, to;            // the sample stroke
    Placed text;
};

// A band of the drawing that prints on one sheet: its top and height.
struct Sheet {
    double y, h;
};

struct PictureLayout {
    double width, height;
    Placed title;
    Box module;
    Placed moduleTitle;
    std::vector<TerminalPlace> terminals;    // 32, by number - 1
    std::vector<RoutePlace> routes;          // by terminal number
    std::vector<DevicePlace> devices;        // by device index
    std::vector<size_t> deviceOrder;         // the devices from top to bottom
    ListBox apart;                           // terminals drawn apart
    ListBox leftOut;                         // devices left out
    bool legendDrawn;                        // else the page shows the legend beside
    Box legend;
    Placed legendTitle;
    std::vector<LegendLine> legendLines;
    // Where the drawing splits when it is printed; one sheet when it fits one
    // A3 sheet at a size that stays legible.
    std::vector<Sheet> sheets;
};

// legend: whether the drawing holds its own legend (the drawing alone); the
// page shows it beside the drawing instead.
PictureLayout LayOut(const SegmentPicture &picture, bool legend);

// How many times two routes cross: each stretch of one over a stretch of another.
unsigned int RouteCrossings(const std::vector<RoutePlace> &routes);

// "2 (4), 4 (4)": the terminals that reach a block, each with its access method.
std::string ReachingTerminals(const SegmentPicture &picture, size_t device, size_t block);

#endif
