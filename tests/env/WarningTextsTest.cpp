// SPDX-License-Identifier: MIT
// The environment's warning texts, found through the resource chain: each
// begins with its number and, formatted as the warning writers format it,
// shows every argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZPlatform.h"

namespace {

// The arguments of each warning, in order: u an unsigned number, s a text.
struct Warning {
    // The number the text is loaded by and must begin with, so one value serves both the lookup
    // and the check on the result.
    UINT id;
    // One letter per argument, in the order Format receives them; "suu" is a text followed by two
    // numbers.
    const char *kinds;
};
const Warning kWarnings[] = {
    {7710, ""},  {7711, "s"},   {7712, "uu"}, {7713, "s"},   {7714, "suu"},
    {7715, "s"}, {7716, "us"}, {7717, "uss"}, {7718, "suu"}, {7719, "u"},
};

// Picks the Format call whose argument types match kinds, since a variadic call can't be built
// from a list at run time. A combination with no branch here leaves the text empty, which then
// fails the caller's check for the leading number.
CString Formatted(const CString &format, const std::string &kinds, const UINT *numbers,
                  const char *const *texts) {
    CString text;
    if (kinds == "") text = format;  // written unformatted
    else if (kinds == "s") text.Format(format, texts[0]);
    else if (kinds == "u") text.Format(format, numbers[0]);
    else if (kinds == "uu") text.Format(format, numbers[0], numbers[1]);
    else if (kinds == "suu") text.Format(format, texts[0], numbers[0], numbers[1]);
    else if (kinds == "us") text.Format(format, numbers[0], texts[0]);
    else if (kinds == "uss") text.Format(format, numbers[0], texts[0], texts[1]);
    return text;
}

// Counts the arguments a format asks for. A doubled percent sign prints one sign and takes no
// argument, so both characters are passed over: "50%% of %u" counts 1.
size_t Conversions(const char *format) {
    size_t count = 0;
    for (const char *c = format; *c != '\0'; ++c) {
        if (*c != '%') continue;
        if (c[1] == '%') ++c;
        else ++count;
    }
    return count;
}

TEST(WarningTextsTest, EachTextShowsItsNumberAndEveryArgument) {
    const UINT numbers[] = {31, 132};
    const char *const texts[] = {"FT-ABC", "PV_x"};
    for (const Warning &w : kWarnings) {
        CString format;
        ASSERT_TRUE(format.LoadString(w.id)) << w.id;
        std::string kinds = w.kinds;
        EXPECT_EQ(Conversions(format), kinds.size()) << format.GetString();
        std::string text = Formatted(format, kinds, numbers, texts).GetString();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the space keeps a longer number from passing.
        EXPECT_EQ(text.rfind(std::to_string(w.id) + " ", 0), 0u) << text;
        size_t nextNumber = 0, nextText = 0;
        for (char kind : kinds) {
            // Texts and numbers advance separately: "uss" looks for 31, FT-ABC and PV_x in turn.
            std::string argument = kind == 's' ? texts[nextText++]
                                               : std::to_string(numbers[nextNumber++]);
            if (w.id == 7719) continue;  // the detail number is hexadecimal, below
            EXPECT_NE(text.find(argument), std::string::npos) << text << " lacks " << argument;
        }
    }
}

TEST(WarningTextsTest, DetailNumberShowsAsEightHexDigits) {
    CString format, text;
    ASSERT_TRUE(format.LoadString(7719));
    text.Format(format, 0x20246112u);
    EXPECT_STREQ(text, "7719 check failed (detail 0x20246112)");
    // The first value fills all eight digits by itself; only a small one shows the padding with
    // zeros.
    text.Format(format, 0x1u);
    EXPECT_NE(std::string(text).find("0x00000001"), std::string::npos) << text.GetString();
}

TEST(WarningTextsTest, OnlyTheWarningNumbersAreThere) {
    CString text;
    EXPECT_FALSE(text.LoadString(7709));
    EXPECT_FALSE(text.LoadString(7720));
}

}  // namespace
