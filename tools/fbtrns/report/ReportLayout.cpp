// SPDX-License-Identifier: MIT
#include "ReportLayout.h"

#include <math.h>
#include <string.h>

#include <algorithm>

#include "Names.h"
#include "ReportText.h"

namespace {

const double kMargin = 16;
const double kPad = 6;              // inside a box, around its texts
const double kTitleRow = 28;        // the drawing's title above everything
const double kTerminalPitch = 20;   // a terminal's label sits above its route
const double kLabelRise = 3;        // from the route to its label's baseline
const double kDescent = 4;          // below a baseline, what letters take
const double kLane = 5;             // between two routes side by side
const double kChannelEdge = 10;     // room between a channel's lanes and the boxes
const double kBoxGap = 16;          // between the boxes of the left column
const double kLegendStroke = 30;
const double kPageRatio = 1.414;    // A3 landscape, width to height
const int kAccessMethods = 7;
// Widths in characters: a blank between columns, two between a device's
// blocks and its VCRs, the terminal number's column, a report's indent
// under its terminal.
const size_t kColumnGap = 1;
const size_t kListGap = 2;
const size_t kTerminalNumberChars = 3;
const size_t kReportIndent = 4;
const size_t kDeviceHeadRows = 2;   // the device's line, the column heads

const char kModuleTitle[] = "I/O module";
const char kApartTitle[] = "terminals drawn apart";
const char kLegendTitle[] = "access method";
const char kBlockCaption[4][6] = {"blk", "tag", "type", "index"};
const char kVcrCaption[2][5] = {"vcr", "kind"};

double Width(size_t chars) { return (double)chars * REPORT_CHAR_WIDTH; }
double TextWidth(const std::string &text) { return Width(ShownLength(text)); }
double Right(const Placed &p) { return p.x + TextWidth(p.text); }
double Right(const Box &b) { return b.x + b.w; }
double Bottom(const Box &b) { return b.y + b.h; }

std::string VcrKindText(unsigned int kind) {
    const char *name = VcrKindName(kind);
    return name != nullptr ? name : std::to_string(kind);
}

// Column widths in characters, the same for every device so that the grid
// is regular.
struct DeviceColumns {
    size_t block[4];
    size_t vcr[2];
    size_t rows;
    double width, height;
};

void Widen(size_t *width, const std::string &text) { *width = std::max(*width, ShownLength(text)); }

std::string HeaderText(const PictureDevice &device) {
    return device.pdTag + "  node " + std::to_string(device.node) + "  device " +
           std::to_string(device.number);
}

DeviceColumns MeasureDevices(const std::vector<PictureDevice> &devices) {
    DeviceColumns c{};
    for (int i = 0; i < 4; ++i) c.block[i] = strlen(kBlockCaption[i]);
    for (int i = 0; i < 2; ++i) c.vcr[i] = strlen(kVcrCaption[i]);
    size_t header = 0;
    c.rows = 1;
    for (const PictureDevice &d : devices) {
        Widen(&header, HeaderText(d));
        for (const PictureBlock &b : d.blocks) {
            Widen(&c.block[0], std::to_string(b.number));
            Widen(&c.block[1], b.tag);
            Widen(&c.block[2], b.type);
            Widen(&c.block[3], std::to_string(b.index));
        }
        for (const PictureVcr &v : d.vcrs) {
            Widen(&c.vcr[0], std::to_string(v.number));
            Widen(&c.vcr[1], VcrKindText(v.kind));
        }
        c.rows = std::max(c.rows, std::max(d.blocks.size(), d.vcrs.size()));
    }
    size_t chars = c.block[0] + c.block[1] + c.block[2] + c.block[3] + 3 * kColumnGap + kListGap +
                   c.vcr[0] + kColumnGap + c.vcr[1];
    c.width = 2 * kPad + Width(std::max(chars, header));
    c.height = 2 * kPad + (double)(c.rows + kDeviceHeadRows) * REPORT_ROW;
    return c;
}

// Texts of one device box whose top left corner is at (x, y).
DevicePlace PlaceDevice(const PictureDevice &d, const DeviceColumns &c, double x, double y) {
    DevicePlace place;
    place.box = {x, y, c.width, c.height};
    double baseline = y + kPad + REPORT_FONT_SIZE;
    place.header = {x + kPad, baseline, HeaderText(d)};
    double caption = baseline + REPORT_ROW;
    double column[4], vcrColumn[2];
    column[0] = x + kPad;
    for (int i = 1; i < 4; ++i) column[i] = column[i - 1] + Width(c.block[i - 1] + kColumnGap);
    vcrColumn[0] = column[3] + Width(c.block[3] + kListGap);
    vcrColumn[1] = vcrColumn[0] + Width(c.vcr[0] + kColumnGap);
    for (int k = 0; k < 4; ++k) place.blockCaption[k] = {column[k], caption, kBlockCaption[k]};
    for (int k = 0; k < 2; ++k) place.vcrCaption[k] = {vcrColumn[k], caption, kVcrCaption[k]};
    for (size_t i = 0; i < d.blocks.size(); ++i) {
        const PictureBlock &b = d.blocks[i];
        double row = caption + (double)(i + 1) * REPORT_ROW;
        const std::string texts[4] = {std::to_string(b.number), b.tag, b.type, std::to_string(b.index)};
        for (int k = 0; k < 4; ++k) place.blockColumns[k].push_back({column[k], row, texts[k]});
    }
    for (size_t i = 0; i < d.vcrs.size(); ++i) {
        double row = caption + (double)(i + 1) * REPORT_ROW;
        place.vcrColumns[0].push_back({vcrColumn[0], row, std::to_string(d.vcrs[i].number)});
        place.vcrColumns[1].push_back({vcrColumn[1], row, VcrKindText(d.vcrs[i].kind)});
    }
    return place;
}

// The first lane of a horizontal channel is set half a lane off the routes'
// starts, so that no channel lane runs on a terminal's line.
double OffsetLane(double y, double startResidue) {
    double target = startResidue + kLane / 2;
    double shift = fmod(fmod(target - y, kLane) + kLane, kLane);
    return y + shift;
}

struct Grid {
    int columns;
    std::vector<double> laneX;     // per route: its lane in its column's channel
    std::vector<double> laneY;     // per route: its lane in its row's channel
    std::vector<DevicePlace> devices;
    double right, bottom;
};

// The devices in `columns` columns from (left, top); routeDevice[r] is the
// device of route r.
Grid PlaceGrid(const SegmentPicture &picture, const DeviceColumns &c, int columns,
               const std::vector<int> &routeDevice, double left, double top, double startResidue) {
    Grid grid;
    grid.columns = columns;
    size_t n = picture.devices.size();
    int rows = (int)((n + columns - 1) / columns);
    std::vector<int> inColumn(columns, 0), inRow(rows, 0);
    std::vector<int> columnLane(routeDevice.size()), rowLane(routeDevice.size());
    for (size_t r = 0; r < routeDevice.size(); ++r) {
        columnLane[r] = inColumn[routeDevice[r] % columns]++;
        rowLane[r] = inRow[routeDevice[r] / columns]++;
    }
    std::vector<double> channelX(columns), boxX(columns), channelY(rows), boxY(rows);
    double x = left;
    for (int k = 0; k < columns; ++k) {
        channelX[k] = x + kChannelEdge;
        boxX[k] = channelX[k] + (double)std::max(inColumn[k] - 1, 0) * kLane + kChannelEdge;
        x = boxX[k] + c.width;
    }
    double y = top;
    for (int k = 0; k < rows; ++k) {
        channelY[k] = OffsetLane(y + kChannelEdge, startResidue);
        boxY[k] = channelY[k] + (double)std::max(inRow[k] - 1, 0) * kLane + kChannelEdge;
        y = boxY[k] + c.height;
    }
    for (size_t d = 0; d < n; ++d)
        grid.devices.push_back(PlaceDevice(picture.devices[d], c, boxX[d % columns], boxY[d / columns]));
    for (size_t r = 0; r < routeDevice.size(); ++r) {
        grid.laneX.push_back(channelX[routeDevice[r] % columns] + columnLane[r] * kLane);
        grid.laneY.push_back(channelY[routeDevice[r] / columns] + rowLane[r] * kLane);
    }
    grid.right = x;
    grid.bottom = y;
    return grid;
}

void PlaceModule(const SegmentPicture &picture, PictureLayout *layout) {
    double x = kMargin, y = kMargin + kTitleRow;
    size_t name = 0, direction = 0;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state == TERMINAL_UNUSED) continue;
        Widen(&name, WiredName(t));
        Widen(&direction, DirectionText(t.direction));
    }
    layout->moduleTitle = {x + kPad, y + kPad + REPORT_FONT_SIZE, kModuleTitle};
    double numberX = x + kPad, nameX = numberX + Width(kTerminalNumberChars),
           directionX = nameX + Width(name + kColumnGap);
    double first = layout->moduleTitle.y + kTerminalPitch;
    for (const PictureTerminal &t : picture.terminals) {
        double baseline = first + (double)(t.number - 1) * kTerminalPitch;
        TerminalPlace place{{numberX, baseline, std::to_string(t.number)}, {nameX, baseline, ""},
                            {directionX, baseline, ""}, {}};
        if (t.state != TERMINAL_UNUSED) {
            place.name.text = WiredName(t);
            place.direction.text = DirectionText(t.direction);
        }
        layout->terminals.push_back(place);
    }
    double right = std::max(directionX + Width(direction), Right(layout->moduleTitle)) + kPad;
    for (TerminalPlace &place : layout->terminals)
        place.row = {x + 1, place.number.y - REPORT_TEXT_RISE - kTerminalPitch / 2, right - x - 2,
                     kTerminalPitch};
    double bottom = layout->terminals.back().number.y + kDescent + kPad;
    layout->module = {x, y, right - x, bottom - y};
}

// The box of terminals that have no route, below the module.
void PlaceApart(const SegmentPicture &picture, double top, PictureLayout *layout) {
    double x = kMargin + kPad, baseline = top + kPad + REPORT_FONT_SIZE;
    layout->apartTitle = {x, baseline, kApartTitle};
    double right = Right(layout->apartTitle);
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_DROPPED && t.state != TERMINAL_UNPLACED) continue;
        std::vector<ApartLine> lines;
        lines.push_back({{x, 0, std::to_string(t.number) + "  " + WiredName(t) + "  " +
                                    DirectionText(t.direction)},
                         t.number, -1});
        // A report links to its item in the page, where the page lists it.
        for (size_t r : DrawnReportsOf(picture, t.number))
            lines.push_back({{x + Width(kReportIndent), 0, ReportLine(picture.reports[r])}, t.number,
                             ReportListed(picture.reports[r]) ? (int)r : -1});
        std::string more = MoreReportsOf(picture, t.number);
        if (!more.empty()) lines.push_back({{x + Width(kReportIndent), 0, more}, t.number, -1});
        if (t.state == TERMINAL_UNPLACED)
            lines.push_back({{x + Width(kReportIndent), 0, "developed, but its block is in no device of the record"},
                             t.number, -1});
        else if (lines.size() == 1)
            lines.push_back({{x + Width(kReportIndent), 0, "left without access"}, t.number, -1});
        for (ApartLine &line : lines) {
            baseline += REPORT_ROW;
            line.text.y = baseline;
            right = std::max(right, Right(line.text));
            layout->apartLines.push_back(line);
        }
    }
    if (layout->apartLines.empty()) {
        layout->apart = {kMargin, top, 0, 0};
        return;
    }
    layout->apart = {kMargin, top, right + kPad - kMargin, baseline + kDescent + kPad - top};
}

void PlaceLegend(double top, PictureLayout *layout) {
    double x = kMargin + kPad, baseline = top + kPad + REPORT_FONT_SIZE;
    layout->legendTitle = {x, baseline, kLegendTitle};
    double right = Right(layout->legendTitle);
    for (int method = 1; method <= kAccessMethods; ++method) {
        baseline += REPORT_ROW;
        double mid = baseline - REPORT_TEXT_RISE;
        LegendLine line{method, {x, mid}, {x + kLegendStroke, mid},
                        {x + kLegendStroke + Width(kColumnGap), baseline,
                         std::to_string(method) + " " + AccessMethodMeaning(method)}};
        right = std::max(right, Right(line.text));
        layout->legendLines.push_back(line);
    }
    layout->legend = {kMargin, top, right + kPad - kMargin, baseline + kDescent + kPad - top};
}

}  // namespace

PictureLayout LayOut(const SegmentPicture &picture) {
    PictureLayout layout{};
    double top = kMargin + kTitleRow;
    layout.title = {kMargin, kMargin + REPORT_FONT_SIZE, PictureTitle(picture)};
    PlaceModule(picture, &layout);

    // Each developed terminal: its label right of the module, above its line.
    std::vector<int> routeDevice;
    double moduleRight = Right(layout.module), labelRight = moduleRight;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_ROUTED) continue;
        double line = layout.terminals[t.number - 1].number.y - REPORT_TEXT_RISE;
        RoutePlace route{t.number, {{moduleRight, line}},
                         {moduleRight + Width(kColumnGap), line - kLabelRise, RouteLabel(t)}};
        labelRight = std::max(labelRight, Right(route.label));
        layout.routes.push_back(route);
        routeDevice.push_back(t.device);
    }

    PlaceApart(picture, Bottom(layout.module) + kBoxGap, &layout);
    double legendTop = layout.apart.w > 0 ? Bottom(layout.apart) + kBoxGap : Bottom(layout.module) + kBoxGap;
    PlaceLegend(legendTop, &layout);
    double leftBottom = Bottom(layout.legend);
    double leftRight = std::max({labelRight, Right(layout.apart), Right(layout.legend)});

    // The lanes beside the left column, one a route, then the grid.
    double laneX = leftRight + kChannelEdge;
    double gridLeft = laneX + (double)std::max((int)layout.routes.size() - 1, 0) * kLane + kChannelEdge;
    double startResidue = layout.routes.empty() ? 0 : fmod(layout.routes[0].points[0].y, kLane);

    DeviceColumns columns = MeasureDevices(picture.devices);
    Grid best;
    double bestMiss = -1;
    for (int c = 1; c <= std::max((int)picture.devices.size(), 1); ++c) {
        Grid grid = PlaceGrid(picture, columns, c, routeDevice, gridLeft, top, startResidue);
        double width = grid.right + kMargin, height = std::max(grid.bottom, leftBottom) + kMargin;
        double miss = fabs(width / height - kPageRatio);
        if (bestMiss < 0 || miss < bestMiss) {
            best = grid;
            bestMiss = miss;
        }
        if (picture.devices.empty()) break;
    }
    layout.devices = best.devices;
    layout.width = std::max({best.right, leftRight, Right(layout.title)}) + kMargin;
    layout.height = std::max(best.bottom, leftBottom) + kMargin;

    // The routes: to the lane beside the module, along the channel above the
    // device's row, down the channel left of its column, into its block's row.
    // Routes ending at one block share its row evenly.
    std::vector<int> atBlock(layout.routes.size(), 0), ofBlock(layout.routes.size(), 0);
    for (size_t r = 0; r < layout.routes.size(); ++r)
        for (size_t q = 0; q < layout.routes.size(); ++q) {
            const PictureTerminal &a = picture.terminals[layout.routes[r].terminal - 1];
            const PictureTerminal &b = picture.terminals[layout.routes[q].terminal - 1];
            if (a.device != b.device || a.block != b.block) continue;
            ++ofBlock[r];
            if (q < r) ++atBlock[r];
        }
    for (size_t r = 0; r < layout.routes.size(); ++r) {
        RoutePlace &route = layout.routes[r];
        const PictureTerminal &t = picture.terminals[route.terminal - 1];
        const DevicePlace &device = layout.devices[t.device];
        double x = laneX + (double)r * kLane, start = route.points[0].y;
        double rowBottom = device.blockColumns[0][t.block].y;
        double rowTop = rowBottom - REPORT_ROW;
        double end = rowTop + (rowBottom - rowTop) * (atBlock[r] + 1) / (ofBlock[r] + 1);
        route.points.push_back({x, start});
        route.points.push_back({x, best.laneY[r]});
        route.points.push_back({best.laneX[r], best.laneY[r]});
        route.points.push_back({best.laneX[r], end});
        route.points.push_back({device.box.x, end});
    }
    return layout;
}
