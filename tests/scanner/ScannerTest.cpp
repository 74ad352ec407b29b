// SPDX-License-Identifier: MIT
// The host file scanner over texts held in buffers of their exact size, as a
// file map gives them: no terminating zero behind the last byte.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "HfsScanner.h"
#include "HostFileFixture.h"

namespace {

// A scanner over a copy of text in a heap block of exactly its size, so that
// a read past end is a read past the block.
struct Scan {
    // The defaults select device sections, so most key tests pass only a text. The view number
    // counts for view parameter sections: "[View 5 Parameter 1]" is found with viewNumber 5 and
    // passed over with 4.
    explicit Scan(const std::string &text, HfsSectionKind kind = HFS_SECTION_DEVICE,
                  int32_t viewNumber = 0)
        : bytes(new char[text.size() + 1]) {
        // No terminating zero is copied, so the end of the text has to come from text.size() and
        // never from strlen.
        memcpy(bytes.get(), text.data(), text.size());
        begin = bytes.get();
        // An empty text still needs a valid address; the block then has one byte.
        memset(&scanner, 0, sizeof scanner);
        // These fields are set after the memset, which would wipe them. What is not set here, such
        // as sectionNumber, sectionCount and value, starts as zero.
        scanner.sectionKind = kind;
        scanner.viewNumber = viewNumber;
        scanner.cursor = begin;
        scanner.end = begin + text.size();
    }
    // Owns the block that begin, scanner.cursor and scanner.end point into, so none of them may be
    // used once this Scan is gone.
    std::unique_ptr<char[]> bytes;
    const char *begin;
    HfsScanner scanner;

    // Runs the counting pass over the whole text from any cursor position. That pass leaves the
    // cursor at the end, so without the second rewind a following HFS_SEEK_NEXT would find no
    // header.
    unsigned int Count() {
        scanner.cursor = begin;
        SeekSection(HFS_SEEK_COUNT, &scanner);
        unsigned int count = scanner.sectionCount;
        scanner.cursor = begin;
        return count;
    }
    // The key lines of the current section as "key=value".
    std::vector<std::string> Keys() {
        // Reads on from the cursor and stops at the first call that finds no key, which leaves the
        // cursor at the next header or at the end. Each value is copied into a string because the
        // next call overwrites scanner.value. The key appears as its enum number, so an empty
        // PdTag gives "2=".
        std::vector<std::string> keys;
        while (NextKeyValue(&scanner) == 0)
            keys.push_back(std::to_string(scanner.keyKind) + "=" + scanner.value);
        return keys;
    }
};

// Lines without a key or header, to put behind a short text.
#define kBlankLines "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" \
                    "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"

// One header text, the section kind and view number to search with, and what the search must find.
struct HeaderCase {
    const char *text;
    HfsSectionKind kind;
    int32_t viewNumber;
    unsigned int count;
    int32_t number;  // of the first header, when count > 0
};

// Each text is counted first, then the first header is read for its number. For view parameter
// headers that number is the view's and not the parameter's: "[View 5 Parameter 1]" gives 5.
TEST(ScannerHeaderTest, HeaderFormsAndNumbers) {
    // Blanks around the words and digits are optional, the words are case-sensitive, a missing
    // number reads as 0, and a second number or a missing ']' rejects the header. '/' and ':' are
    // the ASCII neighbours of '0' and '9', so they test both bounds of the digit check. For the
    // wrap, 9999999999 - 2 * 4294967296 = 1410065407, and 4294967295 reads as -1 in the signed
    // field.
    const HeaderCase cases[] = {
        {"[ Device 3 ]\n", HFS_SECTION_DEVICE, 0, 1, 3},
        {"[Device3]\n", HFS_SECTION_DEVICE, 0, 1, 3},
        {"\t [\tDevice\t4\t]\n", HFS_SECTION_DEVICE, 0, 1, 4},
        {"[Device]\n", HFS_SECTION_DEVICE, 0, 1, 0},
        {"[Device 3] trailing words [Device 4]\n", HFS_SECTION_DEVICE, 0, 1, 3},
        {"[device 3]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Devices 3]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Device 3\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Device 3", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Dev", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[", HFS_SECTION_DEVICE, 0, 0, 0},
        {"x [Device 3]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Device 3 4]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Block 12]\n", HFS_SECTION_BLOCK, 0, 1, 12},
        {"[Block 12]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Parameter 40]\n", HFS_SECTION_PARAMETER, 0, 1, 40},
        {"[Terminal 7]\n", HFS_SECTION_TERMINAL, 0, 1, 7},
        {"[VCR Usage 2]\n", HFS_SECTION_VCR_USAGE, 0, 1, 2},
        {"[VCRUsage2]\n", HFS_SECTION_VCR_USAGE, 0, 1, 2},
        {"[VCR 2]\n", HFS_SECTION_VCR_USAGE, 0, 0, 0},
        {"[VCR usage 2]\n", HFS_SECTION_VCR_USAGE, 0, 0, 0},
        {"[View 5]\n", HFS_SECTION_VIEW, 0, 1, 5},
        {"[View 5 Parameter 1]\n", HFS_SECTION_VIEW, 0, 0, 0},
        {"[View 5 Parameter 1]\n", HFS_SECTION_VIEW_PARAMETER, 5, 1, 5},
        {"[View5Parameter]\n", HFS_SECTION_VIEW_PARAMETER, 5, 1, 5},
        {"[ View 5 Parameter 12345678901]\n", HFS_SECTION_VIEW_PARAMETER, 5, 0, 0},
        {"[View 5 Parameter 1]\n", HFS_SECTION_VIEW_PARAMETER, 4, 0, 0},
        {"[View 5]\n", HFS_SECTION_VIEW_PARAMETER, 5, 0, 0},
        {"[View Parameter 1]\n", HFS_SECTION_VIEW_PARAMETER, 0, 1, 0},
        {"[Type 1]\n", HFS_SECTION_TYPE, 0, 1, 1},
        {"[Device 3]\n", HFS_SECTION_NONE, 0, 0, 0},
        // Ten digits at most; a value above 32 bits wraps modulo 2^32.
        {"[Device 1234567890]\n", HFS_SECTION_DEVICE, 0, 1, 1234567890},
        {"[Device 0000000007]\n", HFS_SECTION_DEVICE, 0, 1, 7},
        {"[Device 12345678901]\n", HFS_SECTION_DEVICE, 0, 0, 0},
        {"[Device 4294967295]\n", HFS_SECTION_DEVICE, 0, 1, -1},
        {"[Device 4294967296]\n", HFS_SECTION_DEVICE, 0, 1, 0},
        {"[Device 9999999999]\n", HFS_SECTION_DEVICE, 0, 1, 1410065407},
        {"[View 4294967295 Parameter 1]\n", HFS_SECTION_VIEW_PARAMETER, -1, 1, -1},
        // Every count of digits, as one word reads up to seven at once.
        {"[Block 0]\n", HFS_SECTION_BLOCK, 0, 1, 0},
        {"[Block 09]\n", HFS_SECTION_BLOCK, 0, 1, 9},
        {"[Block 123]\n", HFS_SECTION_BLOCK, 0, 1, 123},
        {"[Block 4567]\n", HFS_SECTION_BLOCK, 0, 1, 4567},
        {"[Block 80901]\n", HFS_SECTION_BLOCK, 0, 1, 80901},
        {"[Block 654321]\n", HFS_SECTION_BLOCK, 0, 1, 654321},
        {"[Block 7654321]\n", HFS_SECTION_BLOCK, 0, 1, 7654321},
        {"[Block 9999999]\n", HFS_SECTION_BLOCK, 0, 1, 9999999},
        {"[Block 87654321]\n", HFS_SECTION_BLOCK, 0, 1, 87654321},
        {"[Block 100000000]\n", HFS_SECTION_BLOCK, 0, 1, 100000000},
        {"[Block 12:]\n", HFS_SECTION_BLOCK, 0, 0, 0},
        {"[Block 12/]\n", HFS_SECTION_BLOCK, 0, 0, 0},
        {"[Block 1\xFA]\n", HFS_SECTION_BLOCK, 0, 0, 0},
        {"[View 4567 Parameter 89]\n", HFS_SECTION_VIEW_PARAMETER, 4567, 1, 4567},
        {"[View 1234567 Parameter 7654321]\n", HFS_SECTION_VIEW_PARAMETER, 1234567, 1, 1234567},
    };
    for (const HeaderCase &c : cases) {
        // Alone, and with the file going on behind it, where a header is
        // matched at one look.
        for (const std::string &text : {std::string(c.text), std::string(c.text) + kBlankLines}) {
            // The label leaves out the 64 blank lines and only notes that they were added.
            SCOPED_TRACE(text.substr(0, strlen(c.text)) + (text.size() > strlen(c.text) ? " + lines" : ""));
            Scan scan(text, c.kind, c.viewNumber);
            // Fatal, since the number checked below means nothing if the count is wrong; the
            // remaining cases are then not run.
            ASSERT_EQ(scan.Count(), c.count);
            EXPECT_EQ(scan.scanner.cursor, scan.begin);
            if (c.count == 0) continue;
            // No case expects 77, so a seek that leaves the number unwritten fails even for
            // "[Device]", where the zero from the constructor would have passed.
            scan.scanner.sectionNumber = 77;
            SeekSection(HFS_SEEK_NEXT, &scan.scanner);
            EXPECT_EQ(scan.scanner.sectionNumber, c.number);
        }
    }
}

// One pass yields view and view parameter headers in file order. It passes over "[View 9 Parameter
// 1 x]" for its extra word, "[Device 1]" for its kind and "[View 8" for its missing ']'.
TEST(ScannerHeaderTest, ViewHeadersOfBothKindsInOnePass) {
    const std::string text = "[View 3]\n[View 3 Parameter 1]\n[ View 4 ]\n[View 3 Parameter2]\n"
                             "[View 9 Parameter 1 x]\n[Device 1]\n  [View 7 Parameter 12]\n[View 8";
    for (const std::string &bytes : {text, text + kBlankLines}) {
        Scan scan(bytes, HFS_SECTION_VIEW);
        std::vector<std::string> found;
        // No header here has view -1, so a parameter header that failed to set the number would
        // show up in the list.
        int32_t viewNumber = -1;
        for (HfsSectionKind kind; (kind = NextViewHeader(&scan.scanner, &viewNumber)) != HFS_SECTION_NONE;) {
            // The number arrives in a different place for each kind: in scanner.sectionNumber for
            // a view, in the output argument for a view's parameters.
            found.push_back(kind == HFS_SECTION_VIEW ? "view " + std::to_string(scan.scanner.sectionNumber)
                                                     : "parameters of " + std::to_string(viewNumber));
            // The kind found is only returned; the kind the scanner searches for must stay as it
            // was set.
            EXPECT_EQ(scan.scanner.sectionKind, HFS_SECTION_VIEW);
        }
        EXPECT_EQ(found, (std::vector<std::string>{"view 3", "parameters of 3", "view 4", "parameters of 3",
                                                   "parameters of 7"}));
        EXPECT_EQ(scan.scanner.cursor, scan.scanner.end);
    }
}

// Of the five bracketed headers three count: "[Block 1]" is of another kind, and "[Device 8]"
// stands behind a ';'.
TEST(ScannerHeaderTest, CountingPassEndsAtEndAndReadingPassStepsHeaderByHeader) {
    Scan scan("PdTag=before\n[Device 9]\nPdTag=A\n[Block 1]\nPdTag=X\n"
              "[Device 2]\r\n;[Device 8]\n  [Device 5]\n");
    // Called directly and not through Count, whose rewind would hide where the counting pass
    // leaves the cursor.
    SeekSection(HFS_SEEK_COUNT, &scan.scanner);
    EXPECT_EQ(scan.scanner.sectionCount, 3u);
    EXPECT_EQ(scan.scanner.cursor, scan.scanner.end);

    scan.scanner.cursor = scan.begin;
    const int32_t numbers[] = {9, 2, 5};
    for (int32_t number : numbers) {
        SeekSection(HFS_SEEK_NEXT, &scan.scanner);
        EXPECT_EQ(scan.scanner.sectionNumber, number);
    }
    // No header left: the cursor goes to the end and the number stays.
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    EXPECT_EQ(scan.scanner.cursor, scan.scanner.end);
    EXPECT_EQ(scan.scanner.sectionNumber, 5);
}

// The first seek reads 1. The second meets "[Device 6" without its ']', goes to the end and must
// not store the 6.
TEST(ScannerHeaderTest, TornHeaderAtTheEndLeavesTheNumber) {
    Scan scan("[Device 1]\n[Device 6");
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    EXPECT_EQ(scan.scanner.cursor, scan.scanner.end);
    EXPECT_EQ(scan.scanner.sectionNumber, 1);
}

// result is what NextKeyValue returns: 0 for a key line found, -1 for none. key and value are
// compared only when it is 0.
struct KeyCase {
    const char *line;
    int result;
    HfsKeyKind key;
    const char *value;
};

TEST(ScannerKeyTest, KeyLinesAndValues) {
    // A key matches by its beginning, so "PdTagX" and "PdTag X" both read as PdTag. The value runs
    // from the first '=' to a ';' or the line end and loses its trailing blanks but keeps its
    // leading ones: "PdTag = FT100" gives " FT100", while "PdTag=  ;x" gives an empty value.
    const KeyCase cases[] = {
        {"NodeAddress=0x10 ; primary", 0, HFS_KEY_NODEADDRESS, "0x10"},
        {"NodeAddress=17;", 0, HFS_KEY_NODEADDRESS, "17"},
        {"PdTag = FT100", 0, HFS_KEY_PDTAG, " FT100"},
        {"PdTag=FT100 \t ", 0, HFS_KEY_PDTAG, "FT100"},
        {"PdTag=FT 100", 0, HFS_KEY_PDTAG, "FT 100"},
        {" \t PdTag=FT100", 0, HFS_KEY_PDTAG, "FT100"},
        {"PdTag=", 0, HFS_KEY_PDTAG, ""},
        {"PdTag=  ;x", 0, HFS_KEY_PDTAG, ""},
        {"PdTag=a;b;c", 0, HFS_KEY_PDTAG, "a"},
        {"PdTag=a=b", 0, HFS_KEY_PDTAG, "a=b"},
        {"PdTagX=FT100", 0, HFS_KEY_PDTAG, "FT100"},
        {"PdTag X = FT100", 0, HFS_KEY_PDTAG, " FT100"},
        {"DSx=1", 0, HFS_KEY_DS, "1"},
        {"VcrUsage=FM", 0, HFS_KEY_VCRUSAGE, "FM"},
        {"Access=SUB", 0, HFS_KEY_ACCESS, "SUB"},
        {"BlockTag=FIC100", 0, HFS_KEY_BLOCKTAG, "FIC100"},
        {"DataSize=4", 0, HFS_KEY_DATASIZE, "4"},
        {"DataType=4", 0, HFS_KEY_DATATYPE, "4"},
        {"ViewType=VIEW1", 0, HFS_KEY_VIEWTYPE, "VIEW1"},
        {"BlockType=AI", 0, HFS_KEY_BLOCKTYPE, "AI"},
        {"VcrNumber=5", 0, HFS_KEY_VCRNUMBER, "5"},
        {"BlockIndex=400", 0, HFS_KEY_BLOCKINDEX, "400"},
        {"View1Index=1", 0, HFS_KEY_VIEW1INDEX, "1"},
        {"View2Index=2", 0, HFS_KEY_VIEW2INDEX, "2"},
        {"View3Index=3", 0, HFS_KEY_VIEW3INDEX, "3"},
        {"View4Index=4", 0, HFS_KEY_VIEW4INDEX, "4"},
        {"DeviceClass=BASIC", 0, HFS_KEY_DEVICECLASS, "BASIC"},
        {"ParameterName=PV", 0, HFS_KEY_PARAMETERNAME, "PV"},
        {"ParameterIndex=7", 0, HFS_KEY_PARAMETERINDEX, "7"},
        {"PairTerminalNumber=0", 0, HFS_KEY_PAIRTERMINALNUMBER, "0"},
        {"Index=300", 0, HFS_KEY_INDEX, "300"},
        {";PdTag=FT100", -1, HFS_KEY_NONE, ""},
        {"pdtag=FT100", -1, HFS_KEY_NONE, ""},
        {"Pd=Tag", -1, HFS_KEY_NONE, ""},
        {"Tag=FT100", -1, HFS_KEY_NONE, ""},
        {"PdTag FT100", -1, HFS_KEY_NONE, ""},
        {"", -1, HFS_KEY_NONE, ""},
    };
    for (const KeyCase &c : cases) {
        // At the file's end, and with blank lines behind, where most lines
        // are read at one look; both ways read alike.
        for (const char *ending : {"", "\n", "\r\n", "\n" kBlankLines, "\r\n" kBlankLines}) {
            // The header in front is needed because the seek below has to enter a section before a
            // key is read.
            std::string text = std::string("[Device 1]\n") + c.line + ending;
            SCOPED_TRACE(text);
            Scan scan(text);
            SeekSection(HFS_SEEK_NEXT, &scan.scanner);
            ASSERT_EQ(NextKeyValue(&scan.scanner), c.result);
            if (c.result == 0) {
                EXPECT_EQ(scan.scanner.keyKind, c.key);
                EXPECT_STREQ(scan.scanner.value, c.value);
                // The text holds a single key line, so a second call must find nothing, whatever
                // the line ending.
                EXPECT_EQ(NextKeyValue(&scan.scanner), -1);
            }
            // No header follows, so the call that returned -1 must have run to the end, whichever
            // branch was taken.
            EXPECT_EQ(scan.scanner.cursor, scan.scanner.end);
        }
    }
}

// Keys outside device sections must not appear: the first seek passes over "PdTag=before", and the
// seek to "[Device 2]" passes over the key of "[Block 1]".
TEST(ScannerKeyTest, SectionEndsAtAnyHeaderAndSkipsOtherLines) {
    Scan scan("PdTag=before\n"
              "[Device 1]\n"
              "PdTag FT100\n"          // no '=': skipped, the next line is read
              "NodeAddress=5\n"
              "\n"
              "garbage\n"
              "PdTag=\n"               // empty value; the scan goes on
              "DeviceClass=BASIC\n"
              "[Block 1]\n"            // ends the section
              "PdTag=X\n"
              "[Device 2]\n"
              "PdTag=B");
    ASSERT_EQ(scan.Count(), 2u);
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    // The numbers are HfsKeyKind values: 16 is NodeAddress, 2 PdTag and 17 DeviceClass.
    // Renumbering that enum changes these expectations.
    EXPECT_EQ(scan.Keys(), (std::vector<std::string>{"16=5", "2=", "17=BASIC"}));
    EXPECT_EQ(*scan.scanner.cursor, '[');
    EXPECT_EQ(NextKeyValue(&scan.scanner), -1);  // stays at the header
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    EXPECT_EQ(scan.scanner.sectionNumber, 2);
    // The last line has no LF; its value must still be read up to the end.
    EXPECT_EQ(scan.Keys(), std::vector<std::string>{"2=B"});
}

TEST(ScannerKeyTest, LineEndsCrLfLfAlone) {
    const std::string text = "[Device 1]\nPdTag=FT1 ; c\nNodeAddress=5\nDeviceClass=BASIC\n";
    // Both texts must give the same keys, with nothing of the line end left in a value.
    for (const std::string &bytes : {text, Crlf(text)}) {
        Scan scan(bytes);
        SeekSection(HFS_SEEK_NEXT, &scan.scanner);
        EXPECT_EQ(scan.Keys(), (std::vector<std::string>{"2=FT1", "16=5", "17=BASIC"}));
    }
}

TEST(ScannerKeyTest, LongValueIsCutTo1023AndTheBytesBehindAreZero) {
    const std::string longValue(1500, 'v');
    Scan scan("[Device 1]\nVcrUsage=" + longValue + "\nPdTag=FT1\n");
    SeekSection(HFS_SEEK_NEXT, &scan.scanner);
    ASSERT_EQ(NextKeyValue(&scan.scanner), 0);
    // The cut leaves room for the terminating zero in the last byte of value.
    EXPECT_EQ(std::string(scan.scanner.value), longValue.substr(0, HFS_VALUE_SIZE - 1));
    // The characters cut off are skipped with their line, so this call reads PdTag and not the
    // rest of the long value.
    ASSERT_EQ(NextKeyValue(&scan.scanner), 0);
    EXPECT_STREQ(scan.scanner.value, "FT1");
    // Starts at 3, behind "FT1". The long value filled the buffer before, so a 'v' would remain
    // here if the scanner wrote only a terminator.
    for (size_t i = 3; i < HFS_VALUE_SIZE; ++i) ASSERT_EQ(scan.scanner.value[i], '\0') << i;
}

// Every cut of a file ends somewhere inside a header, key or value; scanning
// each prefix in a block of its exact size must stay inside it.
TEST(ScannerKeyTest, EveryPrefixOfAFileScansWithinItsBytes) {
    const std::string text = Crlf(
        "\xEF\xBB\xBF; comment\n[ VCR Usage 12 ]\n  PdTag = FT-1 ; x\nVcrUsage=FM\t\n"
        "[View 3 Parameter 4]\nParameterName=PV\n[VCRUsage 1234567890]\nAccess=\n[VCR");
    // The view number 3 passed below matches "[View 3 Parameter 4]", so both kinds find sections
    // once the prefix is long enough.
    for (HfsSectionKind kind : {HFS_SECTION_VCR_USAGE, HFS_SECTION_VIEW_PARAMETER}) {
        // Includes both the empty prefix and the whole text.
        for (size_t length = 0; length <= text.size(); ++length) {
            Scan scan(text.substr(0, length), kind, 3);
            unsigned int count = scan.Count();
            for (unsigned int i = 0; i < count; ++i) {
                SeekSection(HFS_SEEK_NEXT, &scan.scanner);
                // The keys are thrown away; reading them is what moves the scanner over each cut.
                scan.Keys();
            }
            // Not an equality: when a prefix holds no matching header, Count has rewound the
            // cursor to the start and the loop does not run.
            EXPECT_LE(scan.scanner.cursor, scan.scanner.end);
        }
    }
}

TEST(ScannerTextTest, ByteOrderMarkIsSkippedOnlyWhole) {
    // Only the three bytes together at the very start are skipped; two of them, or all three
    // behind a blank, stay.
    struct Case {
        std::string text;
        size_t skipped;
    } cases[] = {{"\xEF\xBB\xBF[Device 1]", 3}, {"\xEF\xBB\xBF", 3}, {"\xEF\xBB", 0},
                 {"[Device 1]", 0},           {"", 0},             {" \xEF\xBB\xBF", 0}};
    for (const Case &c : cases) {
        Scan scan(c.text);
        EXPECT_EQ(SkipByteOrderMark(scan.begin, scan.scanner.end), scan.begin + c.skipped);
    }
}

TEST(ScannerTextTest, BlanksAndLines) {
    // By offset: blanks at 0 to 2, 'x' at 3, LF at 4, 'y' at 5, end at 6.
    Scan scan(" \t x\ny");
    const char *to = nullptr;
    SkipBlanks(scan.begin, scan.scanner.end, &to);
    EXPECT_EQ(to, scan.begin + 3);
    SkipBlanks(scan.begin, scan.begin + 2, &to);  // never beyond the end given
    EXPECT_EQ(to, scan.begin + 2);
    // SkipLine takes a length where SkipBlanks takes an end pointer, and it stops on the LF at 4,
    // not behind it.
    SkipLine(scan.begin, &to, 6);
    EXPECT_EQ(to, scan.begin + 4);
    SkipLine(scan.begin + 5, &to, 1);  // no LF: from + length
    EXPECT_EQ(to, scan.begin + 6);
}

TEST(ScannerTextTest, RemoveSeparatorsAndCopyUpper) {
    // '@', '[', '`' and '{' are the ASCII neighbours of the letter ranges, so they test the bounds
    // of the upper-casing; bytes above 127 stay as they are. RemoveSeparators drops '-', '/' and
    // '_' and keeps the case. The blank before "09" ends the hex escape, which would otherwise
    // take in the digits.
    const struct {
        const char *source, *separatorFree, *upper;
    } cases[] = {
        {"OUT_SCALE/1-a", "OUTSCALE1a", "OUT_SCALE/1-A"},
        {"PV_D", "PVD", "PV_D"},
        {"-/_", "", "-/_"},
        {"", "", ""},
        {"az{}@[`\xE4\xB5 09", "az{}@[`\xE4\xB5 09", "AZ{}@[`\xE4\xB5 09"},
    };
    for (const auto &c : cases) {
        char buffer[128];
        RemoveSeparators(c.source, buffer);
        EXPECT_STREQ(buffer, c.separatorFree);
        CopyUpper(c.source, buffer);
        EXPECT_STREQ(buffer, c.upper);
        // In place, as the readers use them.
        strcpy(buffer, c.source);
        // Works on one buffer because dropping characters never makes the result longer than the
        // source.
        RemoveSeparators(buffer, buffer);
        EXPECT_STREQ(buffer, c.separatorFree);
    }
    const std::string longText(70, 'a');
    char buffer[128];
    // With the buffer full of 'x', the zero that ends the cut copy can only come from CopyUpper.
    memset(buffer, 'x', sizeof buffer);
    CopyUpper(longText.c_str(), buffer);
    EXPECT_EQ(std::string(buffer), std::string(HFS_COPY_UPPER_MAX, 'A'));
}

}  // namespace
