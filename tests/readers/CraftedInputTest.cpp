// SPDX-License-Identifier: MIT
// Files crafted against fixed hash functions beside ordinary files of the same
// size: the readers' indexes probe a few slots a lookup whatever the tags and
// numbers. The work is counted, not timed.
#include <string>

#include "HfsCrafted.h"
#include "ReaderFixture.h"

namespace {

// A lookup probes about 1.5 slots at the indexes' load of one half at most;
// a crafted set under a fixed hash made it hundreds.
const uint64_t kProbesPerLookupMax = 3;

class CraftedInputTest : public ReaderTest, public ::testing::WithParamInterface<bool> {
protected:
    void ExpectFewProbes(uint64_t lookupsLeast) {
        const HfsIndexCounts &counts = set.indexCounts;
        EXPECT_GE(counts.lookups, lookupsLeast);
        EXPECT_LE(counts.lookups, 2 * lookupsLeast);  // a few a section
        EXPECT_LE(counts.probes, kProbesPerLookupMax * counts.lookups);
    }
};

TEST_P(CraftedInputTest, ViewNumbersAreLookedUpInAFewProbes) {
    const unsigned int views = 3000;
    project.WriteRaw("View.hfs", CraftedViewFile(views, GetParam()));
    ASSERT_EQ(ReadViewFile(&set), 0u);
    ASSERT_EQ(set.viewCount, views);
    for (unsigned int i = 0; i < views; ++i) ASSERT_EQ(set.views[i].paramCount, 1u) << i;
    // Each view is noted and its parameter header linked to it.
    ExpectFewProbes(2 * views);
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

}  // namespace
