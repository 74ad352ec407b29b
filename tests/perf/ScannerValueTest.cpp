// The value buffer after the faster stores: zero-terminated with zeros behind,
// whichever way the value came in (short values with the file going on behind
// them, values at the end of the file, long ones).
#include <string.h>

#include <gtest/gtest.h>

#include <string>

#include "HfsScanner.h"

namespace {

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
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_DEVICE;
    scanner.cursor = text.data();
    scanner.end = text.data() + text.size();
    SeekSection(HFS_SEEK_NEXT, &scanner);
    for (size_t length : lengths) {
        ASSERT_EQ(NextKeyValue(&scanner), 0);
        ExpectZerosBehind(scanner, length);
    }
    EXPECT_STREQ(scanner.value, "E");
    EXPECT_EQ(NextKeyValue(&scanner), -1);
}

}  // namespace
