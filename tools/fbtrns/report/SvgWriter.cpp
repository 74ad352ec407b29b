// SPDX-License-Identifier: MIT
#include "SvgWriter.h"

#include <stdio.h>

#include <string>

#include "Names.h"
#include "ReportText.h"

namespace {

const char kFonts[] = "\"DejaVu Sans Mono\", \"Liberation Mono\", Consolas, Menlo, monospace";
const int kAccessMethods = 7;

// Coordinates to a tenth of a pixel.
std::string Num(double value) {
    char text[32];
    snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string At(double x, double y) { return "x=\"" + Num(x) + "\" y=\"" + Num(y) + "\""; }

void Text(const Placed &p, const std::string &attributes, std::ostream &out) {
    out << "<text " << At(p.x, p.y) << attributes << ">" << MarkupText(p.text) << "</text>\n";
}

void Rect(const Box &b, std::ostream &out, const char *kind = "box") {
    out << "<rect class=\"" << kind << "\" " << At(b.x, b.y) << " width=\"" << Num(b.w) << "\" height=\""
        << Num(b.h) << "\"/>\n";
}

// Texts on one baseline, each at its own x: one element for the row.
void Row(const std::vector<const Placed *> &cells, const std::string &attributes, std::ostream &out) {
    out << "<text y=\"" << Num(cells[0]->y) << "\"" << attributes << ">";
    for (const Placed *cell : cells)
        if (!cell->text.empty())
            out << "<tspan x=\"" << Num(cell->x) << "\">" << MarkupText(cell->text) << "</tspan>";
    out << "</text>\n";
}

void WriteStyle(std::ostream &out) {
    out << "<style>\n"
        << ".segment text { font-family: " << kFonts << "; font-size: " << Num(REPORT_FONT_SIZE)
        << "px; fill: #222; }\n"
        << ".segment .box { fill: #fff; stroke: #666; }\n"
        << ".segment .module > .box { fill: #f3f5f9; }\n"
        << ".segment .apart > .box { fill: #fff6f6; stroke: #b00020; }\n"
        << ".segment .title { font-weight: bold; }\n"
        << ".segment .hit { fill: transparent; stroke: none; }\n"
        << ".segment .caption { fill: #777; }\n"
        << ".segment .unused text { fill: #aaa; }\n"
        << ".segment .dropped text, .segment .apart text { fill: #b00020; }\n"
        << ".segment .apart .caption { fill: #777; }\n"
        << ".segment .route polyline, .segment .key line { fill: none; stroke-width: 1.6; }\n"
        << ".segment .out polyline, .segment .out line { stroke-dasharray: 6 3; }\n"
        << ".segment .hot polyline { stroke-width: 3.5; }\n"
        << ".segment .hot text, .segment text.hot { font-weight: bold; }\n"
        << ".segment.dim .route:not(.hot) { opacity: 0.15; }\n"
        << ".segment .off { display: none; }\n";
    for (int m = 1; m <= kAccessMethods; ++m) {
        const char *colour = AccessMethodStyleOf(m)->colour;
        out << ".segment .m" << m << " polyline, .segment .m" << m << " line { stroke: " << colour
            << "; }\n.segment .m" << m << " text { fill: " << colour << "; }\n";
    }
    out << "</style>\n";
}

std::string MethodClass(int method) {
    const AccessMethodStyle *style = AccessMethodStyleOf(method);
    return "m" + std::to_string(method) + (style != nullptr && style->output ? " out" : "");
}

void WriteModule(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<g class=\"module\">\n";
    Rect(layout.module, out);
    Text(layout.moduleTitle, " class=\"caption\"", out);
    for (const PictureTerminal &t : picture.terminals) {
        const TerminalPlace &place = layout.terminals[t.number - 1];
        const char *state = t.state == TERMINAL_UNUSED   ? "unused"
                            : t.state == TERMINAL_ROUTED ? "wired"
                                                         : "dropped";
        out << "<g class=\"terminal " << state << "\" id=\"terminal-" << t.number
            << "\" data-terminal=\"" << t.number << "\">";
        Rect(place.row, out, "hit");
        Row({&place.number, &place.name, &place.direction}, "", out);
        out << "</g>\n";
    }
    out << "</g>\n";
}

std::string VcrList(const PictureTerminal &t) {
    std::string list;
    for (const QZEEdtIOMFbusAccess *a : {&t.read, &t.write}) {
        if (a->vcrNumber == 0) continue;
        std::string number = std::to_string(a->vcrNumber);
        if ((" " + list + " ").find(" " + number + " ") != std::string::npos) continue;
        list += (list.empty() ? "" : " ") + number;
    }
    return list;
}

void WriteRoutes(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<g class=\"routes\">\n";
    for (const RoutePlace &route : layout.routes) {
        const PictureTerminal &t = picture.terminals[route.terminal - 1];
        const PictureDevice &device = picture.devices[t.device];
        const PictureBlock &block = device.blocks[t.block];
        const char *meaning = AccessMethodMeaning(t.accessMethod);
        out << "<g class=\"route " << MethodClass(t.accessMethod) << "\" id=\"route-" << t.number
            << "\" data-terminal=\"" << t.number << "\" data-access-method=\"" << t.accessMethod
            << "\" data-device=\"" << MarkupText(device.pdTag) << "\" data-block=\""
            << MarkupText(block.tag) << "\" data-vcrs=\"" << VcrList(t) << "\">\n";
        out << "<title>" << MarkupText("terminal " + std::to_string(t.number) + " " + WiredName(t) +
                                       " to " + device.pdTag + " " + block.tag + ": " +
                                       std::to_string(t.accessMethod) + " " +
                                       (meaning != nullptr ? meaning : "") + ", " + route.label.text)
            << "</title>\n<polyline points=\"";
        for (size_t i = 0; i < route.points.size(); ++i)
            out << (i ? " " : "") << Num(route.points[i].x) << "," << Num(route.points[i].y);
        out << "\"/>\n";
        Text(route.label, " class=\"label\"", out);
        out << "</g>\n";
    }
    out << "</g>\n";
}

void WriteDevices(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    for (size_t d = 0; d < picture.devices.size(); ++d) {
        const PictureDevice &device = picture.devices[d];
        const DevicePlace &place = layout.devices[d];
        out << "<g class=\"device\" id=\"" << DeviceElementId((int)d) << "\" data-device=\""
            << MarkupText(device.pdTag) << "\">\n";
        Rect(place.box, out);
        Text(place.header, " class=\"head\"", out);
        Row({&place.blockCaption[0], &place.blockCaption[1], &place.blockCaption[2],
             &place.blockCaption[3]},
            " class=\"caption\"", out);
        Row({&place.vcrCaption[0], &place.vcrCaption[1]}, " class=\"caption\"", out);
        for (size_t b = 0; b < device.blocks.size(); ++b) {
            Row({&place.blockColumns[0][b], &place.blockColumns[1][b], &place.blockColumns[2][b],
                 &place.blockColumns[3][b]},
                " class=\"block\" data-block=\"" + MarkupText(device.blocks[b].tag) + "\"", out);
        }
        for (size_t v = 0; v < device.vcrs.size(); ++v)
            Row({&place.vcrColumns[0][v], &place.vcrColumns[1][v]},
                " class=\"vcr\" data-vcr=\"" + std::to_string(device.vcrs[v].number) + "\"", out);
        out << "</g>\n";
    }
}

void WriteApart(const SegmentPicture &picture, const PictureLayout &layout, bool inPage, std::ostream &out) {
    if (layout.apartLines.empty()) return;
    out << "<g class=\"apart\">\n";
    Rect(layout.apart, out);
    Text(layout.apartTitle, " class=\"caption\"", out);
    for (const ApartLine &line : layout.apartLines) {
        std::string attributes = " data-apart=\"" + std::to_string(line.terminal) + "\"";
        if (line.report < 0 || !inPage) {
            Text(line.text, attributes, out);
            continue;
        }
        out << "<a href=\"#report-" << picture.reports[line.report].sequence << "\">";
        Text(line.text, attributes, out);
        out << "</a>\n";
    }
    out << "</g>\n";
}

void WriteLegend(const PictureLayout &layout, std::ostream &out) {
    out << "<g class=\"legend\">\n";
    Rect(layout.legend, out);
    Text(layout.legendTitle, " class=\"caption\"", out);
    for (const LegendLine &line : layout.legendLines) {
        out << "<g class=\"key " << MethodClass(line.method) << "\" data-access-method=\""
            << line.method << "\"><line x1=\"" << Num(line.from.x) << "\" y1=\"" << Num(line.from.y)
            << "\" x2=\"" << Num(line.to.x) << "\" y2=\"" << Num(line.to.y) << "\"/>";
        Text(line.text, "", out);
        out << "</g>\n";
    }
    out << "</g>\n";
}

}  // namespace

std::string DeviceElementId(int device) { return "device-" + std::to_string(device); }

void WriteSvg(const SegmentPicture &picture, const PictureLayout &layout, bool inPage,
              std::ostream &out) {
    if (!inPage) out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"segment\" viewBox=\"0 0 "
        << Num(layout.width) << " " << Num(layout.height) << "\" width=\"" << Num(layout.width)
        << "\" height=\"" << Num(layout.height) << "\">\n<title>"
        << MarkupText("segment of " + picture.folder) << "</title>\n";
    WriteStyle(out);
    Text(layout.title, " class=\"title\"", out);
    WriteModule(picture, layout, out);
    WriteDevices(picture, layout, out);
    WriteRoutes(picture, layout, out);
    WriteApart(picture, layout, inPage, out);
    WriteLegend(layout, out);
    out << "</svg>\n";
}
