// SPDX-License-Identifier: MIT
// The unsigned integer array: append, ordered insert and delete by value, with
// their particular results.
#include <vector>

#include <gtest/gtest.h>

#include "QZEFbTrns/QZEEdaUIntArray.h"

namespace {

std::vector<unsigned int> Elements(const CQZEEdaUIntArray &array) {
    std::vector<unsigned int> elements;
    for (int i = 0; i < array.GetSize(); i++) elements.push_back(array.GetAt(i));
    return elements;
}

enum Operation { ADD, INSERT, REMOVE };

struct ArrayCase {
    std::vector<unsigned int> before;
    Operation operation;
    unsigned int value;
    int result;
    std::vector<unsigned int> after;
};

const ArrayCase kCases[] = {
    {{}, INSERT, 5, 0, {5}},                      // empty: appended at 0
    {{1, 3, 7}, INSERT, 5, 1, {1, 3, 5, 7}},      // before an element: 1, not the index
    {{1, 3, 7}, INSERT, 9, 3, {1, 3, 7, 9}},      // appended: its index
    {{1, 3, 7}, INSERT, 3, 1, {1, 3, 3, 7}},      // after the equal value
    {{4}, INSERT, 9, 1, {4, 9}},                  // appended at 1, the same result as inside
    {{4}, INSERT, 0, 1, {0, 4}},
    {{1, 0xFFFFFFFFu}, INSERT, 0x80000000u, 1, {1, 0x80000000u, 0xFFFFFFFFu}},  // unsigned
    {{7, 3, 1}, INSERT, 2, 1, {2, 7, 3, 1}},      // unsorted: before the first greater
    {{3, 1, 3}, REMOVE, 3, 1, {1, 3}},            // the first only
    {{3, 1, 3}, REMOVE, 8, 0, {3, 1, 3}},
    {{}, REMOVE, 8, 0, {}},
    {{1, 3, 7}, ADD, 0, 3, {1, 3, 7, 0}},         // wherever the value falls
};

}  // namespace

TEST(UIntArray, AddInsertDeleteCases) {
    for (const ArrayCase &c : kCases) {
        SCOPED_TRACE(::testing::Message() << "operation " << c.operation << " value " << c.value
                                          << " on " << c.before.size() << " elements");
        CQZEEdaUIntArray array;
        for (unsigned int v : c.before) array.Add(v);
        int result = c.operation == ADD      ? array.Add(c.value)
                     : c.operation == INSERT ? array.Insert(c.value)
                                             : array.Delete(c.value);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Elements(array), c.after);
    }
}

TEST(UIntArray, AddReturnsTheOldSize) {
    CQZEEdaUIntArray array;
    EXPECT_EQ(array.Add(30), 0);
    EXPECT_EQ(array.Add(10), 1);
    EXPECT_EQ(array.Add(20), 2);
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(UIntArray, InsertsAloneKeepAscendingOrder) {
    CQZEEdaUIntArray array;
    for (unsigned int v : {5u, 2u, 8u, 2u, 0u, 9u, 5u}) array.Insert(v);
    EXPECT_EQ(Elements(array), (std::vector<unsigned int>{0, 2, 2, 5, 5, 8, 9}));
}

TEST(UIntArray, AccessorsAndRemoveAt) {
    CQZEEdaUIntArray array;
    for (unsigned int v : {1u, 2u, 3u, 4u, 5u}) array.Add(v);
    EXPECT_EQ(array[2], 3u);
    EXPECT_EQ(array.GetAt(4), 5u);
    array.RemoveAt(1, 2);
    EXPECT_EQ(Elements(array), (std::vector<unsigned int>{1, 4, 5}));
    EXPECT_EQ(array.values.GetSize(), 3);
}
