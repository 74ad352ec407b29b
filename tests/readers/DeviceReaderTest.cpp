// SPDX-License-Identifier: MIT
// Device.hfs: the device table, the host interface, addresses, tag lengths.
#include <string>

#include "Journal.h"
#include "ReaderFixture.h"

namespace {

using DeviceReaderTest = ReaderTest;

// A first section made of the given lines; each line must bring its own line end.
std::string Device(const std::string &lines) { return "[Device 1]\n" + lines; }

// The numbers in the section headers play no part. The section [Device 2] has no address and is
// dropped, so [Device 5] becomes device 2, in the second place of the array.
TEST_F(DeviceReaderTest, ReadsDevicesInFileOrderAndNumbersTheAcceptedOnes) {
    project.Write("Device.hfs",
                  "; devices of the segment\n"
                  "[Device 9]\nPdTag=ft-1\nNodeAddress=0x14\nDeviceClass=Basic\n"
                  "[Device 2]\nPdTag=FT-2\nDeviceClass=LINKMASTER\n"
                  "[Device 5]\n  PdTag = pt 3\nNodeAddress=255\nDeviceClass=BASIC\n");
    ASSERT_EQ(ReadDeviceFile(&set), 0u);
    ASSERT_EQ(set.deviceCount, 2u);
    EXPECT_EQ(set.devices[0].deviceNumber, 1);
    EXPECT_STREQ(set.devices[0].PdTag, "FT-1");
    EXPECT_EQ(set.devices[0].NodeAddress, 0x14);
    EXPECT_STREQ(set.devices[0].DeviceClass, "Basic");
    EXPECT_EQ(set.devices[1].deviceNumber, 2);
    // Blanks around the key are ignored, but the one behind the equals sign is stored.
    EXPECT_STREQ(set.devices[1].PdTag, " PT 3");  // leading blanks belong to the value
    EXPECT_EQ(set.devices[1].NodeAddress, 255);
    // The array has room for every header; the place behind the accepted stays zero.
    const HfsDevice zero = {};
    // Three headers were counted and two sections accepted, so the third place exists and must be
    // untouched, also by the dropped section.
    EXPECT_EQ(memcmp(&set.devices[2], &zero, sizeof zero), 0);
    EXPECT_EQ(Reports(), Missing("Device", "Address", 0x20246112));
}

// A key in front of the first header and a key in a section of another kind are both passed over.
// With no device header there is nothing to allocate, and the array stays null.
TEST_F(DeviceReaderTest, FileWithoutDeviceSectionsGivesAnEmptyTable) {
    project.Write("Device.hfs", "PdTag=FT-1\n[Block 1]\nPdTag=FT-1\n");
    ASSERT_EQ(ReadDeviceFile(&set), 0u);
    EXPECT_EQ(set.deviceCount, 0u);
    EXPECT_EQ(set.devices, nullptr);
    EXPECT_EQ(QZEEnvMallocCalls(), 0u);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

// The class is compared with its case and by its beginning: HOSTINTERFACE_X counts as a host
// interface, while the lower case spelling and the one short of a letter are ordinary classes.
TEST_F(DeviceReaderTest, HostInterfaceSectionsAreSkippedSilently) {
    const struct {
        const char *deviceClass;
        bool skipped;
    } cases[] = {{"HOSTINTERFACE", true}, {"HOSTINTERFACE_X", true}, {"hostinterface", false},
                 {"HOSTINTERFAC", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deviceClass);
        // Every round starts by giving back the tables of the round before and emptying the
        // journal, so that counts and reports belong to one case only. The folder path is not set
        // again, so it has to survive Finish.
        Finish(&set);
        QZEEnvReset();
        project.Write("Device.hfs", Device(std::string("DeviceClass=") + c.deviceClass + "\n") +
                                        "[Device 2]\nPdTag=FT-2\nNodeAddress=2\nDeviceClass=B\n");
        ASSERT_EQ(ReadDeviceFile(&set), 0u);
        ASSERT_EQ(set.deviceCount, 1u);
        EXPECT_STREQ(set.devices[0].PdTag, "FT-2");
        EXPECT_EQ(set.devices[0].deviceNumber, 1);  // a skipped section takes no number
        // The section holds nothing but its class. As an ordinary device it therefore lacks tag
        // and address and is dropped, which is why one device is left in either case.
        EXPECT_EQ(Reports(), c.skipped ? std::vector<std::string>{}
                                       : Then(Missing("Device", "DeviceTag", 0x20246111),
                                              Missing("Device", "Address", 0x20246112)));
    }
}

// The prefix picks the base, so 010 is 8, and reading stops at the first character that does not
// fit, so 12abc is 12. By the same rule 08 is octal and stops after its 0, which is out of range.
TEST_F(DeviceReaderTest, NodeAddressIsABaseZeroNumberFrom1To255) {
    const struct {
        const char *value;
        int address;  // -1: not given
    } cases[] = {{"0x1F", 31}, {"0X1f", 31}, {"010", 8},  {"1", 1},     {"255", 255},
                 {" 7", 7},    {"12abc", 12}, {"0", -1}, {"256", -1}, {"-1", -1},
                 {"", -1},     {"abc", -1},  {"0x", -1}, {"08", -1},   {"99999999999999999999", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        Finish(&set);
        QZEEnvReset();
        project.Write("Device.hfs", Device(std::string("PdTag=FT-1\nNodeAddress=") + c.value +
                                           "\nDeviceClass=BASIC\n"));
        ASSERT_EQ(ReadDeviceFile(&set), 0u);
        // A value that is no number and one out of range end the same way: the address counts as
        // missing and the section is dropped.
        if (c.address < 0) {
            EXPECT_EQ(set.deviceCount, 0u);
            EXPECT_EQ(Reports(), Missing("Device", "Address", 0x20246112));
        } else {
            ASSERT_EQ(set.deviceCount, 1u);
            EXPECT_EQ(set.devices[0].NodeAddress, c.address);
            EXPECT_EQ(Reports(), std::vector<std::string>{});
        }
    }
}

// A line replaces the earlier value only if its own value is taken. 300 is out of range and leaves
// the 5, an empty tag leaves ABCDEF, and so does one of just a blank and a semicolon.
TEST_F(DeviceReaderTest, RepeatedKeysTheLastTakenValueWins) {
    const struct {
        const char *lines;
        int address;
        const char *tag;
    } cases[] = {
        {"NodeAddress=300\nNodeAddress=5\nPdTag=abcdef\nPdTag=xy\n", 5, "XY"},
        {"NodeAddress=5\nNodeAddress=300\nPdTag=abcdef\nPdTag=\n", 5, "ABCDEF"},
        {"NodeAddress=5\nNodeAddress=0x7\nPdTag=abcdef\nPdTag= ;\n", 7, "ABCDEF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        Finish(&set);
        project.Write("Device.hfs", Device(std::string(c.lines) + "DeviceClass=BASIC\n"));
        ASSERT_EQ(ReadDeviceFile(&set), 0u);
        ASSERT_EQ(set.deviceCount, 1u);
        EXPECT_EQ(set.devices[0].NodeAddress, c.address);
        EXPECT_STREQ(set.devices[0].PdTag, c.tag);
    }
}

// A class is cut to 13 characters without a report. A tag is kept up to 32 characters and reported
// when it has more than 16, so the 40 character tag is both reported and cut, and its device is
// still accepted.
TEST_F(DeviceReaderTest, TextLimitsAndTheTagLengthReport) {
    const std::string tag20 = "abcdefghij0123456789";
    const std::string tag40 = tag20 + tag20;
    project.Write("Device.hfs",
                  Device("PdTag=abcdefghij012345\nNodeAddress=1\nDeviceClass=CLASS-OF-14-CH\n") +
                      "[Device 2]\nPdTag=" + tag20 + "\nNodeAddress=2\nDeviceClass=B\n" +
                      "[Device 3]\nPdTag=" + tag40 + "\nNodeAddress=3\nDeviceClass=B\n");
    ASSERT_EQ(ReadDeviceFile(&set), 0u);
    ASSERT_EQ(set.deviceCount, 3u);
    EXPECT_STREQ(set.devices[0].PdTag, "ABCDEFGHIJ012345");  // 16: no report
    EXPECT_STREQ(set.devices[0].DeviceClass, "CLASS-OF-14-C");
    EXPECT_STREQ(set.devices[1].PdTag, "ABCDEFGHIJ0123456789");
    EXPECT_STREQ(set.devices[2].PdTag, "ABCDEFGHIJ0123456789ABCDEFGHIJ01");
    // The reports show the tag already cut to 32 characters but in the case of the file, while the
    // table has it in upper case.
    const std::string tag32 = tag40.substr(0, 32);
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             Wrn("7711 PdTag longer than 16 characters: " + tag20),
                             Err("INV_TAG Device " + tag20),
                             Wrn("7711 PdTag longer than 16 characters: " + tag32),
                             Err("INV_TAG Device " + tag32),
                         }));
}

// The host's interface is silent whatever its section holds and in whatever
// order; a section that turns out to be no host interface makes the reports
// of its lines in their order, in front of those of its missing items.
TEST_F(DeviceReaderTest, HostInterfaceSectionIsSilentWhateverItsKeysAndTheirOrder) {
    const std::string tag20 = "abcdefghij0123456789";
    const std::string tag40 = tag20 + tag20;
    const std::string tag32 = "ABCDEFGHIJ0123456789ABCDEFGHIJ01";
    const std::vector<std::string> tag20Reports = {
        Wrn("7711 PdTag longer than 16 characters: " + tag20), Err("INV_TAG Device " + tag20)};
    // The last class of a section decides. In the fourth case BASIC is followed by HOSTINTERFACE
    // and the section is silent; in the fifth the order is reversed, so the long tag is reported
    // and the missing address drops the section.
    const struct {
        std::string lines;
        std::vector<std::string> reports;
    } cases[] = {
        {"PdTag=" + tag20 + "\nDeviceClass=HOSTINTERFACE\n", {}},
        {"DeviceClass=HOSTINTERFACE\nPdTag=" + tag40 + "\n", {}},
        {"PdTag=" + tag20 + "\nNodeAddress=0\nPdTag=" + tag40 + "\nDeviceClass=HOSTINTERFACE_X\n", {}},
        {"DeviceClass=BASIC\nPdTag=" + tag20 + "\nDeviceClass=HOSTINTERFACE\n", {}},
        {"DeviceClass=HOSTINTERFACE\nPdTag=" + tag20 + "\nDeviceClass=BASIC\n",
         Then(tag20Reports, Missing("Device", "Address", 0x20246112))},
        {"PdTag=" + tag20 + "\nNodeAddress=1\nPdTag=" + tag40 + "\nDeviceClass=hostinterface\n",
         Then(tag20Reports, {Wrn("7711 PdTag longer than 16 characters: " + tag40.substr(0, 32)),
                             Err("INV_TAG Device " + tag40.substr(0, 32))})},
    };
    // The class may come after the lines that earn a report, so the reports of a section can only
    // be made once all of it has been read.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        Finish(&set);
        QZEEnvReset();
        project.Write("Device.hfs",
                      Device(c.lines) + "[Device 2]\nPdTag=FT-2\nNodeAddress=2\nDeviceClass=B\n");
        ASSERT_EQ(ReadDeviceFile(&set), 0u);
        EXPECT_EQ(Reports(), c.reports);
        // The first section is skipped in four cases, dropped in the fifth and kept in the sixth,
        // so FT-2 is looked for in the last place and not in a fixed one.
        ASSERT_GE(set.deviceCount, 1u);
        EXPECT_STREQ(set.devices[set.deviceCount - 1].PdTag, "FT-2");
    }
    EXPECT_EQ(set.deviceCount, 2u);  // the last case's first section is an ordinary device
    // The set still holds the tables of the last case. Its first device has the second, longer
    // tag, cut to 32 characters.
    EXPECT_STREQ(set.devices[0].PdTag, tag32.c_str());
}

// Missing items are reported as tag, address, class, whatever else the section has. The first
// section has only an address and brings two pairs, the empty second one brings all three, and the
// third is read normally.
TEST_F(DeviceReaderTest, MissingItemsAreReportedInOrderAndTheSectionDropped) {
    project.Write("Device.hfs", "[Device 1]\nNodeAddress=1\n[Device 2]\n[Device 3]\nPdTag=A\n"
                                "NodeAddress=3\nDeviceClass=B\n");
    ASSERT_EQ(ReadDeviceFile(&set), 0u);
    ASSERT_EQ(set.deviceCount, 1u);
    EXPECT_STREQ(set.devices[0].PdTag, "A");
    EXPECT_EQ(Reports(), Then(Then(Missing("Device", "DeviceTag", 0x20246111),
                                   Missing("Device", "DeviceClass", 0x20246113)),
                              Then(Then(Missing("Device", "DeviceTag", 0x20246111),
                                        Missing("Device", "Address", 0x20246112)),
                                   Missing("Device", "DeviceClass", 0x20246113))));
    // The recorded error names the reader's file and READ_FILE's code.
    std::vector<std::string> errors = JournalLines("ERR ");
    // Reports shortens these lines, so module, source file and code have to be checked on the
    // journal's own lines.
    ASSERT_FALSE(errors.empty());
    // A result of 0 from rfind means the line begins with this text. It stops before the source
    // line number, which may change freely.
    EXPECT_EQ(errors[0].rfind("ERR 9313 src\\LdFunction\\libQZEFbTrns\\GetHostFileSet ", 0), 0u);
    EXPECT_NE(errors[0].find(" 0x20000108 READ_FILE Device DeviceTag"), std::string::npos);
}

// With every section accepted, the number of a device is its place plus one: D40 stands at 39 with
// number 40.
TEST_F(DeviceReaderTest, FortyDevicesAreAllRead) {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "[Device " + std::to_string(i) + "]\nPdTag=D" + std::to_string(i) +
                "\nNodeAddress=" + std::to_string(i) + "\nDeviceClass=B\n";
    project.Write("Device.hfs", text);
    ASSERT_EQ(ReadDeviceFile(&set), 0u);
    ASSERT_EQ(set.deviceCount, 40u);
    EXPECT_STREQ(set.devices[39].PdTag, "D40");
    EXPECT_EQ(set.devices[39].deviceNumber, 40);
}

}  // namespace
