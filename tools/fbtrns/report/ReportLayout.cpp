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
const double kTitleRow = 30;        // the drawing's title above everything
const double kTerminalPitch = 22;   // a terminal's label sits above its route
const double kLabelRise = 4;        // from the route to its label's baseline
const double kDescent = 4;          // below a baseline, what letters take
const double kLane = 6;             // between two routes side by side
const double kChannelEdge = 12;     // room between a channel's lanes and the boxes
const double kBoxGap = 18;          // between boxes
const double kLegendStroke = 40;
// Widths in characters: a blank between columns, the terminal number's
// column, a report's indent under what it tells of.
const size_t kColumnGap = 1;
const size_t kTerminalNumberChars = 3;
const size_t kReportIndent = 4;
const size_t kLeastMarkChars = 44;   // a device box is at least so wide, for its marks

// A3 landscape less 10 mm margins, in CSS px (96 to the inch); the first
// sheet keeps room for the page's heading. A drawing is legible on paper
// down to this scale (its text then about 7 pt).
const double kSheetWidth = (420.0 - 20.0) / 25.4 * 96.0;
const double kSheetHeight = (297.0 - 20.0) / 25.4 * 96.0;
const double kHeadingRoom = 110;
const double kLegibleScale = 0.78;

const char kModuleTitle[] = "I/O module";
const char kApartTitle[] = "terminals drawn apart";
const char kLeftOutTitle[] = "devices left out";
const char kLegendTitle[] = "access method: line, end marker, (number)";
const char kNoAccess[] = "no access";
const char kNotDrawn[] = "block in no device";
const char *const kBlockCaption[] = {"blk", "tag", "type", "index", "terminals (method)"};
const char *const kVcrCaption[] = {"vcr", "kind", "terminals"};
const size_t kBlockColumns = sizeof kBlockCaption / sizeof kBlockCaption[0];
const size_t kVcrColumns = sizeof kVcrCaption / sizeof kVcrCaption[0];

double Width(size_t chars) { return (double)chars * REPORT_CHAR_WIDTH; }
double TextWidth(const std::string &text) { return Width(ShownLength(text)); }
double Right(const Placed &p) { return p.x + TextWidth(p.text); }
double Right(const Box &b) { return b.x + b.w; }
double Bottom(const Box &b) { return b.y + b.h; }

void Widen(size_t *width, const std::string &text) { *width = std::max(*width, ShownLength(text)); }

std::string VcrKindText(unsigned int kind) {
    const char *name = VcrKindName(kind);
    return name != nullptr ? name : std::to_string(kind);
}

std::string HeaderText(const PictureDevice &device) {
    return device.pdTag + "  node " + std::to_string(device.node) + "  device " + std::to_string(device.number);
}

bool UsesVcr(const PictureTerminal &t, unsigned int vcr) {
    return (t.read.vcrNumber != 0 && t.read.vcrNumber == vcr) || (t.write.vcrNumber != 0 && t.write.vcrNumber == vcr);
}

std::string TerminalsOfVcr(const SegmentPicture &picture, size_t device, unsigned int vcr) {
    std::string list;
    for (const PictureTerminal &t : picture.terminals)
        if (t.state == TERMINAL_ROUTED && t.device == (int)device && UsesVcr(t, vcr))
            list += (list.empty() ? "" : ", ") + std::to_string(t.number);
    return list;
}

// A report marked on a device: "! error BLOCK_OVER MUX-204 TI-204-33"; the
// list of reports, which the mark links to, tells the rest.
std::string MarkText(const PictureReport &report) { return "! " + ReportKind(report) + " " + report.message; }

// What a device box shows: the rows of its two tables, the shown ones (those
// that terminals reach and those a report names) and how many are folded.
struct DeviceContent {
    std::vector<std::vector<std::string>> blockRows, vcrRows;
    std::vector<size_t> blockItems, vcrItems;
    std::vector<bool> blockMarked;
    size_t blocksFolded, vcrsFolded;
    std::vector<size_t> marks;   // reports of the device naming no terminal
};

DeviceContent ContentOf(const SegmentPicture &picture, size_t d) {
    const PictureDevice &device = picture.devices[d];
    DeviceContent c;
    std::vector<bool> blockMarked(device.blocks.size(), false);
    for (size_t r = 0; r < picture.reports.size(); ++r) {
        const PictureReport &report = picture.reports[r];
        // An error, which the warnings before it lead to.
        if (report.device != (int)d || report.terminal != 0 || !report.error) continue;
        c.marks.push_back(r);
        if (report.block >= 0 && report.block < (int)blockMarked.size()) blockMarked[report.block] = true;
    }
    for (size_t b = 0; b < device.blocks.size(); ++b) {
        std::string terminals = ReachingTerminals(picture, d, b);
        if (terminals.empty() && !blockMarked[b]) continue;
        const PictureBlock &block = device.blocks[b];
        c.blockRows.push_back({std::to_string(block.number), block.tag, block.type, std::to_string(block.index),
                               (blockMarked[b] ? "! " : "") + terminals});
        c.blockItems.push_back(b);
        c.blockMarked.push_back(blockMarked[b]);
    }
    for (size_t v = 0; v < device.vcrs.size(); ++v) {
        std::string terminals = TerminalsOfVcr(picture, d, device.vcrs[v].number);
        if (terminals.empty()) continue;
        c.vcrRows.push_back({std::to_string(device.vcrs[v].number), VcrKindText(device.vcrs[v].kind), terminals});
        c.vcrItems.push_back(v);
    }
    c.blocksFolded = device.blocks.size() - c.blockItems.size();
    c.vcrsFolded = device.vcrs.size() - c.vcrItems.size();
    return c;
}

std::string FoldText(size_t folded, bool anyShown, const char *one, const char *many) {
    if (folded == 0) return std::string();
    return "+ " + std::to_string(folded) + (anyShown ? " more " : " ") + (folded == 1 ? one : many);
}

// Column widths in characters, the same for every device so that the
// column of boxes is regular.
struct DeviceColumns {
    size_t block[kBlockColumns];
    size_t vcr[kVcrColumns];
    size_t chars;   // the width inside, in characters
    double width;
};

DeviceColumns MeasureDevices(const SegmentPicture &picture, const std::vector<DeviceContent> &contents) {
    DeviceColumns c{};
    for (size_t i = 0; i < kBlockColumns; ++i) c.block[i] = strlen(kBlockCaption[i]);
    for (size_t i = 0; i < kVcrColumns; ++i) c.vcr[i] = strlen(kVcrCaption[i]);
    size_t widest = 0;
    for (size_t d = 0; d < contents.size(); ++d) {
        Widen(&widest, HeaderText(picture.devices[d]));
        for (const std::vector<std::string> &row : contents[d].blockRows)
            for (size_t i = 0; i < kBlockColumns; ++i) Widen(&c.block[i], row[i]);
        for (const std::vector<std::string> &row : contents[d].vcrRows)
            for (size_t i = 0; i < kVcrColumns; ++i) Widen(&c.vcr[i], row[i]);
        Widen(&widest, FoldText(contents[d].blocksFolded, true, "block", "blocks"));
        Widen(&widest, FoldText(contents[d].vcrsFolded, true, "VCR", "VCRs"));
    }
    size_t blocks = 0, vcrs = 0;
    for (size_t i = 0; i < kBlockColumns; ++i) blocks += c.block[i] + (i ? kColumnGap : 0);
    for (size_t i = 0; i < kVcrColumns; ++i) vcrs += c.vcr[i] + (i ? kColumnGap : 0);
    c.chars = std::max({blocks, vcrs, widest, kLeastMarkChars});
    c.width = 2 * kPad + Width(c.chars);
    return c;
}

// A text in lines of at most `chars` characters, broken at blanks (a word
// longer than a line stands alone); lines after the first indented by two.
std::vector<std::string> Wrapped(const std::string &text, size_t chars) {
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from < text.size()) {
        size_t blank = text.find(' ', from);
        std::string word = text.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
        from = blank == std::string::npos ? text.size() : blank + 1;
        std::string tried = line.empty() ? (lines.empty() ? "" : "  ") + word : line + " " + word;
        if (!line.empty() && ShownLength(tried) > chars) {
            lines.push_back(line);
            line = "  " + word;
        } else {
            line = tried;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A table's rows from the baseline of its column heads on; returns the
// baseline of its last line.
double PlaceTable(const char *const *caption, const size_t *widths, size_t columns,
                  const std::vector<std::vector<std::string>> &rows, const std::vector<size_t> &items,
                  const std::string &fold, double x, double baseline, TablePlace *table) {
    std::vector<double> column(columns);
    column[0] = x;
    for (size_t i = 1; i < columns; ++i) column[i] = column[i - 1] + Width(widths[i - 1] + kColumnGap);
    for (size_t i = 0; i < columns; ++i) table->caption.push_back({column[i], baseline, caption[i]});
    for (size_t r = 0; r < rows.size(); ++r) {
        baseline += REPORT_ROW;
        TableRow row{items[r], {}, false};
        for (size_t i = 0; i < columns; ++i) row.cells.push_back({column[i], baseline, rows[r][i]});
        table->rows.push_back(row);
    }
    table->fold = {x, baseline, ""};
    if (!fold.empty()) {
        baseline += REPORT_ROW;
        table->fold = {x, baseline, fold};
    }
    return baseline;
}

// A device box whose top left corner is at (x, y).
DevicePlace PlaceDevice(const SegmentPicture &picture, size_t d, const DeviceContent &content,
                        const DeviceColumns &c, double x, double y) {
    const PictureDevice &device = picture.devices[d];
    DevicePlace place;
    double left = x + kPad, baseline = y + kPad + REPORT_FONT_SIZE;
    place.header = {left, baseline, HeaderText(device)};
    for (size_t r : content.marks) {
        const PictureReport &report = picture.reports[r];
        for (const std::string &line : Wrapped(MarkText(report), c.chars)) {
            baseline += REPORT_ROW;
            place.marks.push_back({{left, baseline, line}, ReportListed(report) ? (int)r : -1});
        }
    }
    baseline += REPORT_ROW;
    baseline = PlaceTable(kBlockCaption, c.block, kBlockColumns, content.blockRows, content.blockItems,
                          FoldText(content.blocksFolded, !content.blockItems.empty(), "block", "blocks"), left,
                          baseline, &place.blocks);
    place.blocks.folded = content.blocksFolded;
    for (size_t i = 0; i < place.blocks.rows.size(); ++i) place.blocks.rows[i].marked = content.blockMarked[i];
    baseline += REPORT_ROW;
    baseline = PlaceTable(kVcrCaption, c.vcr, kVcrColumns, content.vcrRows, content.vcrItems,
                          FoldText(content.vcrsFolded, !content.vcrItems.empty(), "VCR", "VCRs"), left, baseline,
                          &place.vcrs);
    place.vcrs.folded = content.vcrsFolded;
    place.box = {x, y, c.width, baseline + kDescent + kPad - y};
    return place;
}

void PlaceModule(const SegmentPicture &picture, PictureLayout *layout) {
    double x = kMargin, y = kMargin + kTitleRow;
    size_t name = 0, direction = 0, fault = 0;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state == TERMINAL_UNUSED) continue;
        Widen(&name, WiredName(t));
        Widen(&direction, DirectionText(t.direction));
        if (t.state == TERMINAL_DROPPED) Widen(&fault, kNoAccess);
        if (t.state == TERMINAL_UNPLACED) Widen(&fault, kNotDrawn);
    }
    layout->moduleTitle = {x + kPad, y + kPad + REPORT_FONT_SIZE, kModuleTitle};
    double numberX = x + kPad, nameX = numberX + Width(kTerminalNumberChars),
           directionX = nameX + Width(name + kColumnGap), faultX = directionX + Width(direction + kColumnGap);
    // The fault's symbol is drawn in front of its text, in a character's room.
    double first = layout->moduleTitle.y + kTerminalPitch;
    for (const PictureTerminal &t : picture.terminals) {
        double baseline = first + (double)(t.number - 1) * kTerminalPitch;
        TerminalPlace place{{numberX, baseline, std::to_string(t.number)}, {nameX, baseline, ""},
                            {directionX, baseline, ""}, {faultX + Width(2), baseline, ""}, {}};
        if (t.state != TERMINAL_UNUSED) {
            place.name.text = WiredName(t);
            place.direction.text = DirectionText(t.direction);
        }
        if (t.state == TERMINAL_DROPPED) place.fault.text = kNoAccess;
        if (t.state == TERMINAL_UNPLACED) place.fault.text = kNotDrawn;
        layout->terminals.push_back(place);
    }
    double right = std::max({directionX + Width(direction), fault ? faultX + Width(2 + fault) : 0.0,
                             Right(layout->moduleTitle)}) +
                   kPad;
    for (TerminalPlace &place : layout->terminals)
        place.row = {x + 1, place.number.y - REPORT_TEXT_RISE - kTerminalPitch / 2, right - x - 2, kTerminalPitch};
    double bottom = layout->terminals.back().number.y + kDescent + kPad;
    layout->module = {x, y, right - x, bottom - y};
}

// A box of lines at the left from `top`; `box` keeps w 0 when it has none.
void PlaceList(const char *title, const std::vector<ListLine> &lines, double top, ListBox *box) {
    double x = kMargin + kPad, baseline = top + kPad + REPORT_FONT_SIZE;
    box->title = {x, baseline, title};
    box->box = {kMargin, top, 0, 0};
    if (lines.empty()) return;
    double right = Right(box->title);
    for (ListLine line : lines) {
        baseline += REPORT_ROW;
        line.text.y = baseline;
        line.text.x += x;
        right = std::max(right, Right(line.text));
        box->lines.push_back(line);
    }
    box->box = {kMargin, top, right + kPad - kMargin, baseline + kDescent + kPad - top};
}

// An error as a line of a list box, linked to the list where the page lists
// it, which gives its place and the warnings that lead to it, as check folds
// them into it.
ListLine ReportListLine(const SegmentPicture &picture, size_t r, unsigned int terminal) {
    const PictureReport &report = picture.reports[r];
    return {{Width(kReportIndent), 0, ReportKind(report) + " " + report.message}, terminal,
            ReportListed(report) ? (int)r : -1};
}

// "because device PT-202 was left out: ...": the record left out that
// caused the report, linked to the report that left it out, which the page
// lists.
ListLine CauseListLine(const SegmentPicture &picture, const std::string &cause, unsigned long long causeReport,
                       unsigned int terminal) {
    int left = -1;
    for (size_t i = 0; i < picture.reports.size() && left < 0; ++i)
        if (picture.reports[i].sequence == causeReport && ReportListed(picture.reports[i])) left = (int)i;
    return {{Width(kReportIndent), 0, "because " + cause}, terminal, left};
}

// The terminals that have no route, each with the reports that name it.
std::vector<ListLine> ApartLines(const SegmentPicture &picture) {
    std::vector<ListLine> lines;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_DROPPED && t.state != TERMINAL_UNPLACED) continue;
        size_t first = lines.size();
        lines.push_back({{0, 0, std::to_string(t.number) + "  " + WiredName(t) + "  " + DirectionText(t.direction)},
                         t.number, -1});
        // A terminal's later errors follow from its first, as check tells them.
        bool followed = false;
        for (size_t r : DrawnReportsOf(picture, t.number)) {
            if (!picture.reports[r].error) continue;
            lines.push_back(ReportListLine(picture, r, t.number));
            if (followed) lines.back().text.text = "and so: " + lines.back().text.text;
            const PictureReport &report = picture.reports[r];
            if (!followed && !report.cause.empty())
                lines.push_back(CauseListLine(picture, report.cause, report.causeReport, t.number));
            followed = true;
        }
        std::string more = MoreReportsOf(picture, t.number);
        if (!more.empty()) lines.push_back({{Width(kReportIndent), 0, more}, t.number, -1});
        if (t.state == TERMINAL_UNPLACED)
            lines.push_back({{Width(kReportIndent), 0, "developed, but its block is in no device of the record"},
                             t.number, -1});
        if (t.state == TERMINAL_UNPLACED && !t.cause.empty())
            lines.push_back(CauseListLine(picture, t.cause, t.causeReport, t.number));
        else if (lines.size() == first + 1)
            lines.push_back({{Width(kReportIndent), 0, "left without access"}, t.number, -1});
    }
    return lines;
}

std::vector<ListLine> LeftOutLines(const SegmentPicture &picture) {
    std::vector<ListLine> lines;
    for (const LeftOutDevice &device : picture.leftOut) {
        lines.push_back({{0, 0, device.what + (device.where.empty() ? "" : "  " + device.where)}, 0, -1});
        for (size_t r : device.reports)
            if (picture.reports[r].error) lines.push_back(ReportListLine(picture, r, 0));
    }
    return lines;
}

void PlaceLegend(double top, PictureLayout *layout) {
    double x = kMargin + kPad, baseline = top + kPad + REPORT_FONT_SIZE;
    layout->legendTitle = {x, baseline, kLegendTitle};
    double right = Right(layout->legendTitle);
    for (int method = 1; method <= kAccessMethodCount; ++method) {
        baseline += REPORT_ROW;
        double mid = baseline - REPORT_TEXT_RISE;
        LegendLine line{method, {x, mid}, {x + kLegendStroke, mid},
                        {x + kLegendStroke + Width(2), baseline,
                         "(" + std::to_string(method) + ") " + AccessMethodMeaning(method)}};
        right = std::max(right, Right(line.text));
        layout->legendLines.push_back(line);
    }
    layout->legend = {kMargin, top, right + kPad - kMargin, baseline + kDescent + kPad - top};
}

// The order of the devices from the top: by the first terminal that reaches
// each, then those no terminal reaches, in the record's order. Routes then
// run down side by side in the order of their terminals.
std::vector<size_t> DeviceOrder(const SegmentPicture &picture) {
    std::vector<unsigned int> first(picture.devices.size(), QZE_FB_TERMINALS + 1);
    for (const PictureTerminal &t : picture.terminals)
        if (t.state == TERMINAL_ROUTED) first[t.device] = std::min(first[t.device], t.number);
    std::vector<size_t> order;
    for (size_t d = 0; d < picture.devices.size(); ++d) order.push_back(d);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return first[a] < first[b]; });
    return order;
}

// A route as the lanes leave it: from its terminal at y `start` to its lane,
// along it to `end`, and into its device.
struct Run {
    double start, end;
};

// Whether routes a and b cross when a's lane lies left of b's.
unsigned int CrossingsLeftOf(const Run &a, const Run &b) {
    // a's lane crosses b's first stretch (module to b's lane) and b's lane
    // crosses a's last stretch (a's lane to the devices).
    auto within = [](double y, double from, double to) {
        return y > std::min(from, to) && y < std::max(from, to);
    };
    return (unsigned int)within(b.start, a.start, a.end) + (unsigned int)within(a.end, b.start, b.end);
}

// The lanes from left to right as indices of runs: each run put where it
// crosses the fewest of those placed, then runs moved while that helps.
std::vector<size_t> LaneOrder(const std::vector<Run> &runs) {
    std::vector<size_t> order;
    auto cost = [&](const std::vector<size_t> &o) {
        unsigned int n = 0;
        for (size_t i = 0; i < o.size(); ++i)
            for (size_t j = i + 1; j < o.size(); ++j) n += CrossingsLeftOf(runs[o[i]], runs[o[j]]);
        return n;
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        size_t best = 0;
        unsigned int bestCost = 0;
        for (size_t at = 0; at <= order.size(); ++at) {
            std::vector<size_t> tried = order;
            tried.insert(tried.begin() + (long)at, r);
            unsigned int c = cost(tried);
            if (at == 0 || c < bestCost) {
                best = at;
                bestCost = c;
            }
        }
        order.insert(order.begin() + (long)best, r);
    }
    for (bool better = true; better;) {
        better = false;
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            std::vector<size_t> tried = order;
            std::swap(tried[i], tried[i + 1]);
            if (cost(tried) < cost(order)) {
                order = tried;
                better = true;
            }
        }
    }
    return order;
}

// Bands of the drawing for print: one when it is legible on one sheet, else
// bands of a sheet's height at the legible scale or the width's, cut between
// device boxes where one ends within the band.
std::vector<Sheet> Sheets(const PictureLayout &layout) {
    double scale = std::min(1.0, kSheetWidth / layout.width);
    double fit = std::min(scale, (kSheetHeight - kHeadingRoom) / layout.height);
    if (fit >= kLegibleScale) return {{0, layout.height}};
    std::vector<Sheet> sheets;
    double top = 0, room = (kSheetHeight - kHeadingRoom) / scale;
    while (top < layout.height) {
        double cut = std::min(layout.height, top + room);
        if (cut < layout.height) {
            double between = top;   // the lowest gap between boxes above the cut
            for (size_t d : layout.deviceOrder) {
                double bottom = Bottom(layout.devices[d].box) + kBoxGap / 2;
                if (bottom <= cut && bottom > between) between = bottom;
            }
            if (between > top + room / 2) cut = between;
        }
        sheets.push_back({top, cut - top});
        top = cut;
        room = kSheetHeight / scale;
    }
    return sheets;
}

}  // namespace

std::string ReachingTerminals(const SegmentPicture &picture, size_t device, size_t block) {
    std::string list;
    for (const PictureTerminal &t : picture.terminals)
        if (t.state == TERMINAL_ROUTED && t.device == (int)device && t.block == (int)block)
            list += (list.empty() ? "" : ", ") + std::to_string(t.number) + " (" + std::to_string(t.accessMethod) + ")";
    return list;
}

unsigned int RouteCrossings(const std::vector<RoutePlace> &routes) {
    // Stretches are level or upright; two cross where one's inside meets the other's.
    struct Stretch {
        Point a, b;
    };
    auto stretches = [](const RoutePlace &r) {
        std::vector<Stretch> s;
        for (size_t i = 1; i < r.points.size(); ++i) s.push_back({r.points[i - 1], r.points[i]});
        return s;
    };
    auto inside = [](double v, double from, double to) {
        return v > std::min(from, to) && v < std::max(from, to);
    };
    unsigned int crossings = 0;
    for (size_t i = 0; i < routes.size(); ++i)
        for (size_t j = i + 1; j < routes.size(); ++j)
            for (const Stretch &p : stretches(routes[i]))
                for (const Stretch &q : stretches(routes[j])) {
                    bool pLevel = p.a.y == p.b.y, qLevel = q.a.y == q.b.y;
                    if (pLevel == qLevel) continue;
                    const Stretch &level = pLevel ? p : q, &upright = pLevel ? q : p;
                    crossings += inside(upright.a.x, level.a.x, level.b.x) && inside(level.a.y, upright.a.y, upright.b.y);
                }
    return crossings;
}

PictureLayout LayOut(const SegmentPicture &picture, bool legend) {
    PictureLayout layout{};
    layout.legendDrawn = legend;
    double top = kMargin + kTitleRow;
    layout.title = {kMargin, kMargin + REPORT_FONT_SIZE, PictureTitle(picture)};
    PlaceModule(picture, &layout);

    // Each developed terminal: its label right of the module, above its line.
    double moduleRight = Right(layout.module), labelRight = moduleRight;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_ROUTED) continue;
        double line = layout.terminals[t.number - 1].number.y - REPORT_TEXT_RISE;
        RoutePlace route{t.number, {{moduleRight, line}},
                         {moduleRight + Width(kColumnGap), line - kLabelRise,
                          "(" + std::to_string(t.accessMethod) + ") " + RouteLabel(t)}};
        labelRight = std::max(labelRight, Right(route.label));
        layout.routes.push_back(route);
    }

    // Below the module: the terminals drawn apart, the devices left out, the
    // legend; where they are wider than the labels, below the devices, so
    // that the lanes need not pass them.
    std::vector<ListLine> apart = ApartLines(picture), leftOut = LeftOutLines(picture);
    double below = Bottom(layout.module) + kBoxGap;
    PlaceList(kApartTitle, apart, below, &layout.apart);
    if (layout.apart.box.w > 0) below = Bottom(layout.apart.box) + kBoxGap;
    PlaceList(kLeftOutTitle, leftOut, below, &layout.leftOut);
    if (layout.leftOut.box.w > 0) below = Bottom(layout.leftOut.box) + kBoxGap;
    bool beside = std::max(Right(layout.apart.box), Right(layout.leftOut.box)) <= labelRight;
    double leftBottom = beside ? below - kBoxGap : Bottom(layout.module);
    double leftRight = beside ? std::max({labelRight, Right(layout.apart.box), Right(layout.leftOut.box)}) : labelRight;
    if (!beside) below = Bottom(layout.module) + kBoxGap;
    if (legend) {
        PlaceLegend(below, &layout);
        leftBottom = Bottom(layout.legend);
        leftRight = std::max(leftRight, Right(layout.legend));
    }

    // The lanes right of the left column, one a route, then the devices.
    double laneX = leftRight + kChannelEdge;
    double columnX = laneX + (double)std::max((int)layout.routes.size() - 1, 0) * kLane + kChannelEdge;
    std::vector<DeviceContent> contents;
    for (size_t d = 0; d < picture.devices.size(); ++d) contents.push_back(ContentOf(picture, d));
    DeviceColumns columns = MeasureDevices(picture, contents);
    layout.devices.resize(picture.devices.size());
    layout.deviceOrder = DeviceOrder(picture);
    double y = top, right = columnX;
    for (size_t d : layout.deviceOrder) {
        layout.devices[d] = PlaceDevice(picture, d, contents[d], columns, columnX, y);
        y = Bottom(layout.devices[d].box) + kBoxGap;
        right = Right(layout.devices[d].box);
    }
    double bottom = std::max(y - kBoxGap, leftBottom);
    if (!beside) {
        layout.apart = ListBox();
        layout.leftOut = ListBox();
        double under = bottom + kBoxGap;
        PlaceList(kApartTitle, apart, under, &layout.apart);
        if (layout.apart.box.w > 0) under = Bottom(layout.apart.box) + kBoxGap;
        PlaceList(kLeftOutTitle, leftOut, under, &layout.leftOut);
        if (layout.leftOut.box.w > 0) under = Bottom(layout.leftOut.box) + kBoxGap;
        bottom = under - kBoxGap;
        right = std::max({right, Right(layout.apart.box), Right(layout.leftOut.box)});
    }
    layout.width = std::max({right, leftRight, Right(layout.title)}) + kMargin;
    layout.height = bottom + kMargin;

    // Each route ends at its block's row; routes ending at one block share it evenly.
    std::vector<Run> runs;
    for (const RoutePlace &route : layout.routes) {
        const PictureTerminal &t = picture.terminals[route.terminal - 1];
        const TablePlace &blocks = layout.devices[t.device].blocks;
        double rowBottom = route.points[0].y, rowTop = rowBottom;
        for (const TableRow &row : blocks.rows)
            if (row.item == (size_t)t.block) {
                rowBottom = row.cells[0].y + kDescent;
                rowTop = rowBottom - REPORT_ROW;
            }
        int at = 0, of = 0;
        for (const RoutePlace &other : layout.routes) {
            const PictureTerminal &o = picture.terminals[other.terminal - 1];
            if (o.device != t.device || o.block != t.block) continue;
            ++of;
            at += o.number < t.number;
        }
        runs.push_back({route.points[0].y, rowTop + (rowBottom - rowTop) * (at + 1) / (of + 1)});
    }
    std::vector<size_t> lanes = LaneOrder(runs);
    for (size_t lane = 0; lane < lanes.size(); ++lane) {
        RoutePlace &route = layout.routes[lanes[lane]];
        const Run &run = runs[lanes[lane]];
        const PictureTerminal &t = picture.terminals[route.terminal - 1];
        double x = laneX + (double)lane * kLane;
        route.points.push_back({x, run.start});
        route.points.push_back({x, run.end});
        route.points.push_back({layout.devices[t.device].box.x, run.end});
    }
    layout.sheets = Sheets(layout);
    return layout;
}
