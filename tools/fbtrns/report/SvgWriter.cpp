// SPDX-License-Identifier: MIT
#include "SvgWriter.h"

#include <stdio.h>

#include <string>

#include "Names.h"
#include "ReportText.h"

namespace {

// Writes a picture and its finished layout as one SVG element. WriteSvg drives the rest: markers
// first, then one group with the style, the title, the module, the devices, the routes, the two
// lists and the legend. That order is also the painting order, so routes lie over the device
// boxes. Positions come from the layout, which refers to the picture's entries by index or
// terminal number, so both must belong to the same call. The class names written on the groups are
// those that WriteStyle selects, and a change to one needs the other.
const char kFonts[] = "\"DejaVu Sans Mono\", \"Liberation Mono\", Consolas, Menlo, monospace";

// Coordinates to a tenth of a pixel.
std::string Num(double value) {
    char text[32];
    snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    // Drops a zero tenth: 12.0 is written as 12, while 12.34 stays 12.3.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// Counts each character as equally wide, which holds only as long as kFonts names monospaced
// fonts.
double Width(size_t chars) { return (double)chars * REPORT_CHAR_WIDTH; }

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
    // The baseline is that of the first cell, so a row needs at least one cell and the y of the
    // others is ignored.
    out << "<text y=\"" << Num(cells[0]->y) << "\"" << attributes << ">";
    for (const Placed *cell : cells)
        if (!cell->text.empty())
            out << "<tspan x=\"" << Num(cell->x) << "\">" << MarkupText(cell->text) << "</tspan>";
    out << "</text>\n";
}

// The drawing's rules, each for the drawing (.segment) and for its copies
// that print bands make with <use>, which take only the style within the
// copied group (.drawing-body).
const char *const kScopes[] = {".segment ", ".drawing-body "};

void Rule(const std::string &selectors, const std::string &declarations, std::ostream &out) {
    std::string list;
    for (const char *scope : kScopes) {
        size_t from = 0;
        while (from <= selectors.size()) {
            size_t comma = selectors.find(", ", from);
            std::string one = selectors.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            list += (list.empty() ? "" : ", ") + std::string(scope) + one;
            if (comma == std::string::npos) break;
            from = comma + 2;
        }
    }
    out << list << " { " << declarations << " }\n";
}

// Colours of at least 4.5:1 on the boxes' fills, for every text.
void WriteStyle(std::ostream &out) {
    // The rules go out without MarkupText, so in the standalone XML file a selector or declaration
    // must hold no < or &.
    out << "<style>\n";
    Rule("text", std::string("font-family: ") + kFonts + "; font-size: " + Num(REPORT_FONT_SIZE) + "px; fill: #222;",
         out);
    Rule(".box", "fill: #fff; stroke: #595959;", out);
    // Overrides the plain .box rule by its extra class, not by its place in the list.
    Rule(".module > .box", "fill: #f3f5f9;", out);
    Rule(".apart > .box, .leftout > .box", "fill: #fff6f6; stroke: #b00020;", out);
    Rule(".title, .head", "font-weight: bold;", out);
    // Transparent rather than none: a transparent fill still catches the pointer, so the whole row
    // reacts and not just its letters.
    Rule(".hit", "fill: transparent; stroke: none;", out);
    Rule(".caption", "fill: #595959;", out);
    Rule(".unused text", "fill: #6b6b6b;", out);
    Rule(".dropped text, .apart text, .leftout text, .mark, .marked", "fill: #b00020;", out);
    // Two classes outweigh the class and element of ".apart text" above, so the titles of these
    // lists stay grey while their lines are red.
    Rule(".apart .caption, .leftout .caption", "fill: #595959;", out);
    Rule(".cross", "stroke: #b00020; stroke-width: 2;", out);
    Rule(".fold", "fill: #0b57a4; text-decoration: underline;", out);
    // Without "fill: none" a bent polyline would be filled as a black area.
    Rule(".route polyline, .key line", "fill: none; stroke-width: 1.6;", out);
    // Weighs the same as ".route polyline" above and wins only because it comes later; moved
    // before it, a hot route would stay 1.6 wide. No element is written with hot, off or dim, so
    // the drawing starts plain until something adds these classes.
    Rule(".hot polyline", "stroke-width: 3.5;", out);
    Rule(".hot text, text.hot", "font-weight: bold;", out);
    Rule(".hot > .hit", "fill: #fff2b3;", out);
    Rule(".off", "display: none;", out);
    // Takes away the browser's own focus ring; the next two rules put a black stroke on a hit area
    // or box, and a thicker line on a route, in its place.
    Rule(":focus", "outline: none;", out);
    Rule(":focus > .hit, :focus > .box", "stroke: #000; stroke-width: 2;", out);
    Rule(".route:focus polyline", "stroke-width: 4;", out);
    // Written without Rule because dim belongs on the svg element itself, together with segment. A
    // scope put in front would look for it on a descendant.
    out << ".segment.dim .route:not(.hot) { opacity: 0.25; }\n";
    for (int m = 1; m <= kAccessMethodCount; ++m) {
        const AccessMethodStyle *style = AccessMethodStyleOf(m);
        std::string method = ".m" + std::to_string(m);
        // The same rule serves the routes' polylines and the legend's lines, so a key looks like
        // the routes it explains. The marker's id must match the one that WriteMarkers gives.
        Rule(method + " polyline, " + method + " line", std::string("stroke: ") + style->colour +
                                                          "; stroke-dasharray: " + style->dashes +
                                                          "; marker-end: url(#end-" + std::to_string(m) + ");",
             out);
        Rule(method + " text", std::string("fill: ") + style->colour + ";", out);
    }
    out << "</style>\n";
}

// The end marker of each access method, in its colour.
void WriteMarkers(std::ostream &out) {
    out << "<defs>\n";
    for (int m = 1; m <= kAccessMethodCount; ++m) {
        const AccessMethodStyle *style = AccessMethodStyleOf(m);
        // The colour is repeated in each marker because a marker's content does not inherit the
        // stroke of the line that uses it.
        const std::string colour = style->colour;
        const std::string fill = " fill=\"" + colour + "\"", line = " fill=\"#fff\" stroke=\"" + colour + "\"";
        // The point (9,5) of the 10 by 10 box lies on the line's last point, and orient turns the
        // shape along the last stretch. With userSpaceOnUse the marker keeps its size of 9 when a
        // hot or focused route gets thicker.
        out << "<marker id=\"end-" << m << "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"9\" "
            << "markerHeight=\"9\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">";
        switch (style->marker) {
        case MARKER_DOT: out << "<circle cx=\"5\" cy=\"5\" r=\"4\"" << fill << "/>"; break;
        case MARKER_SQUARE: out << "<rect x=\"1\" y=\"1\" width=\"8\" height=\"8\"" << fill << "/>"; break;
        case MARKER_ARROW: out << "<path d=\"M0,0 L10,5 L0,10 z\"" << fill << "/>"; break;
        case MARKER_DIAMOND: out << "<path d=\"M5,0 L10,5 L5,10 L0,5 z\"" << fill << "/>"; break;
        case MARKER_BAR: out << "<rect x=\"6\" y=\"0\" width=\"3\" height=\"10\"" << fill << "/>"; break;
        case MARKER_RING: out << "<circle cx=\"5\" cy=\"5\" r=\"3.5\"" << line << " stroke-width=\"2\"/>"; break;
        case MARKER_FRAME:
            out << "<rect x=\"1.5\" y=\"1.5\" width=\"7\" height=\"7\"" << line << " stroke-width=\"2\"/>";
            break;
        }
        out << "</marker>\n";
    }
    out << "</defs>\n";
}

// Gives "m3" for method 3, the class under which WriteStyle sets colour, dashes and marker.
std::string MethodClass(int method) { return "m" + std::to_string(method); }

// Where the drawing links to a report: in the page, to its item in the list.
void LinkedText(const SegmentPicture &picture, const Placed &text, int report, bool inPage,
                const std::string &attributes, std::ostream &out) {
    // A report of -1 means there is nothing to link to, and a standalone drawing has no list of
    // reports, so both get plain text. The link is built from the report's sequence, not its
    // index: the report at index 0 is sequence 1.
    if (report < 0 || !inPage) {
        Text(text, attributes, out);
        return;
    }
    out << "<a href=\"#report-" << picture.reports[report].sequence << "\">";
    Text(text, attributes, out);
    out << "</a>\n";
}

std::string TerminalName(const PictureTerminal &t) {
    return "terminal " + std::to_string(t.number) + (t.state == TERMINAL_UNUSED ? "" : " " + WiredName(t) + " " +
                                                                                      DirectionText(t.direction));
}

void WriteModule(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<g class=\"module\">\n";
    Rect(layout.module, out);
    Text(layout.moduleTitle, " class=\"caption\"", out);
    for (const PictureTerminal &t : picture.terminals) {
        const TerminalPlace &place = layout.terminals[t.number - 1];
        // Dropped and unplaced terminals share one class, as neither has a route; the fault text
        // tells them apart.
        const char *state = t.state == TERMINAL_UNUSED   ? "unused"
                            : t.state == TERMINAL_ROUTED ? "wired"
                                                         : "dropped";
        out << "<g class=\"terminal " << state << "\" id=\"terminal-" << t.number << "\" data-terminal=\""
            << t.number << "\"";
        // Only wired terminals take the keyboard focus, so tabbing passes over the unused ones.
        if (t.state != TERMINAL_UNUSED)
            out << " tabindex=\"0\" role=\"img\" aria-label=\""
                << MarkupText(TerminalName(t) + (place.fault.text.empty() ? "" : ": " + place.fault.text)) << "\"";
        out << ">";
        Rect(place.row, out, "hit");
        Row({&place.number, &place.name, &place.direction}, "", out);
        if (!place.fault.text.empty()) {
            // A cross in front of the fault's text, so that it is not told by colour alone.
            double x = place.fault.x - Width(2) + 2, y = place.fault.y - REPORT_TEXT_RISE, r = 3.5;
            // Two strokes of 7 by 7 pixels cross at the height of the text's middle. The left edge
            // is two characters before the fault's text, plus 2 pixels, so the layout has to keep
            // that room free.
            out << "<path class=\"cross\" d=\"M" << Num(x) << "," << Num(y - r) << " l" << Num(2 * r) << ","
                << Num(2 * r) << " M" << Num(x) << "," << Num(y + r) << " l" << Num(2 * r) << "," << Num(-2 * r)
                << "\"/>";
            Text(place.fault, " class=\"fault\"", out);
        }
        out << "</g>\n";
    }
    out << "</g>\n";
}

std::string VcrList(const PictureTerminal &t) {
    std::string list;
    for (const QZEEdtIOMFbusAccess *a : {&t.read, &t.write}) {
        if (a->vcrNumber == 0) continue;
        std::string number = std::to_string(a->vcrNumber);
        // The spaces around both sides make whole numbers match: 1 is not found in "12", so 12 and
        // 1 give "12 1", while read and write on VCR 4 give just "4".
        if ((" " + list + " ").find(" " + number + " ") != std::string::npos) continue;
        list += (list.empty() ? "" : " ") + number;
    }
    return list;
}

void WriteRoutes(const SegmentPicture &picture, const PictureLayout &layout, std::ostream &out) {
    out << "<g class=\"routes\">\n";
    for (const RoutePlace &route : layout.routes) {
        // Each route must belong to a terminal in state TERMINAL_ROUTED. In the other states
        // device and block are -1 and the lookups below would read outside their vectors.
        const PictureTerminal &t = picture.terminals[route.terminal - 1];
        const PictureDevice &device = picture.devices[t.device];
        const PictureBlock &block = device.blocks[t.block];
        const char *meaning = AccessMethodMeaning(t.accessMethod);
        // Used twice: as the label for screen readers and as the title element, which browsers
        // show as a tooltip.
        std::string title = "route of " + TerminalName(t) + " to " + device.pdTag + " block " + block.tag +
                            ": access method " + std::to_string(t.accessMethod) + " " +
                            (meaning != nullptr ? meaning : "") + ", " + RouteLabel(t);
        out << "<g class=\"route " << MethodClass(t.accessMethod) << "\" id=\"route-" << t.number
            << "\" data-terminal=\"" << t.number << "\" data-access-method=\"" << t.accessMethod
            << "\" data-device=\"" << MarkupText(device.pdTag) << "\" data-block=\"" << MarkupText(block.tag)
            << "\" data-vcrs=\"" << VcrList(t) << "\" tabindex=\"0\" role=\"img\" aria-label=\"" << MarkupText(title)
            << "\">\n<title>" << MarkupText(title) << "</title>\n<polyline points=\"";
        // The style's marker-end sits on the last point, so the points must run from the terminal
        // to the device.
        for (size_t i = 0; i < route.points.size(); ++i)
            out << (i ? " " : "") << Num(route.points[i].x) << "," << Num(route.points[i].y);
        out << "\"/>\n";
        Text(route.label, " class=\"label\"", out);
        out << "</g>\n";
    }
    out << "</g>\n";
}

// The pointers refer to the elements of the given vector, which must outlive the result and not
// grow meanwhile.
std::vector<const Placed *> Cells(const std::vector<Placed> &cells) {
    std::vector<const Placed *> pointers;
    for (const Placed &cell : cells) pointers.push_back(&cell);
    return pointers;
}

// Writes the caption, the rows and, where there is one, the fold line. The kind serves as class,
// as data attribute name and as the first word of each label, so it must be a plain word. The keys
// stand in the order of the device's own list, and a row finds its key by its item rather than by
// its position in the table.
void WriteTable(const TablePlace &table, const char *kind, const std::vector<std::string> &keys,
                const std::string &foldLink, std::ostream &out) {
    Row(Cells(table.caption), " class=\"caption\"", out);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow &row = table.rows[r];
        out << "<g class=\"" << kind << (row.marked ? " marked" : "") << "\" data-" << kind << "=\""
            << MarkupText(keys[row.item]) << "\" tabindex=\"0\" role=\"img\" aria-label=\"" << kind;
        for (const Placed &cell : row.cells) out << " " << MarkupText(cell.text);
        out << "\">";
        Box hit{row.cells[0].x - 2, row.cells[0].y - REPORT_FONT_SIZE, 0, REPORT_ROW};
        // Ends the area 2 pixels past the last cell's text, as it starts 2 before the first: cells
        // at 10 and 50 give x 8 and a width of 44 plus the last text. ShownLength is needed
        // because an escaped byte takes four characters on the page.
        hit.w = row.cells.back().x + (double)ShownLength(row.cells.back().text) * REPORT_CHAR_WIDTH - hit.x + 2;
        // Drawn before the row, or its highlight fill would cover the text.
        Rect(hit, out, "hit");
        Row(Cells(row.cells), row.marked ? " class=\"marked\"" : "", out);
        out << "</g>\n";
    }
    if (table.fold.text.empty()) return;
    if (foldLink.empty()) {
        Text(table.fold, " class=\"fold\"", out);
        return;
    }
    out << "<a href=\"#" << foldLink << "\">";
    Text(table.fold, " class=\"fold\"", out);
    out << "</a>\n";
}

void WriteDevices(const SegmentPicture &picture, const PictureLayout &layout, bool inPage, std::ostream &out) {
    // The order settles only the sequence in the file, and with it that of the keyboard focus. The
    // ids keep the index in the picture, so links hold however the devices are arranged.
    for (size_t d : layout.deviceOrder) {
        const PictureDevice &device = picture.devices[d];
        const DevicePlace &place = layout.devices[d];
        out << "<g class=\"device\" id=\"" << DeviceElementId((int)d) << "\" data-device=\""
            << MarkupText(device.pdTag) << "\">\n";
        Rect(place.box, out);
        out << "<g class=\"head\" tabindex=\"0\" role=\"img\" aria-label=\"device " << MarkupText(place.header.text)
            << "\">";
        Text(place.header, " class=\"head\"", out);
        out << "</g>\n";
        for (const ReportMark &mark : place.marks) LinkedText(picture, mark.text, mark.report, inPage, " class=\"mark\"", out);
        std::vector<std::string> blocks, vcrs;
        for (const PictureBlock &b : device.blocks) blocks.push_back(b.tag);
        for (const PictureVcr &v : device.vcrs) vcrs.push_back(std::to_string(v.number));
        // Both tables fold to the same place in the page; an empty link makes WriteTable leave the
        // fold line as plain text.
        std::string all = inPage ? DeviceTablesId((int)d) : std::string();
        WriteTable(place.blocks, "block", blocks, all, out);
        WriteTable(place.vcrs, "vcr", vcrs, all, out);
        out << "</g>\n";
    }
}

void WriteList(const SegmentPicture &picture, const ListBox &list, const char *kind, bool inPage, std::ostream &out) {
    // No lines, no box: an empty list leaves neither frame nor title behind.
    if (list.lines.empty()) return;
    out << "<g class=\"" << kind << "\">\n";
    Rect(list.box, out);
    Text(list.title, " class=\"caption\"", out);
    for (const ListLine &line : list.lines) {
        // Lines that concern no terminal have 0 here and get no attribute, since terminals count
        // from 1.
        std::string attributes = line.terminal != 0 ? " data-apart=\"" + std::to_string(line.terminal) + "\"" : "";
        LinkedText(picture, line.text, line.report, inPage, attributes, out);
    }
    out << "</g>\n";
}

void WriteLegend(const PictureLayout &layout, std::ostream &out) {
    if (!layout.legendDrawn) return;
    out << "<g class=\"legend\">\n";
    Rect(layout.legend, out);
    Text(layout.legendTitle, " class=\"caption\"", out);
    for (const LegendLine &line : layout.legendLines) {
        // The key carries the same method class as the routes, and through it their colour, dashes
        // and end marker.
        out << "<g class=\"key " << MethodClass(line.method) << "\" data-access-method=\"" << line.method
            << "\"><line x1=\"" << Num(line.from.x) << "\" y1=\"" << Num(line.from.y) << "\" x2=\"" << Num(line.to.x)
            << "\" y2=\"" << Num(line.to.y) << "\"/>";
        Text(line.text, "", out);
        out << "</g>\n";
    }
    out << "</g>\n";
}

}  // namespace

std::string DeviceElementId(int device) { return "device-" + std::to_string(device); }

// The suffix keeps this id apart from that of the device's group, as both stand in the same page:
// device 0 has device-0 and device-0-all.
std::string DeviceTablesId(int device) { return "device-" + std::to_string(device) + "-all"; }

void WriteSvg(const SegmentPicture &picture, const PictureLayout &layout, bool inPage,
              std::ostream &out) {
    // An XML declaration may stand only at the very start of a document, so it is left out when
    // the drawing is embedded in the page.
    if (!inPage) out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"segment\" viewBox=\"0 0 "
        << Num(layout.width) << " " << Num(layout.height) << "\" width=\"" << Num(layout.width)
        << "\" height=\"" << Num(layout.height) << "\" role=\"group\" aria-label=\""
        << MarkupText("drawing of the segment of " + picture.folder) << "\">\n<title>"
        << MarkupText("segment of " + picture.folder) << "</title>\n";
    WriteMarkers(out);
    out << "<g id=\"drawing\" class=\"drawing-body\">\n";
    // The style must stay inside this group, because copies made of the group take only the style
    // that lies within it.
    WriteStyle(out);
    Text(layout.title, " class=\"title\"", out);
    WriteModule(picture, layout, out);
    WriteDevices(picture, layout, inPage, out);
    WriteRoutes(picture, layout, out);
    WriteList(picture, layout.apart, "apart", inPage, out);
    WriteList(picture, layout.leftOut, "leftout", inPage, out);
    WriteLegend(layout, out);
    out << "</g>\n</svg>\n";
}
