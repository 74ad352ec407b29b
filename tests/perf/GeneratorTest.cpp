// SPDX-License-Identifier: MIT
// The generator: the same bytes for the same options, about 1 MB at scale 1,
// every table doubled with the scale, and a clean set that reads without a
// report.
#include <string.h>

#include <gtest/gtest.h>

#include <string>

#include "HfsGen.h"
#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

// Header lines that begin with prefix.
size_t Headers(const std::string &text, const std::string &prefix) {
    size_t count = 0;
    // The CR LF in front ties the match to the start of a line, so a header on the very first line
    // of the text is not counted. Stepping on by 2 passes that CR LF, and the next search finds
    // the following header.
    for (size_t at = 0; (at = text.find("\r\n" + prefix, at)) != std::string::npos; at += 2) ++count;
    return count;
}

struct Table {
    int file;
    const char *prefix;
};
// The blank that ends each prefix keeps longer words from matching. "[View " also counts the
// parameter sections of views, as in "[View 1 Parameter 1]".
const Table kTables[] = {
    {HFSGEN_DEVICE, "[Device "},     {HFSGEN_BLKINFO, "[Block "},
    {HFSGEN_BLKPARAM, "[Parameter "}, {HFSGEN_TERMINAL, "[Terminal "},
    {HFSGEN_VCRUSAGE, "[VCR Usage "}, {HFSGEN_VIEW, "[View "},
};

TEST(GeneratorTest, SameOptionsSameBytes) {
    HfsGenOptions options;
    // Every switch is on, so the comparison covers the code behind each of them. Both sets come
    // from one process, where state left over from the first run would change the second.
    options.interleaved = options.paramsFirst = options.repeatedViews = options.faults = true;
    HfsGenSet a = HfsGenerate(options), b = HfsGenerate(options);
    for (int i = 0; i < HFSGEN_FILE_COUNT; ++i) EXPECT_EQ(a.files[i], b.files[i]) << i;
    EXPECT_EQ(a.wiring.size(), 32u);
}

TEST(GeneratorTest, ScaleOneIsAboutAMegabyteAndDoublingDoublesEveryTable) {
    HfsGenOptions one, two;
    two.scale = 2;
    HfsGenSet a = HfsGenerate(one), b = HfsGenerate(two);
    EXPECT_GT(a.TotalBytes(), 800u * 1000u);
    EXPECT_LT(a.TotalBytes(), 1300u * 1000u);
    for (const Table &table : kTables) {
        // The device file holds one host interface section besides the devices.
        const size_t extra = table.file == HFSGEN_DEVICE ? 1 : 0;
        // Without taking off the extra section the doubling would not come out: 31 devices and 1
        // interface make 32 headers, and scale 2 gives 62 + 1 = 63, not 64.
        const size_t n1 = Headers(a.files[table.file], table.prefix) - extra;
        const size_t n2 = Headers(b.files[table.file], table.prefix) - extra;
        EXPECT_GT(n1, 0u) << table.prefix;
        EXPECT_EQ(n2, 2 * n1) << table.prefix;
    }
    EXPECT_EQ(Headers(a.files[HFSGEN_DEVICE], "[Device ") - 1, 31u);
}

TEST(GeneratorTest, ShapesKeepTheTableSizes) {
    HfsGenOptions plain, shaped;
    shaped.interleaved = shaped.paramsFirst = true;
    HfsGenSet a = HfsGenerate(plain), b = HfsGenerate(shaped);
    for (const Table &table : kTables) {
        EXPECT_EQ(Headers(a.files[table.file], table.prefix),
                  Headers(b.files[table.file], table.prefix))
            << table.prefix;
    }
    // Equal counts alone would also hold if the switches did nothing; these two lines show that
    // they changed the files.
    EXPECT_NE(a.files[HFSGEN_BLKPARAM], b.files[HFSGEN_BLKPARAM]);
    EXPECT_NE(a.files[HFSGEN_VIEW], b.files[HFSGEN_VIEW]);
}

TEST(GeneratorTest, ACleanSetReadsWithoutAReportAndDevelopsEveryTerminal) {
    ProjectFolder folder(false);
    HfsGenSet set = HfsGenerate(HfsGenOptions());
    std::string error;
    ASSERT_TRUE(HfsGenWrite(set, folder.path(), &error)) << error;
    QZEEdtIOMFbusData record;
    // Starting from zero means that an accessMethod other than 0 at the end was set by the
    // reading.
    memset(&record, 0, sizeof record);
    for (size_t t = 0; t < set.wiring.size(); ++t) {
        strncpy(record.terminals[t].BlockTag, set.wiring[t].blockTag.c_str(), QZE_FB_TAG_LEN);
        strncpy(record.terminals[t].ParameterName, set.wiring[t].parameterName.c_str(),
                QZE_FB_PARAM_LEN);
        record.terminals[t].direction = set.wiring[t].direction;
    }
    // Emptied right before the call, so that the journal checked below holds this reading's lines
    // only.
    QZEEnvReset();
    EXPECT_EQ(QZEFbReadHostFileSet(folder.path().c_str(), 0, &record), 0u);
    EXPECT_EQ(JournalText(), "");
    // The host interface section of the device file is not among the 31.
    EXPECT_EQ(record.deviceCount, 31u);
    for (size_t t = 0; t < set.wiring.size(); ++t) {
        EXPECT_NE(record.terminals[t].accessMethod, 0) << "terminal " << t + 1;
    }
}

}  // namespace
