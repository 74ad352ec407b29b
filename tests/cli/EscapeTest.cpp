// SPDX-License-Identifier: MIT
// Host texts of any bytes in every text, markdown, HTML, SVG and DOT output:
// no control reaches the terminal or the page, and the output is valid UTF-8.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Escape.h"
#include "HostFileFixture.h"
#include "ToolRun.h"

namespace {

TEST(Escape, ControlsAndBytesThatAreNotUtf8BecomeHexEscapes) {
    struct Case {
        std::string bytes, shown;
        size_t width;
    } const cases[] = {
        {"FIC-101", "FIC-101", 7},
        {std::string("\x00\x1F\x7F\t", 4), "\\x00\\x1F\\x7F\\x09", 16},
        {"\x9B" "31m", "\\x9B31m", 7},                    // C1 as a byte: opens a sequence
        {"\xC2\x9B\xC2\x80", "\\xC2\\x9B\\xC2\\x80", 16},   // C1 as UTF-8
        {"\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
        {"\xE9t\xE9", "\\xE9t\\xE9", 9},                  // a code page's bytes
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", "\\xC0\\xAF\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80", 36},
        {"\xE2\x82", "\\xE2\\x82", 8},                    // cut short
        {"a\\b", "a\\x5Cb", 6},                           // so that an escape is never ambiguous
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.shown, EscapedText(c.bytes)) << c.shown;
        EXPECT_EQ(c.width, EscapedWidth(c.bytes)) << c.shown;
    }
}

// Well-formed UTF-8 with no control in it, but for line ends.
bool SafeUtf8(const std::string &text, std::string *why) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool ok = length != 0 && i + length <= text.size() && (c >= 0x20 || c == '\n') && c != 0x7F;
        for (size_t k = 1; ok && k < length; ++k) ok = ((unsigned char)text[i + k] & 0xC0) == 0x80;
        if (ok && c == 0xC2) ok = (unsigned char)text[i + 1] >= 0xA0;   // U+0080 to U+009F
        if (!ok) {
            *why = "byte " + std::to_string(c) + " at " + std::to_string(i) + " near " +
                   text.substr(i < 40 ? 0 : i - 40, 80);
            return false;
        }
        i += length;
    }
    return true;
}

// A tag of every kind of byte, too long for the record (so that the reports
// show its line), as device and block, in each output of each command.
TEST(Escape, EveryOutputFormShowsHostBytesEscaped) {
    const std::string tag = "T\x9B" "2J\xC2\x9B\x1B[0m\xFF\x01\xC3\xA9-LONG-TAG";
    ProjectFolder project;
    project.WriteMinimalSet();
    project.Write("Device.hfs", "[Device 1]\nPdTag=" + tag + "\nNodeAddress=0x14\nDeviceClass=BASIC\n");
    project.Write("Blkinfo.hfs", "[Block 1]\nBlockTag=" + tag + "\nBlockType=AI\nBlockIndex=400\n"
                                 "PdTag=" + tag + "\nView1Index=1\nView2Index=2\nView3Index=3\n"
                                 "View4Index=4\n");
    const std::string terminal = "1," + tag + ",PV,in";
    // diff tells the device and its faults as gone, against a set without it.
    ProjectFolder without;
    without.WriteMinimalSet();
    const std::string shown = "T\\x9B2J\\xC2\\x9B\\x1B[0m\\xFF\\x01\xC3\xA9";
    struct Form {
        std::vector<std::string> args;
        std::string shown;
    } const forms[] = {
        {{"read"}, shown},
        {{"check"}, shown},
        {{"report", "--format", "html"}, shown},
        {{"report", "--format", "svg"}, shown},
        {{"report", "--format", "dot"}, shown},
        {{"diff", without.path()}, shown},
        {{"diff", without.path(), "--format", "markdown"},   // markdown's [ stands for itself
         "T\\x9B2J\\xC2\\x9B\\x1B\\[0m\\xFF\\x01\xC3\xA9"},
    };
    for (const Form &form : forms) {
        std::vector<std::string> args = form.args;
        args.insert(args.begin() + 1, project.path());
        args.insert(args.end(), {"--terminal", terminal});
        ToolRun run = Fbtrns(args);
        SCOPED_TRACE(args[0] + " " + args.back());
        std::string why;
        EXPECT_TRUE(SafeUtf8(run.out, &why)) << why;
        EXPECT_NE(std::string::npos, run.out.find(form.shown)) << run.out;
    }
}

}  // namespace
