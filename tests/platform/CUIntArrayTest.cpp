// SPDX-License-Identifier: MIT
// CUIntArray: growth, insertion and removal keep the elements in order.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "QZPlatform.h"

namespace {

// Drives CUIntArray through growth, insertion, removal and a failed allocation, and compares the
// whole content afterwards. Values copies an array into a vector, so one comparison covers both
// size and order, while Fill brings an array to a known start. Insertion and removal run from
// tables of cases, each on a fresh array, so no case depends on the one before.
std::vector<UINT> Values(const CUIntArray &array) {
    std::vector<UINT> values;
    for (int i = 0; i < array.GetSize(); ++i) values.push_back(array.GetAt(i));
    return values;
}

void Fill(CUIntArray &array, std::vector<UINT> values) {
    array.RemoveAll();
    for (UINT v : values) array.Add(v);
}

TEST(CUIntArrayTest, GrowsAsNeededWithZeroGaps) {
    CUIntArray array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetUpperBound(), -1);
    EXPECT_EQ(array.Add(10), 0);
    EXPECT_EQ(array.Add(11), 1);
    // Index 5 lies past the size of 2, so the array grows to 6 and the skipped slots 2 to 4 read
    // 0.
    array.SetAtGrow(5, 15);
    EXPECT_EQ(Values(array), (std::vector<UINT>{10, 11, 0, 0, 0, 15}));
    // Setting at the current size appends: 6 elements plus 1000 make 1006, and the last one, at
    // index 1005, holds 999.
    for (int i = 0; i < 1000; ++i) array.SetAtGrow(array.GetSize(), (UINT)i);
    EXPECT_EQ(array.GetSize(), 1006);
    EXPECT_EQ(array[1005], 999u);
    EXPECT_EQ(array[5], 15u);
    array[5] = 16;
    array.ElementAt(0) = 9;
    array.SetAt(1, 8);
    EXPECT_EQ(array.GetAt(5), 16u);
    EXPECT_EQ(array.GetAt(0), 9u);
    EXPECT_EQ(array.GetAt(1), 8u);

    array.SetSize(2);
    array.SetSize(4);  // shrinking and growing again gives zeros, not old values
    EXPECT_EQ(Values(array), (std::vector<UINT>{9, 8, 0, 0}));
}

TEST(CUIntArrayTest, InsertAtShiftsTheTail) {
    struct Case {
        std::vector<UINT> before;
        int index;
        UINT value;
        int count;
        std::vector<UINT> after;
    } cases[] = {
        {{}, 0, 4, 1, {4}},
        {{1, 3, 7}, 0, 0, 1, {0, 1, 3, 7}},
        {{1, 3, 7}, 2, 5, 1, {1, 3, 5, 7}},
        {{1, 3, 7}, 3, 9, 1, {1, 3, 7, 9}},
        {{1, 3, 7}, 1, 2, 3, {1, 2, 2, 2, 3, 7}},
        {{1, 3}, 4, 9, 1, {1, 3, 0, 0, 9}},  // past the end: the gap reads 0
    };
    for (const Case &c : cases) {
        CUIntArray array;
        Fill(array, c.before);
        // With {1, 3, 7}, index 1, value 2 and count 3, the tail 3, 7 moves up three slots. Index
        // 4 on two elements first fills slots 2 and 3 with 0, which gives size 5.
        array.InsertAt(c.index, c.value, c.count);
        EXPECT_EQ(Values(array), c.after) << "index " << c.index;
    }
}

TEST(CUIntArrayTest, RemoveAtClosesTheGap) {
    struct Case {
        int index;
        int count;
        std::vector<UINT> after;
    } cases[] = {
        {0, 1, {3, 5, 7}}, {3, 1, {1, 3, 5}}, {1, 2, {1, 7}}, {0, 4, {}}, {2, 9, {1, 3}},
        {4, 1, {1, 3, 5, 7}},  // nothing there to remove
    };
    for (const Case &c : cases) {
        CUIntArray array;
        Fill(array, {1, 3, 5, 7});
        // A count past the end is cut to what is there: index 2 with count 9 removes just 5 and 7.
        // Index 4 equals the size and removes nothing.
        array.RemoveAt(c.index, c.count);
        EXPECT_EQ(Values(array), c.after) << "index " << c.index << " count " << c.count;
    }
}

TEST(CUIntArrayTest, FailedGrowthThrowsAndKeepsTheElements) {
    CUIntArray array;
    for (UINT v = 0; v < 4; ++v) array.Add(v);  // fills the first store
    // The fault needs the fifth Add to allocate. With a larger first store that Add would succeed
    // and the expected throw would not come.
    QZPlatformFailAllocation(1);
    EXPECT_THROW(array.Add(4), std::bad_alloc);
    QZPlatformFailAllocation(0);
    EXPECT_EQ(Values(array), (std::vector<UINT>{0, 1, 2, 3}));
    // The same Add now succeeds, which shows that the failed one left the array usable as well as
    // unchanged.
    array.Add(4);
    EXPECT_EQ(array.GetSize(), 5);
}

}  // namespace
