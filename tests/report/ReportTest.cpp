// SPDX-License-Identifier: MIT
// fbtrns report in process: the texts' escaping, the routes of the examples'
// and a full segment's records, the full segment's layout, and host texts
// that markup would misread.
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Cli.h"
#include "ExampleRoutes.h"
#include "FullSegment.h"
#include "HostFileFixture.h"
#include "MarkupTexts.h"
#include "ReportCall.h"
#include "ReportLayout.h"
#include "ReportText.h"
#include "ToolRun.h"
#include "Wiring.h"

namespace {

typedef std::tuple<unsigned int, int, std::string, std::string> Route;

std::vector<Route> RoutesOf(const SegmentPicture &picture) {
    std::vector<Route> routes;
    for (const PictureTerminal &t : picture.terminals)
        if (t.state == TERMINAL_ROUTED)
            routes.emplace_back(t.number, t.accessMethod, picture.devices[t.device].pdTag,
                                picture.devices[t.device].blocks[t.block].tag);
    return routes;
}

std::vector<Route> Expected(const std::vector<ExpectedRoute> &expected) {
    std::vector<Route> routes;
    for (const ExpectedRoute &r : expected) routes.emplace_back(r.terminal, r.accessMethod, r.device, r.block);
    return routes;
}

std::vector<unsigned int> ApartOf(const SegmentPicture &picture) {
    std::vector<unsigned int> apart;
    for (const PictureTerminal &t : picture.terminals)
        if (t.state == TERMINAL_DROPPED || t.state == TERMINAL_UNPLACED) apart.push_back(t.number);
    return apart;
}

// A terminal wired as input, as a --terminal argument would wire it.
WiringRow InputRow(int terminal, const std::string &tag, const std::string &parameter) {
    WiringRow row;
    row.terminal = terminal;
    row.blockTag = tag;
    row.parameter = parameter;
    row.direction = QZE_FB_DIRECTION_INPUT;
    row.origin = "--terminal";
    return row;
}

std::string Written(const SegmentPicture &picture, ReportFormat format) {
    std::ostringstream out;
    WritePicture(picture, format, out);
    return out.str();
}

TEST(ReportText, EscapesWhatMarkupAndDotWouldMisread) {
    struct Case {
        std::string bytes, markup, dot;
        size_t shown;
    };
    const Case cases[] = {
        {"FIC-101", "FIC-101", "\"FIC-101\"", 7},
        {"<b>&", "&lt;b&gt;&amp;", "\"<b>&\"", 4},
        {"\"'", "&quot;&#39;", "\"\\\"'\"", 2},
        {"a\\b", "a\\x5Cb", "\"a\\\\x5Cb\"", 6},
        {"\xC3\xA9", "\xC3\xA9", "\"\xC3\xA9\"", 1},   // UTF-8 as it is
        {"\xE9\x80\xFF", "\\xE9\\x80\\xFF", "\"\\\\xE9\\\\x80\\\\xFF\"", 12},
        {"\xC2\x9B", "\\xC2\\x9B", "\"\\\\xC2\\\\x9B\"", 8},   // U+009B, a C1 control
        {std::string("\x01\x7F", 2), "\\x01\\x7F", "\"\\\\x01\\\\x7F\"", 8},
        {std::string("a\0b", 3), "a\\x00b", "\"a\\\\x00b\"", 6},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.markup, MarkupText(c.bytes)) << c.bytes;
        EXPECT_EQ(c.dot, DotString(c.bytes)) << c.bytes;
        EXPECT_EQ(c.shown, ShownLength(c.bytes)) << c.bytes;
    }
}

TEST(ReportPicture, ExamplesRouteEachDevelopedTerminalToItsBlock) {
    for (const ExampleRoutes &example : BundledExamples()) {
        std::string folder = SourceDir() + "/examples/" + example.name;
        std::vector<WiringRow> rows;
        std::string error;
        ASSERT_TRUE(ReadWiringFile(folder + "/wiring.csv", &rows, &error)) << error;
        SegmentPicture picture = PictureOfCall(folder, rows);
        EXPECT_EQ(0u, picture.result) << example.name;
        EXPECT_EQ(Expected(example.routes), RoutesOf(picture)) << example.name;
        EXPECT_EQ(example.apart, ApartOf(picture)) << example.name;
        EXPECT_EQ(example.reports, picture.reports.size()) << example.name;
    }
}

// Each report with its place and what it concerns, from the observer.
TEST(ReportPicture, ReportsCarryTheirPlacesTerminalsAndDevices) {
    std::string folder = SourceDir() + "/examples/faulty-segment";
    std::vector<WiringRow> rows;
    std::string error;
    ASSERT_TRUE(ReadWiringFile(folder + "/wiring.csv", &rows, &error)) << error;
    SegmentPicture picture = PictureOfCall(folder, rows);
    struct Case {
        unsigned int sequence;
        std::string key, where, message;
        unsigned int terminal;
        std::string device;   // empty: none
    };
    // Places and sentences as check gives them; a detail by its name.
    const Case cases[] = {
        {1, "7719", "/Hfs/Device.hfs:13:1", "check failed (detail DEVICE_ADDRESS)", 0, ""},
        {2, "READ_FILE", "/Hfs/Device.hfs:13:1", "[Device 3] has no NodeAddress; the device is left out", 0, ""},
        {3, "7711", "/Hfs/Device.hfs:18:7", "PdTag longer than 16 characters: TT-203-INLET-TEMPERATURE", 0,
         "TT-203-INLET-TEM"},
        {10, "OPEN_FILE", "/Hfs/View.hfs", "cannot open View.hfs; the call goes on without views", 0, ""},
        {13, "BLOCK_OVER", "/Hfs/Device.hfs:22:1", "device MUX-204 has more than 34 blocks; block TI-204-33 is left out",
         0, "MUX-204"},
        {15, "NO_TAG", "/wiring.csv:6:3", "terminal 5: no block has the tag FIC-210; the terminal is left out", 5, ""},
        {17, "NO_PARAM", "/wiring.csv:7:10", "terminal 6: block FI-201 has no parameter SP; the terminal is left out", 6,
         "FT-201"},
    };
    ASSERT_EQ(20u, picture.reports.size());
    for (const Case &c : cases) {
        const PictureReport &r = picture.reports[c.sequence - 1];
        EXPECT_EQ(c.sequence, r.sequence);
        EXPECT_EQ(c.key, ReportKey(r)) << c.sequence;
        EXPECT_EQ(c.where, r.where.substr(r.where.size() - std::min(r.where.size(), c.where.size()))) << r.where;
        EXPECT_EQ(c.message, r.message) << c.sequence;
        EXPECT_EQ(c.terminal, r.terminal) << c.sequence;
        EXPECT_EQ(c.device, r.device < 0 ? "" : picture.devices[r.device].pdTag) << c.sequence;
    }
    // The device sections left out, named by the PdTag the library read in
    // them, with the reports that left them out (the host's own interface is
    // left out without one); a terminal's report that names a device as not
    // read joins the section that gave its tag.
    ASSERT_EQ(2u, picture.leftOut.size());
    EXPECT_EQ("HOST-IF [Device 1]", picture.leftOut[0].what);
    EXPECT_NE(std::string::npos, picture.leftOut[0].where.find("Device.hfs:3:1  HOST_INTERFACE"));
    EXPECT_TRUE(picture.leftOut[0].reports.empty());
    EXPECT_EQ("PT-202 [Device 3]", picture.leftOut[1].what);
    EXPECT_EQ((std::vector<size_t>{0, 1, 17}), picture.leftOut[1].reports);
    // Terminal 7's second error follows from its first, as check tells it:
    // linked in the list, "and so" in the box of terminals drawn apart.
    std::string page = Written(picture, REPORT_HTML);
    size_t second = page.find("<li id=\"report-20\"");
    ASSERT_NE(std::string::npos, second);
    EXPECT_NE(std::string::npos,
              page.find("href=\"#report-18\">it follows from terminal 7&#39;s first fault</a>", second));
    EXPECT_NE(std::string::npos, page.find(">and so: error NO_ON_DEMAND_VCR terminal 7: "));
}

// A terminal's fault that a record left out caused names it as check does,
// in the list and in the box of terminals drawn apart, linked to the report
// that left it out; a device's joins it in the box of devices left out.
TEST(ReportPicture, AFaultLinksToTheRecordLeftOutThatCausedIt) {
    struct Case {
        const char *name;
        std::vector<Edit> edits;
        unsigned int terminal;
        std::string cause, leftBy;   // the cause, and the name of the report that left it out
        std::string device;          // the device left out, as the box names it; "" for a block
    } const cases[] = {
        {"a block left out",
         {{"Blkinfo.hfs", "BlockIndex=400", "BlockIndex=70000"}},
         1,
         "block FI-101 was left out: [Block 3]: BlockIndex=70000 is no valid BlockIndex; the block is left out",
         "READ_FILE",
         ""},
        {"a device left out",
         {{"Device.hfs", "NodeAddress=0x14", "NodeAdress=0x14"}},
         1,
         "device FT-101 was left out: [Device 2] has no NodeAddress; the device is left out",
         "READ_FILE",
         "FT-101 [Device 2]"},
        {"a device left out, named as its section writes it",
         {{"Device.hfs", "PdTag=FT-101", "PdTag=ft-101"}, {"Device.hfs", "NodeAddress=0x14", "NodeAdress=0x14"}},
         1,
         "device ft-101 was left out: [Device 2] has no NodeAddress; the device is left out",
         "READ_FILE",
         "ft-101 [Device 2]"},
        {"a device past the record's 31",
         {{"Device.hfs", "[Device 4]",
           Sections("[Device #]\r\nPdTag=PT-#\r\nNodeAddress=#\r\nDeviceClass=BASIC\r\n", 100, 29) + "[Device 4]"}},
         6,
         "device FV-101 was left out: the record holds 31 devices",
         "DEVICE_OVER",
         "FV-101"},
    };
    std::vector<WiringRow> rows;
    std::string error;
    ASSERT_TRUE(ReadWiringFile(Example("clean-segment") + "/wiring.csv", &rows, &error)) << error;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFolder folder;
        WriteEdited(folder.path(), c.edits);
        SegmentPicture picture = PictureOfCall(folder.path(), rows);
        size_t fault = picture.reports.size();
        for (size_t r = picture.reports.size(); r > 0; --r)
            if (picture.reports[r - 1].error && picture.reports[r - 1].terminal == c.terminal) fault = r - 1;
        ASSERT_LT(fault, picture.reports.size());
        const PictureReport &report = picture.reports[fault];
        EXPECT_EQ(c.cause, report.cause);
        ASSERT_NE(0u, report.causeReport);
        EXPECT_EQ(c.leftBy, picture.reports.at(report.causeReport - 1).name);
        const std::string link = "href=\"#report-" + std::to_string(report.causeReport) + "\"";
        const std::string page = Written(picture, REPORT_HTML);
        EXPECT_NE(std::string::npos, page.find("<li id=\"report-" + std::to_string(report.sequence) + "\""));
        EXPECT_NE(std::string::npos, page.find(" <a class=\"because\" " + link + ">because " + c.cause + "</a>"))
            << page;
        size_t apart = page.find("data-apart=\"" + std::to_string(c.terminal) + "\">because " + c.cause + "</text>");
        ASSERT_NE(std::string::npos, apart);
        EXPECT_EQ(page.rfind("<a " + link + "><text ", apart), page.rfind("<a ", apart));
        if (c.device.empty()) continue;
        size_t joined = 0;
        for (const LeftOutDevice &left : picture.leftOut)
            if (left.what == c.device)
                joined = (size_t)std::count(left.reports.begin(), left.reports.end(), fault);
        EXPECT_EQ(1u, joined);
    }
}

// A tag on two devices: the library takes the block table's first row, here
// that of the second device, and so does the route.
TEST(ReportPicture, ARouteGoesWhereTheLibraryFoundTheBlock) {
    ProjectFolder folder;
    folder.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nNodeAddress=20\nDeviceClass=BASIC\n"
                               "[Device 2]\nPdTag=FT-2\nNodeAddress=21\nDeviceClass=BASIC\n");
    const char views[] = "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n";
    folder.Write("Blkinfo.hfs", std::string("[Block 1]\nBlockTag=TWIN\nBlockType=AI\nBlockIndex=400\nPdTag=FT-2\n") +
                                    views + "[Block 2]\nBlockTag=TWIN\nBlockType=AI\nBlockIndex=500\nPdTag=FT-1\n" +
                                    views);
    folder.Write("Blkparam.hfs", "[Parameter 1]\nBlockTag=TWIN\nParameterName=PV\nParameterIndex=7\n");
    folder.Write("Terminal.hfs", "");
    folder.Write("Vcrusage.hfs", "[VCR Usage 3]\nPdTag=FT-1\nVcrUsage=ON_DEMAND\n"
                                 "[VCR Usage 13]\nPdTag=FT-2\nVcrUsage=ON_DEMAND\n");
    folder.Write("View.hfs", "");
    SegmentPicture picture = PictureOfCall(folder.path(), {InputRow(1, "twin", "PV")});
    ASSERT_EQ(2u, picture.devices.size());
    EXPECT_EQ(13, picture.terminals[0].read.vcrNumber);   // FT-2's on-demand VCR
    EXPECT_EQ((std::vector<Route>{Route(1, 4, "FT-2", "TWIN")}), RoutesOf(picture));
}

// A block beyond a device's 34 is left out of the record, but the library
// still finds it in its table and develops a terminal wired to it: the
// terminal is drawn apart, told why, with no route.
// A device's faults on its box: the block left out (its 35th), a block tag
// cut to 16 characters, the VCR usages left out (past 36), each marked and
// linked to its report; the terminal on the block left out is drawn apart.
TEST(ReportPicture, DeviceFaultsAreMarkedOnItsBoxAndATerminalOnABlockLeftOutIsDrawnApart) {
    ProjectFolder folder;
    folder.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\nNodeAddress=20\nDeviceClass=BASIC\n");
    std::string blocks, vcrs;
    for (int b = 1; b <= 35; ++b)
        blocks += "[Block " + std::to_string(b) + "]\nBlockTag=B" + std::to_string(b) + (b == 2 ? "-TAG-OF-20-CHARS" : "") +
                  "\nBlockType=AI\nBlockIndex=" + std::to_string(100 * b) +
                  "\nPdTag=FT-1\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n";
    for (int v = 1; v <= 37; ++v)
        vcrs += "[VCR Usage " + std::to_string(v) + "]\nPdTag=FT-1\nVcrUsage=" + (v == 3 ? "ON_DEMAND" : "FM") + "\n";
    folder.Write("Blkinfo.hfs", blocks);
    folder.Write("Blkparam.hfs", "[Parameter 1]\nBlockTag=B35\nParameterName=PV\nParameterIndex=7\n");
    folder.Write("Terminal.hfs", "");
    folder.Write("Vcrusage.hfs", vcrs);
    folder.Write("View.hfs", "");
    SegmentPicture picture = PictureOfCall(folder.path(), {InputRow(1, "B35", "PV")});
    ASSERT_EQ(34u, picture.devices.at(0).blocks.size());
    EXPECT_EQ(4, picture.terminals[0].accessMethod);
    EXPECT_EQ(TERMINAL_UNPLACED, picture.terminals[0].state);
    std::string svg = Written(picture, REPORT_SVG);
    EXPECT_EQ(std::string::npos, svg.find("class=\"route "));
    EXPECT_NE(std::string::npos, svg.find("data-apart=\"1\">developed, but its block is in no device"));
    // Why, linked in the page to the report that left the block out.
    const std::string html = Written(picture, REPORT_HTML);
    const size_t because =
        html.find("data-apart=\"1\">because block B35 was left out: the record holds 34 blocks of device FT-1</text>");
    ASSERT_NE(std::string::npos, because);
    size_t linked = 0;
    for (const PictureReport &r : picture.reports) {
        if (!r.error || r.name != "BLOCK_OVER") continue;
        ++linked;
        EXPECT_EQ(html.rfind("<a href=\"#report-" + std::to_string(r.sequence) + "\"><text ", because),
                  html.rfind("<a ", because));
    }
    EXPECT_EQ(1u, linked);

    PictureLayout layout = LayOut(picture, false);
    std::string marks;
    for (const ReportMark &mark : layout.devices[0].marks) {
        ASSERT_GE(mark.report, 0) << mark.text.text;
        marks += mark.text.text + "\n";
    }
    for (const char *name : {"error INV_TAG", "error BLOCK_OVER", "error VCR_OVER"})
        EXPECT_NE(std::string::npos, marks.find(name)) << marks;
    ASSERT_EQ(1u, layout.devices[0].blocks.rows.size());   // only the block a report names
    EXPECT_EQ(1u, layout.devices[0].blocks.rows[0].item);
    EXPECT_TRUE(layout.devices[0].blocks.rows[0].marked);
    std::string page = Written(picture, REPORT_HTML);
    const PictureReport &over = picture.reports[layout.devices[0].marks.back().report];
    EXPECT_NE(std::string::npos, page.find("<a href=\"#report-" + std::to_string(over.sequence) + "\"><text"));
    EXPECT_NE(std::string::npos, page.find("<li id=\"report-" + std::to_string(over.sequence) + "\""));
}

// The full segment's drawing: boxes apart, routes on lanes of their own, each
// ending at its block's row on its device's edge and crossing no box.
class FullSegmentLayout : public ::testing::Test {
protected:
    void SetUp() override {
        FullSegment segment = WriteFullSegment(folder_);
        std::vector<WiringRow> rows;
        std::string error;
        for (const std::string &terminal : segment.terminals)
            ASSERT_TRUE(AddTerminalArgument(terminal, &rows, &error)) << error;
        picture_ = PictureOfCall(folder_.path(), rows);
        expected_ = segment.routes;
        layout_ = LayOut(picture_, true);
    }

    ProjectFolder folder_;
    SegmentPicture picture_;
    std::vector<ExpectedRoute> expected_;
    PictureLayout layout_;
};

// Two stretches of one line, from a0 to a1 and from b0 to b1, have a piece in common.
bool Shared(double a0, double a1, double b0, double b1) {
    return std::min(std::max(a0, a1), std::max(b0, b1)) - std::max(std::min(a0, a1), std::min(b0, b1)) > 0.01;
}

// The open stretch of a segment passes through the inside of a box.
bool Crosses(const Point &a, const Point &b, const Box &box) {
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x0 < box.x + box.w - 0.01 && x1 > box.x + 0.01 && y0 < box.y + box.h - 0.01 && y1 > box.y + 0.01;
}

bool Overlap(const Box &a, const Box &b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(FullSegmentLayout, EveryTerminalReachesItsBlock) {
    ASSERT_EQ(0u, picture_.result);
    ASSERT_EQ(31u, picture_.devices.size());
    for (const PictureDevice &device : picture_.devices) ASSERT_EQ(34u, device.blocks.size());
    EXPECT_EQ(Expected(expected_), RoutesOf(picture_));
}

// A box shows the blocks and VCRs that terminals reach and folds the rest;
// no two boxes overlap; the drawing prints on sheets, the module on the first.
TEST_F(FullSegmentLayout, BoxesShowWhatTerminalsReachKeepApartAndSplitForPrint) {
    std::vector<Box> boxes = {layout_.module, layout_.legend, layout_.apart.box, layout_.leftOut.box};
    for (size_t d = 0; d < layout_.devices.size(); ++d) {
        const DevicePlace &device = layout_.devices[d];
        boxes.push_back(device.box);
        std::vector<size_t> reached;
        for (const PictureTerminal &t : picture_.terminals)
            if (t.state == TERMINAL_ROUTED && t.device == (int)d &&
                std::find(reached.begin(), reached.end(), (size_t)t.block) == reached.end())
                reached.push_back((size_t)t.block);
        std::sort(reached.begin(), reached.end());
        std::vector<size_t> shown;
        for (const TableRow &row : device.blocks.rows) shown.push_back(row.item);
        EXPECT_EQ(reached, shown) << d;
        EXPECT_EQ("+ " + std::to_string(34 - reached.size()) + " more blocks", device.blocks.fold.text) << d;
        EXPECT_FALSE(device.vcrs.rows.empty()) << d;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << i << " " << j;
    ASSERT_GT(layout_.sheets.size(), 1u);
    EXPECT_EQ(0, layout_.sheets[0].y);
    EXPECT_GE(layout_.sheets[0].h, layout_.module.y + layout_.module.h);
    EXPECT_DOUBLE_EQ(layout_.height, layout_.sheets.back().y + layout_.sheets.back().h);
}

// The lanes keep bundles side by side: the drawing before this order had
// 632 crossings on the full segment.
TEST_F(FullSegmentLayout, RoutesCrossAFifthAsOftenAsTheyDid) {
    unsigned int crossings = RouteCrossings(layout_.routes);
    EXPECT_LE(crossings, 632u / 5) << crossings;
    RoutePlace across{1, {{0, 10}, {100, 10}}, {}}, down{2, {{50, 0}, {50, 20}}, {}}, beside{3, {{60, 30}, {90, 30}}, {}};
    EXPECT_EQ(1u, RouteCrossings({across, down}));
    EXPECT_EQ(1u, RouteCrossings({across, beside, down}));
}

TEST_F(FullSegmentLayout, RoutesShareNoStretchAndCrossNoBox) {
    struct Segment {
        Point a, b;
        unsigned int terminal;
    };
    std::vector<Segment> segments;
    for (const RoutePlace &route : layout_.routes) {
        const PictureTerminal &t = picture_.terminals[route.terminal - 1];
        const DevicePlace &device = layout_.devices[t.device];
        const Point &end = route.points.back();
        double baseline = 0;
        for (const TableRow &row : device.blocks.rows)
            if (row.item == (size_t)t.block) baseline = row.cells[0].y + 4;
        EXPECT_EQ(device.box.x, end.x) << route.terminal;
        EXPECT_TRUE(end.y >= baseline - REPORT_ROW && end.y <= baseline) << route.terminal;
        for (size_t i = 1; i < route.points.size(); ++i) {
            const Point &a = route.points[i - 1], &b = route.points[i];
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << "terminal " << route.terminal << " runs aslant";
            for (const DevicePlace &d : layout_.devices)
                EXPECT_FALSE(Crosses(a, b, d.box)) << "terminal " << route.terminal << " crosses a device";
            EXPECT_FALSE(Crosses(a, b, layout_.legend)) << route.terminal;
            segments.push_back({a, b, route.terminal});
        }
    }
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j) {
            const Segment &s = segments[i], &u = segments[j];
            if (s.terminal == u.terminal) continue;
            bool vertical = s.a.x == s.b.x && u.a.x == u.b.x && s.a.x == u.a.x;
            bool horizontal = s.a.y == s.b.y && u.a.y == u.b.y && s.a.y == u.a.y;
            if (vertical) {
                EXPECT_FALSE(Shared(s.a.y, s.b.y, u.a.y, u.b.y))
                    << "terminals " << s.terminal << " and " << u.terminal << " share a lane";
            }
            if (horizontal) {
                EXPECT_FALSE(Shared(s.a.x, s.b.x, u.a.x, u.b.x))
                    << "terminals " << s.terminal << " and " << u.terminal << " share a line";
            }
        }
}

TEST(ReportWriters, HostTextsAreEscapedInEveryForm) {
    const std::string block = kMarkupBlock;
    ProjectFolder folder;
    ExpectedRoute route = WriteMarkupTexts(folder);
    SegmentPicture picture = PictureOfCall(folder.path(), {InputRow(1, kMarkupWiredTag, "PV")});
    EXPECT_EQ(Expected({route}), RoutesOf(picture)) << Written(picture, REPORT_HTML);

    const std::string escapedBlock = "&lt;B&amp;&quot;&#39;\\xE9&gt;";
    const std::string escapedDevice = "&lt;D&amp;&quot;&#39;\\xE9&gt;";
    for (ReportFormat format : {REPORT_HTML, REPORT_SVG}) {
        std::string page = Written(picture, format);
        EXPECT_EQ(std::string::npos, page.find(block)) << format;
        EXPECT_EQ(std::string::npos, page.find("<b&")) << format;
        EXPECT_NE(std::string::npos, page.find("data-block=\"" + escapedBlock + "\"")) << format;
        EXPECT_NE(std::string::npos, page.find("data-device=\"" + escapedDevice + "\"")) << format;
        EXPECT_NE(std::string::npos, page.find("&lt;b&amp;&quot;&#39;\\xE9&gt;.PV")) << format;
    }
    std::string dot = Written(picture, REPORT_DOT);
    EXPECT_EQ(std::string::npos, dot.find(block));
    EXPECT_NE(std::string::npos, dot.find(">" + escapedBlock + "<"));
}

TEST(ReportCommand, FormatsOutputsAndExitStatuses) {
    const std::string clean = SourceDir() + "/examples/clean-segment";
    const std::vector<std::string> wired = {clean, "--wiring", clean + "/wiring.csv"};
    struct Case {
        std::vector<std::string> more;
        int status;
        std::string outStart, errHas;
    };
    const Case cases[] = {
        {{}, FBTRNS_EXIT_OK, "<!DOCTYPE html>", ""},
        {{"-o", "-"}, FBTRNS_EXIT_OK, "<!DOCTYPE html>", ""},
        {{"--format", "svg"}, FBTRNS_EXIT_OK, "<?xml", ""},
        {{"--format=dot"}, FBTRNS_EXIT_OK, "digraph segment {", ""},
        {{"--format", "pdf"}, FBTRNS_EXIT_USAGE, "", "--format is html, svg or dot, not pdf"},
        {{"-o", clean + "/no-such-folder/page.html"}, FBTRNS_EXIT_USAGE, "", "page.html: "},
        {{"--wiring", clean + "/no-such-wiring.csv"}, FBTRNS_EXIT_USAGE, "", "no-such-wiring.csv"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"report"};
        args.insert(args.end(), wired.begin(), wired.end());
        args.insert(args.end(), c.more.begin(), c.more.end());
        ToolRun run = Fbtrns(args);
        std::string what = c.more.empty() ? "(default)" : c.more[0];
        EXPECT_EQ(c.status, run.status) << what << "\n" << run.err;
        EXPECT_EQ(0u, run.out.find(c.outStart)) << what;
        if (c.outStart.empty()) {
            EXPECT_EQ("", run.out) << what;
        }
        EXPECT_NE(std::string::npos, run.err.find(c.errHas)) << what << "\n" << run.err;
    }

    EXPECT_EQ(FBTRNS_EXIT_USAGE, Fbtrns({"report"}).status);
    ToolRun missing = Fbtrns({"report", SourceDir() + "/examples/no-such-project"});
    EXPECT_EQ(FBTRNS_EXIT_FAILED, missing.status);
    EXPECT_NE(std::string::npos, missing.out.find("NO_DIRECTORY")) << missing.out;
}

TEST(ReportCommand, WritesTheFileNamed) {
    ProjectFolder folder(false);
    const std::string clean = SourceDir() + "/examples/clean-segment", page = folder.path() + "/clean.html";
    ToolRun run = Fbtrns({"report", clean, "--wiring", clean + "/wiring.csv", "-o", page});
    EXPECT_EQ(FBTRNS_EXIT_OK, run.status) << run.err;
    EXPECT_EQ("", run.out);
    std::ifstream in(page, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(0u, written.str().find("<!DOCTYPE html>"));
    EXPECT_NE(std::string::npos, written.str().find("</html>\n"));
}

}  // namespace
