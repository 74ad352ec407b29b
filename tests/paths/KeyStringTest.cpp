// SPDX-License-Identifier: MIT
// The strings the getters pass are exported one by one, each with its own
// text (that the getters pass those very items the getter table test shows).
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "QZEFbTrns/QZEFilePathKeys.h"

namespace {

struct KeyString {
    const char *id;
    const char *item;
    const char *text;
};

#define KEY_ENTRY(id) KeyString{#id, QZEFbKey_##id, #id},
#define NAME_ENTRY(id, text) KeyString{#id, QZEFbKey_##id, text},
const KeyString kStrings[] = {QZEFB_KEYS(KEY_ENTRY) QZEFB_NAME_STRINGS(NAME_ENTRY)};

}  // namespace

TEST(KeyStrings, TwoHundredTwoDistinctItemsEachWithItsText) {
    std::set<std::string> texts;
    for (const KeyString &k : kStrings) {
        SCOPED_TRACE(k.id);
        EXPECT_STREQ(k.item, k.text);
        texts.insert(k.item);
    }
    EXPECT_EQ(sizeof kStrings / sizeof kStrings[0], 202u);
    EXPECT_EQ(texts.size(), 202u);
    EXPECT_STREQ(QZEFbKey_Matrix_d, "Matrix%d");
    EXPECT_STREQ(QZEFbKey_QZSystem, "QZSystem");
}
