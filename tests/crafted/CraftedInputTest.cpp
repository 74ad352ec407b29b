// Input crafted against fixed hash functions and a restarting byte search,
// beside ordinary input of the same size: the readers' indexes probe a few
// slots a lookup and a value's end takes two searches at most, whatever the
// bytes. The work is counted, not timed.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "HfsCrafted.h"
#include "HfsScanner.h"
#include "HostFileFixture.h"
#include "HostFileSet.h"
#include "QZEEnvObserve.h"

namespace {

// A lookup probes about 1.5 slots at the indexes' load of one half at most;
// a crafted set under a fixed hash made it hundreds.
const uint64_t kProbesPerLookupMax = 3;

class CraftedInputTest : public ::testing::TestWithParam<bool> {
protected:
    CraftedInputTest() : folder_(project.hfsPath()) {
        memset(&set, 0, sizeof set);
        set.folderPath = folder_.c_str();
    }
    void SetUp() override { QZEEnvReset(); }
    void TearDown() override {
        Finish(&set);
        EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    }
    void ExpectFewProbes(uint64_t lookupsLeast) {
        const HfsIndexCounts &counts = set.indexCounts;
        EXPECT_GE(counts.lookups, lookupsLeast);
        EXPECT_LE(counts.lookups, 2 * lookupsLeast);  // a few a section
        EXPECT_LE(counts.probes, kProbesPerLookupMax * counts.lookups);
    }

    ProjectFolder project;
    std::string folder_;
    HostFileSet set;
};

TEST_P(CraftedInputTest, ViewNumbersAreLookedUpInAFewProbes) {
    const unsigned int views = 3000;
    project.WriteRaw("View.hfs", CraftedViewFile(views, GetParam()));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, views);
    for (unsigned int i = 0; i < views; ++i) ASSERT_EQ(set.views[i].paramCount, 1u) << i;
    // Each view is noted, its parameter header linked to it, and its list read.
    ExpectFewProbes(3 * views);
}

TEST_P(CraftedInputTest, BlockTagsAreLookedUpInAFewProbes) {
    const unsigned int blocks = 1000, paramsPerBlock = 2;
    std::string blkinfo, blkparam;
    CraftedBlockFiles(blocks, paramsPerBlock, GetParam(), &blkinfo, &blkparam);
    project.WriteRaw("Blkinfo.hfs", blkinfo);
    project.WriteRaw("Blkparam.hfs", blkparam);
    ASSERT_EQ(ReadBlkinfoFile(&set), 0u);
    ASSERT_EQ(ReadBlkparamFile(&set), 0u);
    ASSERT_EQ(set.blockCount, blocks);
    for (unsigned int i = 0; i < blocks; ++i) {
        const HfsBlockParam *first = set.blocks[i].firstParam;
        ASSERT_NE(first, nullptr) << i;
        ASSERT_NE(first->nextParam, nullptr) << i;
        EXPECT_EQ(first->nextParam->nextParam, nullptr) << i;
    }
    // Each block is noted, and each parameter looks its block up.
    ExpectFewProbes(blocks + blocks * paramsPerBlock);
}

INSTANTIATE_TEST_SUITE_P(OrdinaryAndCrafted, CraftedInputTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Crafted" : "Ordinary";
                         });

// The values of a section's key lines and the searches begun for their ends.
struct ValueScan {
    std::string values;  // "kind=value;" a line
    uint32_t searches;
    unsigned int lines;
};

ValueScan ScanValues(const std::string &text) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_DEVICE;
    scanner.cursor = text.data();
    scanner.end = text.data() + text.size();
    SeekSection(HFS_SEEK_NEXT, &scanner);
    ValueScan scan = {"", 0, 0};
    while (NextKeyValue(&scanner) == 0) {
        scan.values += std::to_string(scanner.keyKind) + "=" + scanner.value + ";";
        ++scan.lines;
    }
    scan.searches = scanner.valueSearches;
    return scan;
}

TEST(CraftedValueTest, AValueEndTakesTwoSearchesWhateverZeroBytesItHolds) {
    const size_t kRun = 1 << 20;
    std::string zeros(kRun, '\0'), mixed;
    for (size_t i = 0; i < kRun / 2; ++i) mixed += i % 2 == 0 ? 'a' : '\0';
    const struct {
        const char *name;
        std::string text;
        const char *values;
    } cases[] = {
        {"zero run", "[Device 1]\r\nPdTag=FT-1" + zeros + "\r\nNodeAddress=5 " + zeros + ";x\r\n",
         "2=FT-1;16=5 ;"},
        {"zeros between letters", "[Device 1]\r\nDeviceClass=" + mixed + "\r\nPdTag=" + mixed + "\n",
         "17=a;2=a;"},
        {"letter run", "[Device 1]\r\nPdTag=FT-1" + std::string(kRun, 'x') + "\r\n",
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ValueScan scan = ScanValues(c.text);
        if (c.values != nullptr) {
            EXPECT_EQ(scan.values, c.values);
        }
        EXPECT_GE(scan.lines, 1u);
        EXPECT_LE(scan.searches, 2 * scan.lines);
    }
}

}  // namespace
