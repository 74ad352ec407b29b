// SPDX-License-Identifier: MIT
// The reporters: message texts, positions, and the pairing in the journal.
#include <gtest/gtest.h>

#include "Journal.h"
#include "Message.h"
#include "QZEEnvObserve.h"

namespace {

// Sends reports through ReportError and PutWarning and reads back what reached the environment's
// shared recording. Each test clears that recording first, because the checks count entries and
// index them from 0 in call order. ErrorTexts and Messages narrow the journal to one kind of
// report, while Journal keeps the two kinds of line that ReportError writes interleaved.
const char kFile[] = "src\\LdFunction\\libQZEFbTrns\\Example";

TEST(MessageTest, ReportErrorRecordsCallerPositionAndLogsItsOwn) {
    QZEEnvReset();
    ReportError(kFile, 17, QZE_ERR(INV_ARG));
    ReportError(kFile, 18, QZE_ERR(OPEN_FILE), "View");
    ReportError(kFile, 19, QZE_ERR(READ_FILE), "Device", "DeviceTag");
    // The cast makes the argument a byte, which must come out as the decimal number 255 and not as
    // a character.
    ReportError(kFile, 20, QZE_ERR(NO_VCR), "FIC100", "PV", (unsigned char)255);
    std::vector<std::string> journal = Journal();
    // Four calls give eight lines, an ERR and then a LOG for each; the loop below reads up to
    // index 7, so a shorter journal has to stop the test here.
    ASSERT_EQ(journal.size(), 8u) << JournalText();
    const char *expected[] = {
        "ERR 9313 src\\LdFunction\\libQZEFbTrns\\Example 17 0x2000010A INV_ARG",
        "ERR 9313 src\\LdFunction\\libQZEFbTrns\\Example 18 0x20000107 OPEN_FILE View",
        "ERR 9313 src\\LdFunction\\libQZEFbTrns\\Example 19 0x20000108 READ_FILE Device DeviceTag",
        "ERR 9313 src\\LdFunction\\libQZEFbTrns\\Example 20 0x20000116 NO_VCR FIC100 PV 255",
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(journal[2 * i], expected[i]);
        // Only the start is compared, since the number that follows is a line inside the
        // reporter's own source and moves when that source is edited.
        EXPECT_EQ(journal[2 * i + 1].rfind("LOG FbTrns src\\LdFunction\\libQZEFbTrns\\Message ", 0),
                  0u) << journal[2 * i + 1];
    }
    unsigned int module = 0, line = 0, code = 0;
    char text[128];
    // The recorded error holds just the latest report, hence the values of the fourth call; the
    // file is not asked for, so its buffer is null with size 0.
    ASSERT_EQ(QZEEnvRecordedError(&module, &line, &code, nullptr, 0, text, sizeof text), 1);
    EXPECT_EQ(module, 9313u);
    EXPECT_EQ(line, 20u);
    EXPECT_EQ(code, 0x20000116u);
    EXPECT_STREQ(text, "NO_VCR FIC100 PV 255");
}

// A detail text is an argument, never a format.
TEST(MessageTest, DetailTextsAreNotFormats) {
    QZEEnvReset();
    // Used as a format, this text would make %s read and %n write through arguments that were
    // never passed.
    ReportError(kFile, 1, QZE_ERR(INV_TAG), "Device", "%s%n%x");
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"INV_TAG Device %s%n%x"});
    PutWarning(QZEFB_W_DEVICE_TAG_LONG, "%s%n%x");
    std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("%s%n%x"), std::string::npos) << messages[0];
}

// Each warning line is "WRN:" and the environment's text, which begins with
// the warning number and shows every argument.
TEST(MessageTest, EveryWarningOverloadWritesItsArguments) {
    QZEEnvReset();
    PutWarning(QZEFB_W_VIEW_FILE_MISSING);
    // The detail code is passed as a number and is expected in the text as hexadecimal,
    // 0x20246112.
    PutWarning(QZEFB_W_DETAIL, (unsigned int)QZEFB_D_DEVICE_ADDRESS);
    PutWarning(QZEFB_W_DEVICE_TAG_LONG, "ABCDEFGHIJKLMNOPQRST");
    PutWarning(QZEFB_W_TERMINAL_NO_TAG, (unsigned char)7, "fic9");
    PutWarning(QZEFB_W_TERMINAL_NO_PARAM, (unsigned char)8, "fic100", "pv_x");
    PutWarning(QZEFB_W_DEVICE_OVER, (unsigned char)31, (unsigned char)32);
    PutWarning(QZEFB_W_BLOCK_OVER, "FT-1", (unsigned char)34, (unsigned char)35);
    // The rows follow the order of the calls above, not the order of the warning numbers, because
    // messages are matched to rows by index.
    const struct { const char *number; std::vector<const char *> args; } expected[] = {
        {"7710", {}},
        {"7719", {"0x20246112"}},
        {"7711", {"ABCDEFGHIJKLMNOPQRST"}},
        {"7716", {"7", "fic9"}},
        {"7717", {"8", "fic100", "pv_x"}},
        {"7712", {"31", "32"}},
        {"7714", {"FT-1", "34", "35"}},
    };
    std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 7u) << JournalText();
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].rfind(std::string("WRN:") + expected[i].number, 0), 0u)
            << messages[i];
        for (const char *arg : expected[i].args)
            EXPECT_NE(messages[i].find(arg), std::string::npos) << messages[i] << " lacks " << arg;
    }
}

}  // namespace
