// SPDX-License-Identifier: MIT
// The library's readers against the oracle, the straightforward readers they
// replaced: on generated host file sets of every shape and on small sets made
// to hit the corners, both must give the same six tables, field by field, the
// same parameter lists, the same journal line by line (source lines aside, which
// move with the code), the same allocations, and after development the same
// record.
#include <string.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevelopDef.h"
#include "HfsGen.h"
#include "HostFileFixture.h"
#include "HostFileSet.h"
#include "Journal.h"
#include "Oracle.h"
#include "OracleCompare.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"

namespace {

// The caller's record with the terminals wired.
std::unique_ptr<QZEEdtIOMFbusData> Wired(const std::vector<HfsGenWire> &wiring) {
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    // Terminals beyond the wiring stay all zero, and no leftover memory can make the two records
    // differ.
    memset(record.get(), 0, sizeof *record);
    // Wires beyond the number of terminals are dropped, so the loop stays inside the array.
    for (size_t t = 0; t < wiring.size() && t < QZE_FB_TERMINALS; ++t) {
        // strncpy fills the rest of the field with zeros after a shorter text.
        strncpy(record->terminals[t].BlockTag, wiring[t].blockTag.c_str(),
                sizeof record->terminals[t].BlockTag);
        strncpy(record->terminals[t].ParameterName, wiring[t].parameterName.c_str(),
                sizeof record->terminals[t].ParameterName);
        record->terminals[t].direction = wiring[t].direction;
    }
    return record;
}

std::string Compare(const std::string &folder, const std::vector<HfsGenWire> &wiring,
                    size_t *journalLines = nullptr) {
    // Both readings start from one wiring, so a difference comes from the readers or from the
    // development. The result is empty when they agree, otherwise a description of the first
    // difference.
    const std::unique_ptr<QZEEdtIOMFbusData> prepared = Wired(wiring);
    OracleReading oracle(OracleGetHostFileSet, OracleDevelopDef, folder, *prepared);
    OracleReading library(GetHostFileSet, DevelopDef, folder, *prepared);
    // The library's lines are enough for the count, because a journal that differs from the
    // oracle's is reported as a difference anyway.
    if (journalLines != nullptr) *journalLines = library.readJournal.size();
    return FirstOracleDifference(oracle, library);
}

struct GeneratedCase {
    const char *name;
    HfsGenOptions options;
    // Stated apart from the options, so that the test checks a written expectation instead of
    // deriving it from the faults switch.
    bool reportsExpected;
};

// The four switches are all bool, and the compiler would not notice two of them exchanged.
// Shape(1, false, true, false, false) turns on paramsFirst only.
HfsGenOptions Shape(unsigned int scale, bool interleaved, bool paramsFirst, bool repeatedViews,
                    bool faults) {
    HfsGenOptions o;
    o.scale = scale;
    o.interleaved = interleaved;
    o.paramsFirst = paramsFirst;
    o.repeatedViews = repeatedViews;
    o.faults = faults;
    return o;
}

// Each switch is first tried alone, so that a failing case points to one shape, and then all of
// them together, where they can affect each other.
const GeneratedCase kGeneratedCases[] = {
    {"Scale1", Shape(1, false, false, false, false), false},
    {"Scale2", Shape(2, false, false, false, false), false},
    {"Interleaved", Shape(1, true, false, false, false), false},
    {"ParamsFirst", Shape(1, false, true, false, false), false},
    {"RepeatedViews", Shape(1, false, false, true, false), false},
    {"Faults", Shape(1, false, false, false, true), true},
    {"EveryShapeWithFaults", Shape(1, true, true, true, true), true},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GeneratedCase &c, std::ostream *os) { *os << c.name; }

class GeneratedSetTest : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedSetTest, SameTablesReportsAndRecordAsTheOracle) {
    const GeneratedCase &c = GetParam();
    ProjectFolder folder(false);
    HfsGenSet set = HfsGenerate(c.options);
    std::string error;
    // The readers can also agree about a file that is not there, so a failed write has to end the
    // test before the comparison could pass for nothing.
    ASSERT_TRUE(HfsGenWrite(set, folder.path(), &error)) << error;
    size_t journalLines = 0;
    EXPECT_EQ(Compare(folder.path(), set.wiring, &journalLines), "");
    // The faulty shapes must reach the report paths, the clean ones none.
    if (c.reportsExpected) {
        // Agreement means little if neither side had anything to report; the lower limit proves
        // that the faults were really met.
        EXPECT_GT(journalLines, 10u);
    } else {
        EXPECT_EQ(journalLines, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GeneratedSetTest, ::testing::ValuesIn(kGeneratedCases),
                         [](const ::testing::TestParamInfo<GeneratedCase> &info) {
                             // The names become part of the test names, so they have to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Small sets at the corners. Files not given are those of the minimal set.
struct SmallCase {
    const char *name;
    // The one file that the case replaces in the minimal set.
    const char *file;
    const char *text;
    // The texts are written with \n alone; this is handed to Write to choose the line ends in the
    // file.
    bool crlf;
};

// No case states the right result, only an input on which both readers must agree. Many sit at a
// limit: 4294967299 is 2^32 + 3 and would become view 3 in 32 bits, 4294967297 would become 1, and
// 255 and 256 or 0xFFFF and 0x10000 lie on either side of 8 and 16 bits. Others are about order,
// such as a parameter of view 2 ahead of view 2 itself, or view 9, which has a parameter but no
// section.
const SmallCase kSmallCases[] = {
    {"ViewParametersAnywhere", "View.hfs",
     "[View 2 Parameter 1]\nParameterName=PV\nDataSize=4\n"
     "[View 1]\nViewType=VIEW1\nBlockTag=FIC100\nBlockType=AI\n"
     "[View 1 Parameter 1]\nParameterName=OUT\nDataSize=5\n"
     "[View 9 Parameter 1]\nParameterName=NOWHERE\n"
     "[View 2]\nViewType=VIEW2\nBlockType=AI\n"
     "[View 1 Parameter 2]\nParameterName=SP\nDataSize=4\n"
     "[View 2 Parameter 2]\nParameterName=MODE_BLK\nDataSize=4\n",
     true},
    {"RepeatedViewNumbersAndGivingUp", "View.hfs",
     "[View 4]\nViewType=VIEW1\nBlockTag=fic100\nBlockType=AI\n"
     "[View 4 Parameter 1]\nParameterName=PV\nDataSize=4\n"
     "[View 4 Parameter 2]\nParameterName=OUT\n"
     "[View 4 Parameter 3]\nDataSize=5\n"
     "[View 5]\nViewType=VIEW3\nBlockType=AI\n"
     "[View 5 Parameter 1]\nDataSize=300\n"
     "[View 4]\nViewType=VIEW2\nBlockTag=FIC100\nBlockType=AI\n"
     "[View 6]\nViewType=VIEW4_2\nBlockType=AI\n"
     "[View 6 Parameter 1]\nParameterName=SP\nDataSize=1\n",
     true},
    {"HeaderForms", "View.hfs",
     "\xEF\xBB\xBF; views\nDataSize=1\n"
     "[ View 3 ]\nViewType=VIEW1\nBlockType=AI\n"
     "[View3Parameter1]\nParameterName=PV\nDataSize=4\n"
     "  [ View 3  Parameter  2 ] trailing\nParameterName=OUT\nDataSize=4\n"
     "[View 3 Parameter 3\nParameterName=TORN\nDataSize=4\n"
     "[View 03 Parameter 4]\nParameterName=SP\nDataSize=4\n"
     "[View 00000000003 Parameter 5]\nParameterName=ELEVEN\nDataSize=4\n"
     "[View 4294967299 Parameter 6]\nParameterName=WRAPPED\nDataSize=4\n"
     "[View Parameter 1]\nParameterName=ZERO\nDataSize=4\n"
     "[View]\nViewType=VIEW2\nBlockType=AI\n"
     "[view 3 Parameter 7]\nParameterName=LOWER\nDataSize=4\n"
     "[Views 3]\nViewType=VIEW3\nBlockType=AI\n"
     "[View 3 Parameters 8]\nParameterName=PLURAL\nDataSize=4\n"
     "[Block 1]\n[View 3 Parameter 9]\n; nothing\n"
     "[View 4294967299]\nViewType=VIEW4\nBlockType=AI\n",
     true},
    {"LinesEndingInLfAlone", "View.hfs",
     "[View 1]\nViewType=VIEW1\nBlockType=AI\n[View 1 Parameter 1]\nParameterName=PV\n"
     "DataSize=4\n[View 1 Parameter 2]\nParameterName=OUT\nDataSize=5\n",
     false},
    {"KeysAndValues", "Device.hfs",
     "PdTag=BEFORE\n"
     "[Device 1]\nPdTagX=ft-1\nNodeAddress = 0x1F ; hex\nDeviceClass=BASIC\t \n"
     "[Device 2]\nPdTag=FT-2\nNodeAddress=010\nDeviceClass=\nDeviceClass=LINK;MASTER\n"
     "[Device 3]\nPdTag=FT-3\nNodeAddress=-1\nNodeAddress=+7\nDeviceClass=HOSTINTERFACE_X\n"
     "[Device 4]\nPdTag=FT-4\nNodeAddress=99999999999999999999\nDeviceClass=BASIC\n"
     "[Device 5]\nPdTag= ft-5\nNodeAddress=12abc\nDeviceClass=BASIC\n"
     "[Device 6]\nPdTag=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\nNodeAddress=  255\n"
     "DeviceClass=A-CLASS-LONGER-THAN-THIRTEEN\n"
     "[Device 7]\nPdTag=FT-7\nNodeAddress=256\nNodeAddress=0x\nNodeAddress\nDeviceClass=B\n"
     "[Device 8]\n;PdTag=COMMENT\nNodeAddress=4294967297\nDeviceClass=BASIC\n"
     "[Device 9]\nPdTag=FT-9\nNodeAddress=\t9\nDeviceClass=BASIC\nDS=1\nDataType=2\n",
     true},
    {"ParametersOfBlocksThatComeBack", "Blkparam.hfs",
     "[Parameter 1]\nBlockTag=FIC100\nParameterName=PV\nParameterIndex=7\n"
     "[Parameter 1]\nBlockTag=FIC100\nParameterName=ALARM_SUM\nParameterIndex=17\n"
     "[Parameter 2]\nBlockTag=RS-1\nParameterName=MODE_BLK\nParameterIndex=5\n"
     "[Parameter 3]\nBlockTag=fic100\nParameterName=OUT\nParameterIndex=8\n"
     "[Parameter 4]\nBlockTag=NOSUCH\nParameterName=A\nParameterIndex=1\n"
     "[Parameter 5]\nBlockTag=NOSUCH\nParameterName=B\nParameterIndex=2\n"
     "[Parameter 6]\nBlockTag=FIC100\nParameterName=SP\n"
     "[Parameter 7]\nBlockTag=RS-1\nParameterName=ST_REV\nParameterIndex=0x10000\n"
     "[Parameter 8]\nBlockTag=RS-1\nParameterName=OUT_SCALE/1-a\nParameterIndex=0xFFFF\n"
     "[Parameter 9]\nBlockTag=FIC100\nParameterName=MODE_BLK\nParameterIndex=5\n"
     "[Parameter 10]\nBlockTag=TWIN\nParameterName=X\nParameterIndex=3\n",
     true},
    {"RepeatedBlockTags", "Blkinfo.hfs",
     "[Block 1]\nBlockTag=TWIN\nBlockType=AI\nBlockIndex=400\nPdTag=FT-1\n"
     "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n"
     "[Block 2]\nBlockTag=FIC100\nBlockType=AI\nBlockIndex=1000\nPdTag=FT-1\n"
     "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n"
     "[Block 3]\nBlockTag=twin\nBlockType=AO\nBlockIndex=500\nPdTag=FT-1\n"
     "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n"
     "[Block 4]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockIndex=0\nPdTag=FT-1\n"
     "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n"
     "[Block 5]\nBlockTag=RS-1\nBlockType=RESOURCE\nBlockIndex=40\nPdTag=FT-1\n"
     "View1Index=1\nView2Index=2\nView3Index=3\nView4Index=4\n",
     true},
    {"NoSectionsAtAll", "Terminal.hfs", "; no terminals\n\n   \n[Terminals 1]\nAccess=SUB\n", true},
};

void PrintTo(const SmallCase &c, std::ostream *os) { *os << c.name; }

class SmallSetTest : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallSetTest, SameTablesReportsAndRecordAsTheOracle) {
    const SmallCase &c = GetParam();
    ProjectFolder folder;
    // The minimal set has to come first: written afterwards, it would put its own version of the
    // case's file back.
    folder.WriteMinimalSet();
    folder.Write(c.file, c.text, c.crlf);
    // The minimal set's block parameters, wired in and out.
    const std::vector<HfsGenWire> wiring = {
        {"fic100", "PV", 1}, {"FIC100", "OUT", 2}, {"FIC100", "SP", 2}, {"RS-1", "MODE_BLK", 1},
        {"TWIN", "X", 1},
    };
    // The wires are the same for every case, so some find nothing in the replaced file. TWIN is
    // wired because RepeatedBlockTags has that tag twice, as TWIN and twin, and the block that is
    // picked can then show in the record.
    EXPECT_EQ(Compare(folder.path(), wiring), "");
}

INSTANTIATE_TEST_SUITE_P(Corners, SmallSetTest, ::testing::ValuesIn(kSmallCases),
                         [](const ::testing::TestParamInfo<SmallCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(MissingFileTest, AMissingViewFileOrBlockFileReadsAlike) {
    // A fresh folder per round, so that just one file is missing at a time.
    for (const char *missing : {"View.hfs", "Blkinfo.hfs"}) {
        ProjectFolder folder;
        folder.WriteMinimalSet();
        folder.Remove(missing);
        // With no wires the terminals stay empty, and the comparison is about the tables and the
        // journal of the incomplete set.
        EXPECT_EQ(Compare(folder.path(), {}), "") << missing;
    }
}

}  // namespace

namespace {

// Key lines at the edges of the one-look reading: zero bytes in values and in
// front of them, names with text or blanks between them and the '=', lines
// that end within and beyond 32 bytes, values of every length up to past the
// field, and a last line without CR LF close to the end of the file.
TEST(EdgeBytesTest, ZeroBytesNamesAndLineLengthsReadAsTheOracleReads) {
    // Built by count, because a "\0" literal appended as a C string ends at once and would add
    // nothing.
    const std::string z(1, '\0');
    // The zero byte stands inside a tag, inside a number, behind a key name, at the front of a
    // value, in a comment and, in device 3, after 19 characters of a 50-character value. Device 2
    // also repeats PdTag, so a wrongly accepted line could change which tag remains.
    std::string device = "[Device 1]\r\nPdTag=FT" + z + "X\r\nNodeAddress=1" + z + "7\r\n"
                         "DeviceClass=BASIC\r\n"
                         "[Device 2]\r\nPdTag" + z + "=NOKEY\r\nPdTag=" + z + "EMPTY\r\n"
                         "PdTag =  ft-2 \t; tail" + z + "\r\nNodeAddress\t=\t0x2\r\n"
                         "DeviceClass=" + std::string(40, 'c') + "\r\n"
                         "[Device 3]\r\nPdTagLonger=ft-3\r\nNodeAddress=3\r\n"
                         "DeviceClass=" + std::string(19, 'd') + z + std::string(30, 'e') + "\r\n";
    // Each round varies three values at once. Length 27 gives section 37, a tag of 27 times 'b',
    // address 28 and a class of 12 letters. The key and its blanks take 8 characters, so the tag
    // line reaches 32 at length 24 and both sides of that edge are covered.
    for (int length = 0; length < 40; ++length) {
        device += "[Device " + std::to_string(10 + length) + "]\r\n  PdTag=" +
                  std::string((size_t)length, 'a' + (char)(length % 26)) + "\r\nNodeAddress=" +
                  std::to_string(length + 1) + "\r\nDeviceClass=" + std::string((size_t)length % 15, 'K') +
                  "\r\n";
    }
    // This has to remain the last piece: anything appended after it would become part of the tag.
    device += "[Device 99]\r\nNodeAddress=9\r\nDeviceClass=LAST\r\nPdTag=ENDS-HERE";
    // The second name has 31 separators in front of "pv", which puts its letters at the end of a
    // 33-character name. The third alternates letters and separators over its whole length. The
    // indexes add a leading zero, 011, and a zero byte ahead of the digits.
    std::string blkparam =
        "[Parameter 1]\r\nBlockTag=FIC100\r\nParameterName=OUT_" + z + "SCALE\r\nParameterIndex=9\r\n"
        "[Parameter 2]\r\nBlockTag=FIC100\r\nParameterName=" + std::string(31, '_') + "pv\r\n"
        "ParameterIndex=10\r\n"
        "[Parameter 3]\r\nBlockTag=FIC100\r\nParameterName=a-b/c_d-e/f_g-h/i_j-k/l_m-n/o_p-q/r_s\r\n"
        "ParameterIndex=011\r\n"
        "[Parameter 4]\r\nBlockTag=FIC100\r\nParameterName=SP\r\nParameterIndex=" + z + "12\r\n";
    // Short names as one 16-byte block takes them: separators first, last,
    // side by side and alone, cases and bytes from 0x80 up, 15 and 16
    // characters, and a name given twice, the shorter last.
    const char *const names[] = {"_pv", "pv_", "a__b-/c", "-", "--/__", "MiXeD_case", "\xE4_\xC4z",
                                 "abcdefghijklmno", "abcdefghijklmnop", "a_b_c_d_e_f_g_h"};
    // Continues after the four sections above, and the ten names take 5 to 14. Number and index
    // are the same, so a name that ends up with another one's index shows.
    int section = 5;
    for (const char *name : names) {
        // The tag is in lower case here and in upper case above, so the lookup of the block meets
        // both spellings.
        blkparam += "[Parameter " + std::to_string(section) + "]\r\nBlockTag=fic100\r\nParameterName=" + name +
                    "\r\nParameterIndex=" + std::to_string(section) + "\r\n";
        ++section;
    }
    // Name and tag are each given twice in one section, the shorter one last, so that characters
    // left over from the longer text would show.
    blkparam += "[Parameter 20]\r\nBlockTag=FIC100\r\nParameterName=LONGER_NAME_FIRST_XYZ\r\n"
                "ParameterName=pv\r\nBlockTag=TIC-200-LONGER-TAG\r\nBlockTag=x\r\nParameterIndex=20\r\n";
    ProjectFolder folder;
    folder.WriteMinimalSet();
    // Raw, because these texts bring their own CR LF and the device file must end without one.
    folder.WriteRaw("Device.hfs", device);
    folder.WriteRaw("Blkparam.hfs", blkparam);
    // The wired name has neither the underscore nor the zero byte of parameter 1. Whether the two
    // match is for the oracle to say, and the library has to decide the same.
    EXPECT_EQ(Compare(folder.path(), {{"FIC100", "OUTSCALE", 1}}), "");
}

}  // namespace
