// SPDX-License-Identifier: MIT
// The value buffer after the faster stores: zero-terminated with zeros behind,
// whichever way the value came in (short values with the file going on behind
// them, values at the end of the file, long ones); and the search for a
// value's end, which stays short whatever zero bytes the value holds.
#include <string.h>

#include <gtest/gtest.h>

#include <string>

#include "HfsScanner.h"

namespace {

// A scanner over text, past its first [Device n] header.
HfsScanner DeviceScan(const std::string &text) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_DEVICE;
    scanner.cursor = text.data();
    scanner.end = text.data() + text.size();
    SeekSection(HFS_SEEK_NEXT, &scanner);
    return scanner;
}

void ExpectZerosBehind(const HfsScanner &scanner, size_t length) {
    EXPECT_EQ(strlen(scanner.value), length);
    for (size_t i = length; i < HFS_VALUE_SIZE; ++i) ASSERT_EQ(scanner.value[i], '\0') << i;
}

TEST(ScannerValueTest, EveryValueLeavesOnlyZerosBehindIt) {
    const std::string filler(40, 'x');
    const std::string text = "[Device 1]\r\nVcrUsage=" + std::string(1500, 'v') +
                             "\r\nPdTag=FT1 ; " + filler + "\r\nDeviceClass=" + std::string(31, 'c') +
                             "\r\nPdTag=" + std::string(45, 'p') + "\r\nNodeAddress=7\r\n" + filler +
                             "\r\nPdTag=\r\nDeviceClass=" + std::string(20, 'd') + "\r\nPdTag=E";
    const size_t lengths[] = {HFS_VALUE_SIZE - 1, 3, 31, 45, 1, 0, 20, 1};
    HfsScanner scanner = DeviceScan(text);
    for (size_t length : lengths) {
        ASSERT_EQ(NextKeyValue(&scanner), 0);
        ExpectZerosBehind(scanner, length);
    }
    EXPECT_STREQ(scanner.value, "E");
    EXPECT_EQ(NextKeyValue(&scanner), -1);
}

// A zero byte ends a value's text, not its line: the line's end is looked for
// behind the first zero alone, so a value takes two searches at most, where a
// search that began again behind every zero took one a zero byte.
TEST(ScannerValueTest, AValueEndTakesTwoSearchesWhateverZeroBytesItHolds) {
    const size_t kRun = 1 << 20;
    const std::string zeros(kRun, '\0');
    std::string mixed;
    for (size_t i = 0; i < kRun / 2; ++i) mixed += i % 2 == 0 ? 'a' : '\0';
    const struct {
        const char *name;
        std::string text;
        const char *values;  // "kind=value;" a line
    } cases[] = {
        {"zero run", "[Device 1]\r\nPdTag=FT-1" + zeros + "\r\nNodeAddress=5 " + zeros + ";x\r\n",
         "2=FT-1;16=5 ;"},
        {"zeros between letters", "[Device 1]\r\nDeviceClass=" + mixed + "\r\nPdTag=" + mixed + "\n",
         "17=a;2=a;"},
        {"letter run", "[Device 1]\r\nPdTag=FT-1" + std::string(kRun, 'x') + "\r\n",
         "2=FT-1x"},  // and 1017 more
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HfsScanner scanner = DeviceScan(c.text);
        std::string values;
        unsigned int lines = 0;
        for (; NextKeyValue(&scanner) == 0; ++lines)
            values += std::to_string(scanner.keyKind) + "=" + scanner.value + ";";
        EXPECT_EQ(values.substr(0, strlen(c.values)), c.values);
        EXPECT_GE(lines, 1u);
        EXPECT_LE(scanner.valueSearches, 2 * lines);
    }
}

}  // namespace
