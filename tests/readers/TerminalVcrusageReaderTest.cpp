// SPDX-License-Identifier: MIT
// Terminal.hfs and Vcrusage.hfs: section numbers kept in 8 bits, numeric
// ranges, text limits.
#include <string>

#include "ReaderFixture.h"

namespace {

// One complete section body without its header. The lower-case tag and the underscore in PV_D are
// there so that a test can see them change to FIC100 and PVD. Each key stands once, which the
// replacing in ExpectNumberCases relies on.
const char kTerminalLines[] =
    "BlockTag=fic100\nParameterName=PV_D\nAccess=SUB\nVcrNumber=5\nPairTerminalNumber=0\n"
    "Index=300\n";

// The line is a whole "Key=value" text and must hold an '=', since the key is cut from it there.
// The detail is the code reported with the missing item and is not looked at when the item name is
// null.
struct NumberCase {
    const char *line;
    const char *missing;  // item name, or null when the record is stored
    unsigned int detail;
};

class TerminalReaderTest : public ReaderTest {
protected:
    // Each case's line replaces the complete section's line of the same key.
    void ExpectNumberCases(const NumberCase *cases, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const NumberCase &c = cases[i];
            SCOPED_TRACE(c.line);
            // The tables of the case before are given back and its reports cleared first, so that
            // the count and the reports below belong to this case alone.
            Finish(&set);
            QZEEnvReset();
            // The key keeps its '=', so "VcrNumber=256" gives "VcrNumber=".
            std::string key(c.line, strchr(c.line, '=') + 1 - c.line);
            std::string lines = kTerminalLines;
            size_t at = lines.find(key);
            // Only the text up to the line's end is replaced. The newline stays, so the key behind
            // it still starts a line of its own.
            lines.replace(at, lines.find('\n', at) - at, c.line);
            project.Write("Terminal.hfs", "[Terminal 1]\n" + lines);
            ASSERT_EQ(ReadTerminalFile(&set), 0u);
            // A number out of range drops the record and is reported as a missing item, yet the
            // reader itself still returns 0.
            EXPECT_EQ(set.terminalCount, c.missing == nullptr ? 1u : 0u);
            EXPECT_EQ(Reports(), c.missing == nullptr ? std::vector<std::string>{}
                                                      : Missing("Terminal", c.missing, c.detail));
        }
    }
};

TEST_F(TerminalReaderTest, ReadsTheFieldsAndKeepsTheLow8BitsOfTheSectionNumber) {
    // The header number is taken modulo 256: 300 is 256 + 44 and keeps 44, and 4294967340 is 2^32
    // + 44 and keeps 44 as well. A header without a number counts as section 0 and is still
    // stored.
    const struct {
        const char *number;
        uint8_t kept;
    } cases[] = {{"7", 7}, {"300", 44}, {"", 0}, {"4294967295", 255}, {"4294967340", 44}};
    std::string text;
    for (const auto &c : cases) text += std::string("[Terminal ") + c.number + "]\n" + kTerminalLines;
    project.Write("Terminal.hfs", text);
    ASSERT_EQ(ReadTerminalFile(&set), 0u);
    ASSERT_EQ(set.terminalCount, 5u);
    // Records stand in file order, and the two that both end up as 44 are kept side by side, not
    // merged.
    for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(set.terminals[i].sectionNumber, cases[i].kept) << i;
    const HfsTerminal &terminal = set.terminals[0];
    EXPECT_STREQ(terminal.BlockTag, "FIC100");
    EXPECT_STREQ(terminal.ParameterName, "PVD");
    EXPECT_STREQ(terminal.Access, "SUB");
    EXPECT_EQ(terminal.VcrNumber, 5);
    EXPECT_EQ(terminal.PairTerminalNumber, 0);
    // The index is wider than the section number: 300 comes back whole here, where the header's
    // 300 became 44.
    EXPECT_EQ(terminal.Index, 300);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(TerminalReaderTest, NumericRanges) {
    // The accepted ranges are 0 to 255 for PairTerminalNumber, 1 to 255 for VcrNumber and 1 to
    // 65535 for Index. An empty or unreadable value counts as 0, which only PairTerminalNumber
    // accepts. Hexadecimal is read too, so 0xFF is 255.
    const NumberCase cases[] = {
        {"PairTerminalNumber=0", nullptr, 0},   {"PairTerminalNumber=", nullptr, 0},
        {"PairTerminalNumber=x", nullptr, 0},   {"PairTerminalNumber=255", nullptr, 0},
        {"PairTerminalNumber=256", "PairTermNo", 0x20246145},
        {"VcrNumber=0", "VCRNo", 0x20246144},   {"VcrNumber=0xFF", nullptr, 0},
        {"VcrNumber=256", "VCRNo", 0x20246144}, {"Index=0", "TermIndex", 0x20246146},
        {"Index=65535", nullptr, 0},            {"Index=65536", "TermIndex", 0x20246146},
    };
    ExpectNumberCases(cases, sizeof cases / sizeof cases[0]);
}

// The same on every platform, whatever the width of its unsigned long: a
// number is read in 32 bits, and a minus sign puts it out of range even where
// the 32 or 64 bits would wrap it into the range.
TEST_F(TerminalReaderTest, NumbersAreRead32BitsWideAndAMinusSignIsOutOfRange) {
    // Several values would pass if they wrapped: -4294967295 is 1 in 32 bits,
    // -18446744073709551615 is 1 in 64 bits, and 0x100000001 cut to 32 bits is 1 too. For
    // PairTerminalNumber even -0 is refused, although 0 is in range, so the sign alone decides.
    // Leading white space, one plus sign and long runs of zeros do no harm.
    const NumberCase cases[] = {
        {"Index=-4294967295", "TermIndex", 0x20246146},
        {"Index=-18446744073709551615", "TermIndex", 0x20246146},
        {"Index=-1", "TermIndex", 0x20246146},
        {"Index= \t-5", "TermIndex", 0x20246146},
        {"Index=+-5", "TermIndex", 0x20246146},
        {"Index=+5", nullptr, 0},
        {"Index=\v\f 0x1F", nullptr, 0},
        {"Index=4294967296", "TermIndex", 0x20246146},
        {"Index=18446744073709551617", "TermIndex", 0x20246146},
        {"Index=0x100000001", "TermIndex", 0x20246146},
        {"Index=0000000000000000000001", nullptr, 0},
        {"Index=00000000000000000000000000000000000000000000000000000000000000000000000000177", nullptr, 0},
        {"PairTerminalNumber=-0", "PairTermNo", 0x20246145},
        {"PairTerminalNumber=-", "PairTermNo", 0x20246145},
        {"PairTerminalNumber=+0", nullptr, 0},
        {"PairTerminalNumber=++5", nullptr, 0},  // no digits: 0
        {"PairTerminalNumber=0x", nullptr, 0},   // 0, then an x
        {"PairTerminalNumber=4294967295", "PairTermNo", 0x20246145},
    };
    ExpectNumberCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(TerminalReaderTest, TextLimitsAndMissingItemsInOrder) {
    // Section 1 is complete but has texts that are too long, section 2 lacks Access and Index, and
    // section 3 is a bare header.
    project.Write("Terminal.hfs",
                  "[Terminal 1]\nBlockTag=fic100-a-block-tag-of-40-characters-x\n"
                  "ParameterName=P_A_R_A_M_E_T_E_R_N_A_M_E_O_F_4_0_X\nAccess=SUBSCRIBER12\n"
                  "VcrNumber=5\nPairTerminalNumber=1\nIndex=1\n"
                  "[Terminal 2]\nBlockTag=FIC100\nParameterName=PV\nVcrNumber=5\n"
                  "PairTerminalNumber=1\n"
                  "[Terminal 3]\n");
    ASSERT_EQ(ReadTerminalFile(&set), 0u);
    ASSERT_EQ(set.terminalCount, 1u);
    // Too long a text is cut without a report: the tag to 32 characters, Access to 8, and the
    // parameter name loses its final X.
    EXPECT_STREQ(set.terminals[0].BlockTag, "FIC100-A-BLOCK-TAG-OF-40-CHARACT");
    EXPECT_STREQ(set.terminals[0].ParameterName, "PARAMETERNAMEOF40");
    EXPECT_STREQ(set.terminals[0].Access, "SUBSCRIB");
    // The reader goes on after the first missing item, so section 2 yields two reports, in the
    // order of the items and not of the lines.
    std::vector<std::string> expected = Then(Missing("Terminal", "Access", 0x20246143),
                                             Missing("Terminal", "TermIndex", 0x20246146));
    // Without its line PairTerminalNumber is not given either.
    const char *items[] = {"BlockTag", "Param", "Access", "VCRNo", "PairTermNo", "TermIndex"};
    // The six codes run on from 0x20246141 in the order of the items, so item i has that code plus
    // i; TermIndex, the last, has 0x20246146.
    for (unsigned int i = 0; i < 6; ++i)
        expected = Then(expected, Missing("Terminal", items[i], 0x20246141 + i));
    EXPECT_EQ(Reports(), expected);
}

using VcrusageReaderTest = ReaderTest;

TEST_F(VcrusageReaderTest, SectionNumbersUsageTextAndMissingTag) {
    const std::string usage100(100, 'u');
    // 259 is 256 + 3, so it becomes a second record numbered 3. The header is also taken without
    // its blank, as in "VCRUsage 4". Section 5 has no tag and is dropped, which puts section 6
    // fourth in the table.
    project.Write("Vcrusage.hfs", "[VCR Usage 3]\nPdTag=ft-1\nVcrUsage=FM\n"
                                  "[VCR Usage 259]\nPdTag=FT-1\nVcrUsage=fm\n"
                                  "[VCRUsage 4]\nPdTag=FT-1\nVcrUsage=Fm\n"
                                  "[VCR Usage 5]\nVcrUsage=FM\n"
                                  "[VCR Usage 6]\nPdTag=FT-1\nVcrUsage=" + usage100 + "\n");
    ASSERT_EQ(ReadVcrusageFile(&set), 0u);
    ASSERT_EQ(set.vcrUsageCount, 4u);
    const struct {
        uint8_t number;
        // The tag is put in upper case but the usage text keeps its case, and of the 100
        // characters 79 are kept.
        std::string usage;
    } expected[] = {{3, "FM"}, {3, "fm"}, {4, "Fm"}, {6, usage100.substr(0, 79)}};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(set.vcrUsages[i].sectionNumber, expected[i].number) << i;
        EXPECT_STREQ(set.vcrUsages[i].PdTag, "FT-1");
        EXPECT_EQ(set.vcrUsages[i].VcrUsage, expected[i].usage) << i;
    }
    EXPECT_EQ(Reports(), Missing("Vcrusage", "DeviceTag", 0x20246151));
}

TEST_F(VcrusageReaderTest, MissingUsage) {
    // An empty usage counts as missing, unlike an empty PairTerminalNumber. "[VCR 2]" is not a
    // header of this kind, so its lack of a usage is not reported.
    project.Write("Vcrusage.hfs", "[VCR Usage 1]\nPdTag=FT-1\nVcrUsage=\n[VCR 2]\nPdTag=FT-2\n");
    ASSERT_EQ(ReadVcrusageFile(&set), 0u);
    EXPECT_EQ(set.vcrUsageCount, 0u);
    EXPECT_NE(set.vcrUsages, nullptr);  // room for the one header of the kind
    EXPECT_EQ(Reports(), Missing("Vcrusage", "Usage", 0x20246152));
}

}  // namespace
