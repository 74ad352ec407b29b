// SPDX-License-Identifier: MIT
// Where each report of a host file fault comes from: the section header's
// line, column and text, and the key line concerned (an over-long tag, a
// number out of range, a repeated key, a key that gave nothing), in CR LF and
// LF files, behind a byte order mark, on a last line without a line end, and
// in files of thousands of sections reported in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "ObserverSupport.h"

namespace {

// "NAME section key | header text | key text | value column:value" of each
// report.
std::vector<std::string> PlacesOf(const std::vector<SeenReport> &reports) {
    std::vector<std::string> places;
    for (const SeenReport &r : reports) {
        places.push_back(r.name + " " + PlaceText(r.section) + " " + PlaceText(r.key) + " | " +
                         r.sectionText + " | " + r.keyText + " | " + r.value);
    }
    return places;
}

std::vector<SeenReport> ReportsOf(const ProjectFolder &folder) {
    KeepingObserver keeping;
    RunCall(CALL_OBSERVED, folder.path(), {}, keeping.get());
    return keeping.reports;
}

struct PlaceCase {
    const char *name;
    const char *file;        // written over the minimal set's
    std::string text;        // "\n" lines
    bool crlf;               // each "\n" written as CR LF
    std::vector<std::string> places;
};

const std::string kLongTag = "ABCDEFGHIJKLMNOPQ";                    // 17 characters
const std::string kLongType(33, 'T');                                 // one past the field

const std::vector<std::string> kMidFile = {
    "DETAIL Device.hfs:7:3 - |   [Device 2] ; the second |  | -",
    "READ_FILE Device.hfs:7:3 - |   [Device 2] ; the second |  | -",
};
const std::string kMidFileText =
    "; devices\n[Device 1]\nPdTag=FT-1\nNodeAddress=1\nDeviceClass=BASIC\n\n"
    "  [Device 2] ; the second\nPdTag=FT-2\nDeviceClass=BASIC\n"
    "[Device 3]\nPdTag=FT-3\nNodeAddress=3\nDeviceClass=BASIC\n";

// A BlockType too long for its field is ignored, so the block has none.
const std::string kCutPlace = "Blkinfo.hfs:1:1 Blkinfo.hfs:3:1 | [Block 1] | BlockType=" + std::string(2000, 'T') +
                              " | 11:" + std::string(1023, 'T');

const PlaceCase kCases[] = {
    {"a header in the middle, CR LF", "Device.hfs", kMidFileText, true, kMidFile},
    {"a header in the middle, LF", "Device.hfs", kMidFileText, false, kMidFile},
    {"a number out of range on a last line without line end", "Device.hfs",
     "[Device 1]\nPdTag=FT-1\nDeviceClass=BASIC\nNodeAddress=0", false,
     {"DETAIL Device.hfs:1:1 Device.hfs:4:1 | [Device 1] | NodeAddress=0 | 13:0",
      "READ_FILE Device.hfs:1:1 Device.hfs:4:1 | [Device 1] | NodeAddress=0 | 13:0"}},
    {"a header on the last line", "Device.hfs",
     "[Device 1]\nPdTag=FT-1\nNodeAddress=1\nDeviceClass=BASIC\n[Device 2]", false,
     {"DETAIL Device.hfs:5:1 - | [Device 2] |  | -", "READ_FILE Device.hfs:5:1 - | [Device 2] |  | -",
      "DETAIL Device.hfs:5:1 - | [Device 2] |  | -", "READ_FILE Device.hfs:5:1 - | [Device 2] |  | -",
      "DETAIL Device.hfs:5:1 - | [Device 2] |  | -", "READ_FILE Device.hfs:5:1 - | [Device 2] |  | -"}},
    {"an over-long tag behind a byte order mark", "Device.hfs",
     "\xEF\xBB\xBF[Device 1]\nPdTag=" + kLongTag + "\nNodeAddress=1\nDeviceClass=BASIC\n", true,
     {"DEVICE_TAG_LONG Device.hfs:1:1 Device.hfs:2:1 | [Device 1] | PdTag=" + kLongTag + " | 7:" + kLongTag,
      "INV_TAG Device.hfs:1:1 Device.hfs:2:1 | [Device 1] | PdTag=" + kLongTag + " | 7:" + kLongTag}},
    {"a repeated key, the last giving nothing", "Device.hfs",
     "[Device 1]\nPdTag=FT-1\nNodeAddress=300\nDeviceClass=BASIC\n   NodeAddress=  0 ; none\n", true,
     {"DETAIL Device.hfs:1:1 Device.hfs:5:4 | [Device 1] |    NodeAddress=  0 ; none | 16:  0",
      "READ_FILE Device.hfs:1:1 Device.hfs:5:4 | [Device 1] |    NodeAddress=  0 ; none | 16:  0"}},
    {"a long tag held while the section looked like the host's interface", "Device.hfs",
     "[Device 1]\nDeviceClass=HOSTINTERFACE\nPdTag=" + kLongTag + "\nNodeAddress=1\nDeviceClass=BASIC\n",
     true,
     {"DEVICE_TAG_LONG Device.hfs:1:1 Device.hfs:3:1 | [Device 1] | PdTag=" + kLongTag + " | 7:" + kLongTag,
      "INV_TAG Device.hfs:1:1 Device.hfs:3:1 | [Device 1] | PdTag=" + kLongTag + " | 7:" + kLongTag}},
    {"a repeated key, the second too long", "Blkinfo.hfs",
     "[Block 1]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockType=" + kLongType +
         "\nBlockIndex=400\nPdTag=FT-1\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n",
     true,
     {"INV_TAG Blkinfo.hfs:1:1 Blkinfo.hfs:4:1 | [Block 1] | BlockType=" + kLongType + " | 11:" + kLongType}},
    {"a key with an empty value", "Vcrusage.hfs", "[VCR Usage 1]\nPdTag=FT-1\nVcrUsage=\n", true,
     {"DETAIL Vcrusage.hfs:1:1 Vcrusage.hfs:3:1 | [VCR Usage 1] | VcrUsage= | 10:",
      "READ_FILE Vcrusage.hfs:1:1 Vcrusage.hfs:3:1 | [VCR Usage 1] | VcrUsage= | 10:"}},
    {"a view's parameter section in front of the view", "View.hfs",
     "[View 1 Parameter 1]\nParameterName=SP\nDataSize=0x100\n[View 1]\nViewType=VIEW1\nBlockType=AI\n",
     true,
     {"DETAIL View.hfs:1:1 View.hfs:3:1 | [View 1 Parameter 1] | DataSize=0x100 | 10:0x100",
      "READ_FILE View.hfs:1:1 View.hfs:3:1 | [View 1 Parameter 1] | DataSize=0x100 | 10:0x100"}},
    // The value runs over its blanks to a ';' comment, and is cut at 1023
    // bytes as the reader cuts it.
    {"an over-long tag holding a blank, a comment behind it", "Device.hfs",
     "[Device 1]\nNodeAddress=1\n  PdTag=ABCDEFGH IJKLMNOP\t; a comment\nDeviceClass=BASIC\n", false,
     {"DEVICE_TAG_LONG Device.hfs:1:1 Device.hfs:3:3 | [Device 1] |   PdTag=ABCDEFGH IJKLMNOP\t; a comment | "
      "9:ABCDEFGH IJKLMNOP",
      "INV_TAG Device.hfs:1:1 Device.hfs:3:3 | [Device 1] |   PdTag=ABCDEFGH IJKLMNOP\t; a comment | "
      "9:ABCDEFGH IJKLMNOP"}},
    {"a value past the longest the reader takes", "Blkinfo.hfs",
     "[Block 1]\nBlockTag=RS-1\nBlockType=" + std::string(2000, 'T') +
         "\nBlockIndex=400\nPdTag=FT-1\nView1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n",
     true,
     {"INV_TAG " + kCutPlace, "DETAIL " + kCutPlace, "READ_FILE " + kCutPlace}},
};

TEST(PlaceTest, EachFixtureReportsItsPlaces) {
    for (const PlaceCase &c : kCases) {
        ProjectFolder folder;
        folder.WriteMinimalSet();
        folder.Write(c.file, c.text, c.crlf);
        EXPECT_EQ(PlacesOf(ReportsOf(folder)), c.places) << c.name;
    }
}

// Thousands of sections, every seventh device without its address, and a
// thousand views whose faulty parameter sections stand in front of them in
// the reverse order, so that each report is placed behind the one before.
TEST(PlaceTest, ThousandsOfSectionsInAnyOrder) {
    const int kDevices = 3000, kViews = 1000, kDeviceLines = 5, kBadEvery = 7;
    std::string device, view;
    std::vector<std::string> expected;
    for (int d = 1; d <= kDevices; ++d) {
        const int line = (d - 1) * kDeviceLines + 1;
        const std::string header = "[Device " + std::to_string(d) + "]";
        device += header + "\nPdTag=FT-" + std::to_string(d) + "\n";
        device += d % kBadEvery == 0 ? "; no address\n" : "NodeAddress=" + std::to_string(d % 200 + 1) + "\n";
        device += "DeviceClass=BASIC\n\n";
        if (d % kBadEvery != 0) continue;
        for (const char *name : {"DETAIL", "READ_FILE"})
            expected.push_back(std::string(name) + " Device.hfs:" + std::to_string(line) + ":1 - | " +
                               header + " |  | -");
    }
    for (int v = kViews; v >= 1; --v)
        view += "[View " + std::to_string(v) + " Parameter 1]\nParameterName=PV\n";
    for (int v = 1; v <= kViews; ++v) {
        view += "[View " + std::to_string(v) + "]\nViewType=VIEW1\nBlockType=AI\n";
        const std::string header = "[View " + std::to_string(v) + " Parameter 1]";
        const int line = (kViews - v) * 2 + 1;
        for (const char *name : {"DETAIL", "READ_FILE"})
            expected.push_back(std::string(name) + " View.hfs:" + std::to_string(line) + ":1 - | " +
                               header + " |  | -");
    }
    ProjectFolder folder;
    folder.WriteMinimalSet();
    folder.Write("Device.hfs", device);
    folder.Write("View.hfs", view);
    const std::vector<SeenReport> reports = ReportsOf(folder);
    // Devices past the record's 31 are development's; only the readers' here.
    std::vector<SeenReport> reading;
    for (const SeenReport &r : reports)
        if (r.section.file != QZEFB_FILE_NONE) reading.push_back(r);
    EXPECT_EQ(PlacesOf(reading), expected);
}

}  // namespace
