/* SPDX-License-Identifier: MIT */
// Where everything of the report's drawing goes: the I/O module with its 32
// terminals at the left, each developed terminal's label beside it, the
// devices in a grid at the right, and the routes between them.
//
// Texts are set in a monospaced font, so their widths are known here and no
// two labels or boxes overlap. Routes run orthogonally, each on lanes of its
// own: a lane beside the module, a lane in the channel above its device's
// grid row, one in the channel left of its device's grid column, then into
// the device at its block's row. No two routes share a stretch.
#ifndef FBTRNS_REPORTLAYOUT_H
#define FBTRNS_REPORTLAYOUT_H

#include <string>
#include <vector>

#include "ReportModel.h"

// Text metrics of the drawing (px).
#define REPORT_FONT_SIZE   11.0
#define REPORT_CHAR_WIDTH  6.8   // advance of the monospaced fonts named, with room
#define REPORT_ROW         15.0  // text rows in boxes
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
    Box row;                          // where the pointer finds the terminal
};

struct RoutePlace {
    unsigned int terminal;
    std::vector<Point> points;  // from the module to the device's edge
    Placed label;
};

struct DevicePlace {
    Box box;
    Placed header;
    std::vector<Placed> blockColumns[4];   // per block: number, tag, type, index
    std::vector<Placed> vcrColumns[2];     // per VCR: number, kind
    Placed blockCaption[4], vcrCaption[2]; // the column heads
};

// A line of the box of terminals drawn apart: the terminal, then each report
// that names it, indented.
struct ApartLine {
    Placed text;
    unsigned int terminal;
    int report;                // index into the picture's reports of one the page lists, or -1
};

struct LegendLine {
    int method;                // 1 to 7
    Point from, to;            // the sample stroke
    Placed text;
};

struct PictureLayout {
    double width, height;
    Placed title;
    Box module;
    Placed moduleTitle;
    std::vector<TerminalPlace> terminals;    // 32, by number - 1
    std::vector<RoutePlace> routes;          // by terminal number
    std::vector<DevicePlace> devices;        // by device index
    Box apart;                               // w 0 when no terminal is apart
    Placed apartTitle;
    std::vector<ApartLine> apartLines;
    Box legend;
    Placed legendTitle;
    std::vector<LegendLine> legendLines;
};

PictureLayout LayOut(const SegmentPicture &picture);

#endif
