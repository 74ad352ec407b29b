// SPDX-License-Identifier: MIT
#include "DotWriter.h"

#include <string>

#include "Names.h"
#include "ReportLayout.h"
#include "ReportText.h"

namespace {

// Writes a segment picture as one Graphviz digraph, in which each node is a table and the edges
// join ports of those tables. WriteDot sends the defaults first, then the module and the devices,
// the routes, the terminals drawn apart and a legend. The writers share no state but agree on
// names: t with a terminal's number, device with its index, b with a block's index. A change to a
// port name in a table therefore has to be made in the edges too. Text from the picture is escaped
// as markup inside tables and quoted by DotString in attributes.
const char kFont[] = "DejaVu Sans Mono";
const char kApartColour[] = "#b00020";
const char kUnusedColour[] = "#6b6b6b";
// With 20 devices the ranks hold 8, 8 and 4, and the invisible edges start at devices 0 to 11.
const size_t kDevicesPerRank = 8;

// A cell of an HTML-like label; its text escaped as markup.
std::string Cell(const std::string &text, const std::string &attributes = "") {
    return "<td align=\"left\"" + attributes + ">" + MarkupText(text) + "</td>";
}

// The text is escaped here, so callers must pass it plain and must not send the result through
// Cell, which would escape the font element as well.
std::string Coloured(const std::string &text, const char *colour) {
    return "<font color=\"" + std::string(colour) + "\">" + MarkupText(text) + "</font>";
}

// One row per terminal, unused ones included. A used terminal has its port on the direction cell,
// the last column, where edges leave to the east; an unused one has it on the number.
void WriteModule(const SegmentPicture &picture, std::ostream &out) {
    out << "  module [label=<<table border=\"1\" cellborder=\"0\" cellspacing=\"0\">"
        << "<tr><td colspan=\"3\"><b>I/O module</b></td></tr>";
    for (const PictureTerminal &t : picture.terminals) {
        std::string port = " port=\"t" + std::to_string(t.number) + "\"";
        if (t.state == TERMINAL_UNUSED) {
            out << "<tr><td align=\"left\"" << port << ">"
                << Coloured(std::to_string(t.number), kUnusedColour) << "</td><td></td><td></td></tr>";
            continue;
        }
        out << "<tr>" << Cell(std::to_string(t.number)) << Cell(WiredName(t))
            << Cell(DirectionText(t.direction), port) << "</tr>";
    }
    out << "</table>>];\n";
}

// A device with the blocks that terminals reach, and how many others it has:
// the page lists them all.
void WriteDevice(const SegmentPicture &picture, size_t index, std::ostream &out) {
    const PictureDevice &device = picture.devices[index];
    out << "  device" << index << " [label=<<table border=\"1\" cellborder=\"0\" cellspacing=\"0\">"
        << "<tr><td colspan=\"5\" align=\"left\"><b>" << MarkupText(device.pdTag) << "</b>  node " << device.node
        << "  device " << device.number << "</td></tr>"
        << "<tr><td>blk</td><td>tag</td><td>type</td><td>index</td><td>terminals (method)</td></tr>";
    size_t shown = 0;
    for (size_t i = 0; i < device.blocks.size(); ++i) {
        // The text doubles as the test for a reached block: an empty one means that no terminal
        // gets there, and the row is left out.
        std::string terminals = ReachingTerminals(picture, index, i);
        if (terminals.empty()) continue;
        ++shown;
        const PictureBlock &b = device.blocks[i];
        // The port carries the block's index in the device, not the block number shown in the
        // cell, because routes refer to blocks by index.
        out << "<tr>" << Cell(std::to_string(b.number), " port=\"b" + std::to_string(i) + "\"") << Cell(b.tag)
            << Cell(b.type) << Cell(std::to_string(b.index)) << Cell(terminals) << "</tr>";
    }
    // Of 10 blocks with 3 shown this gives "+ 7 more blocks", with 9 shown "+ 1 more block", and
    // with none shown "+ 10 blocks". No line appears when all are shown.
    if (shown < device.blocks.size())
        out << "<tr><td colspan=\"5\" align=\"left\">"
            << MarkupText("+ " + std::to_string(device.blocks.size() - shown) + (shown ? " more" : "") +
                          (device.blocks.size() - shown == 1 ? " block" : " blocks"))
            << "</td></tr>";
    out << "<tr><td colspan=\"5\" align=\"left\">" << MarkupText(std::to_string(device.vcrs.size()) + " VCRs")
        << "</td></tr></table>>];\n";
}

// Draws an edge for each routed terminal, from the east side of its module port to the west side
// of its block's port. The other states have no block to point at and are passed over here.
void WriteRoutes(const SegmentPicture &picture, std::ostream &out) {
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_ROUTED) continue;
        const AccessMethodStyle *style = AccessMethodStyleOf(t.accessMethod);
        const char *meaning = AccessMethodMeaning(t.accessMethod);
        // An access method without a style is still drawn, as a solid black line with a normal
        // arrowhead, and its number stays in the label.
        const char *colour = style != nullptr ? style->colour : "#000000";
        out << "  module:t" << t.number << ":e -> device" << t.device << ":b" << t.block << ":w [color=\"" << colour
            << "\", fontcolor=\"" << colour << "\", style=" << (style != nullptr ? style->dotStyle : "solid")
            << ", arrowhead=" << (style != nullptr ? style->dotArrow : "normal") << ", decorate=true, label="
            << DotString("(" + std::to_string(t.accessMethod) + ") " + RouteLabel(t)) << ", tooltip="
            << DotString(std::to_string(t.accessMethod) + " " + (meaning != nullptr ? meaning : "")) << "];\n";
    }
}

// Collects dropped and unplaced terminals in one table, each followed by the reports drawn for it
// and, where there are more, a line that says so. Rows are gathered before anything is written, so
// a picture without such terminals gets no empty node.
void WriteApart(const SegmentPicture &picture, std::ostream &out) {
    std::string rows;
    std::vector<unsigned int> apart;
    for (const PictureTerminal &t : picture.terminals) {
        if (t.state != TERMINAL_DROPPED && t.state != TERMINAL_UNPLACED) continue;
        apart.push_back(t.number);
        rows += "<tr>" + Cell(std::to_string(t.number) + "  " + WiredName(t) + "  " +
                              DirectionText(t.direction),
                          " port=\"t" + std::to_string(t.number) + "\"") + "</tr>";
        for (size_t r : DrawnReportsOf(picture, t.number))
            rows += "<tr>" + Cell("    " + ReportLine(picture.reports[r])) + "</tr>";
        std::string more = MoreReportsOf(picture, t.number);
        if (!more.empty()) rows += "<tr>" + Cell("    " + more) + "</tr>";
    }
    if (apart.empty()) return;
    out << "  apart [label=<<table border=\"1\" cellborder=\"0\" cellspacing=\"0\" color=\""
        << kApartColour << "\"><tr><td align=\"left\"><b>terminals drawn apart</b></td></tr>" << rows
        << "</table>>];\n";
    // These edges tie each terminal drawn apart back to its row in the module, through the same
    // port name in both tables.
    for (unsigned int n : apart)
        out << "  module:t" << n << ":e -> apart:t" << n << ":w [color=\"" << kApartColour
            << "\", style=dotted];\n";
}

void WriteLegend(std::ostream &out) {
    out << "  legend [label=<<table border=\"1\" cellborder=\"0\" cellspacing=\"0\">"
        << "<tr><td align=\"left\"><b>access method</b></td></tr>";
    for (int m = 1; m <= kAccessMethodCount; ++m) {
        // The style and the meaning are used without a null check, so both lookups must know every
        // number from 1 to kAccessMethodCount.
        const AccessMethodStyle *style = AccessMethodStyleOf(m);
        out << "<tr><td align=\"left\">"
            << Coloured("(" + std::to_string(m) + ") " + AccessMethodMeaning(m) + ", " + style->dotStyle + ", " +
                            style->markerName,
                        style->colour)
            << "</td></tr>";
    }
    out << "</table>>];\n";
}

}  // namespace

// The graph, node and edge defaults come first because Graphviz applies a default only to what is
// declared after it.
void WriteDot(const SegmentPicture &picture, std::ostream &out) {
    out << "digraph segment {\n"
        << "  graph [rankdir=LR, ranksep=1.5, fontname=" << DotString(kFont)
        << ", labelloc=t, label="
        << DotString(PictureTitle(picture)) << "];\n"
        << "  node [shape=plain, fontname=" << DotString(kFont) << ", fontsize=10];\n"
        << "  edge [fontname=" << DotString(kFont) << ", fontsize=9];\n";
    WriteModule(picture, out);
    for (size_t d = 0; d < picture.devices.size(); ++d) WriteDevice(picture, d, out);
    // The devices in ranks of kDevicesPerRank from left to right, after the
    // module's, held in their order by edges that are not drawn.
    for (size_t d = 0; d + kDevicesPerRank < picture.devices.size(); ++d)
        out << "  device" << d << " -> device" << d + kDevicesPerRank << " [style=invis];\n";
    WriteRoutes(picture, out);
    WriteApart(picture, out);
    WriteLegend(out);
    out << "}\n";
}
