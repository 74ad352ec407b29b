// SPDX-License-Identifier: MIT
// The reporting services: the journal's line formats, the message buffer, the
// recorded error and the error log.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

#include "Journal.h"
#include "LibQZCCommon.h"
#include "QZEEnvObserve.h"
#include "QZPlatform.h"
#include "libqzecommon.h"

namespace {

// Calls the three reporting services directly and reads the results back through the QZEEnv
// observers. A message goes to the journal and the message buffer, an error to the journal and the
// single recorded error, and an error log entry to the journal and its own count. The journal
// alone shows the order across all three. This state outlives a test, so the fixture resets it on
// both sides, which also disarms allocation faults a test has left behind.
class JournalTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
    void TearDown() override { QZEEnvReset(); }
};

TEST_F(JournalTest, EveryReportIsOneLineInCallOrder) {
    QZEEngPutMsgBuf("WRN:7719 detail");
    _QZCSetError(9313, "src\\LdFunction\\libQZEFbTrns\\Init", 42, 0x2000010A, "INV_ARG");
    _QZCPutErrorLog("FbTrns", "src\\LdFunction\\libQZEFbTrns\\Message", 7);
    // Largest line number and smallest code: the line must print unsigned, the code is padded to
    // eight hex digits, and the empty text still leaves the blank before it.
    _QZCSetError(65535, "f", 4294967295u, 0x1, "");
    QZEEngPutMsgBuf("");
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "MSG WRN:7719 detail",
                             "ERR 9313 src\\LdFunction\\libQZEFbTrns\\Init 42 0x2000010A INV_ARG",
                             "LOG FbTrns src\\LdFunction\\libQZEFbTrns\\Message 7",
                             "ERR 65535 f 4294967295 0x00000001 ",
                             "MSG ",
                         }));
    // Errors enter neither of these counts: of the five reports two are messages and one is a log
    // entry.
    EXPECT_EQ(QZEEnvMsgBufCount(), 2u);
    EXPECT_EQ(QZEEnvErrorLogCount(), 1u);
}

// The services copy what they are given: the caller frees its text at once.
TEST_F(JournalTest, TextsAreCopied) {
    char text[] = "READ_FILE Device DeviceTag";
    char file[] = "src\\x";
    char message[] = "WRN:7711 long";
    _QZCSetError(9313, file, 5, 0x20000108, text);
    QZEEngPutMsgBuf(message);
    // The fill spares the terminator, so a service that had kept the pointer would show a readable
    // run of X instead of the original text.
    memset(text, 'X', sizeof text - 1);
    memset(file, 'X', sizeof file - 1);
    memset(message, 'X', sizeof message - 1);

    unsigned int module = 0, line = 0, code = 0;
    char fileOut[32], textOut[64];
    ASSERT_EQ(QZEEnvRecordedError(&module, &line, &code, fileOut, sizeof fileOut, textOut,
                                  sizeof textOut), 1);
    EXPECT_EQ(module, 9313u);
    EXPECT_EQ(line, 5u);
    EXPECT_EQ(code, 0x20000108u);
    EXPECT_STREQ(fileOut, "src\\x");
    EXPECT_STREQ(textOut, "READ_FILE Device DeviceTag");
    char line0[64];
    // The message buffer holds the bare text without the journal's "MSG " prefix, so the length is
    // 13.
    ASSERT_EQ(QZEEnvMsgBufLine(0, line0, sizeof line0), strlen("WRN:7711 long"));
    EXPECT_STREQ(line0, "WRN:7711 long");
    EXPECT_EQ(Messages(), std::vector<std::string>{"WRN:7711 long"});
}

TEST_F(JournalTest, TheLastRecordedErrorWinsAndNullTextsAreEmpty) {
    EXPECT_EQ(QZEEnvRecordedError(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    _QZCSetError(1, "a", 1, 1, "first");
    _QZCSetError(2, nullptr, 2, 2, nullptr);
    unsigned int module = 0;
    // The buffer starts out filled so that an empty result proves the null text was written as an
    // empty string, not skipped.
    char text[8] = "junk";
    ASSERT_EQ(QZEEnvRecordedError(&module, nullptr, nullptr, nullptr, 0, text, sizeof text), 1);
    EXPECT_EQ(module, 2u);
    EXPECT_STREQ(text, "");
    // The two blanks after the module number enclose the empty file name.
    EXPECT_EQ(Journal().back(), "ERR 2  2 0x00000002 ");
}

// Each thread records into a place of its own; the recorded error is the one
// recorded last, on whichever thread.
TEST_F(JournalTest, TheLastRecordedErrorWinsOnWhicheverThreadItCame) {
    unsigned int module = 0;
    _QZCSetError(1, "a", 1, 1, "main");
    // Joining before the read makes this error certainly the later one.
    std::thread([] { _QZCSetError(2, "b", 2, 2, "other"); }).join();
    ASSERT_EQ(QZEEnvRecordedError(&module, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(module, 2u);
    // Recording on the first thread again shows that the latest call decides, not the newest
    // thread.
    _QZCSetError(3, "c", 3, 3, "main again");
    ASSERT_EQ(QZEEnvRecordedError(&module, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(module, 3u);
    QZEEnvReset();
    EXPECT_EQ(QZEEnvRecordedError(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    std::thread([] { _QZCSetError(4, "d", 4, 4, "after the reset"); }).join();
    ASSERT_EQ(QZEEnvRecordedError(&module, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(module, 4u);
}

TEST_F(JournalTest, LinesAreCutToTheBufferButTellTheirLength) {
    QZEEngPutMsgBuf("0123456789");
    char buffer[5] = "....";
    // Five bytes hold four characters and the terminator, while the result is the full length, 4
    // for the prefix plus 10.
    EXPECT_EQ(QZEEnvJournalLine(0, buffer, sizeof buffer), 14u);  // "MSG 0123456789"
    EXPECT_STREQ(buffer, "MSG ");
    // A null buffer of size 0 just measures the line, so a caller can size its buffer first.
    EXPECT_EQ(QZEEnvJournalLine(0, nullptr, 0), 14u);
    EXPECT_EQ(QZEEnvMsgBufLine(0, buffer, 1), 10u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(QZEEnvJournalLine(1, buffer, sizeof buffer), 0u);  // past the end
    EXPECT_EQ(QZEEnvMsgBufLine(1, buffer, sizeof buffer), 0u);
}

TEST_F(JournalTest, ResetClearsEverything) {
    void *block = QZEEngMalloc(4, "t", 1);
    QZEEnvFailAllocation(2);
    // This fault belongs to the class library's allocations and is separate from the engineering
    // one armed above, so the reset has to clear both.
    QZPlatformFailAllocation(1);
    QZEEngPutMsgBuf("m");
    _QZCSetError(1, "f", 1, 1, "t");
    _QZCPutErrorLog("FbTrns", "f", 1);
    QZEEnvReset();
    EXPECT_EQ(QZEEnvJournalCount(), 0u);
    EXPECT_EQ(QZEEnvMsgBufCount(), 0u);
    EXPECT_EQ(QZEEnvErrorLogCount(), 0u);
    EXPECT_EQ(QZEEnvRecordedError(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(QZEEnvMallocCalls(), 0u);
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    // With the class library fault still armed, constructing this string would throw.
    EXPECT_NO_THROW(CString("class library allocation"));  // both faults are gone
    void *next = QZEEngMalloc(4, "t", 2);
    EXPECT_NE(next, nullptr);
    QZEEngFree(next, "t", 3);
    // The live count is already 0 here and is unsigned, so counting this release would wrap it to
    // a huge value.
    QZEEngFree(block, "t", 4);  // a block from before the reset does not count
    EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
}

// Past QZE_ENV_KEPT_LINES each store keeps its first lines, counts the rest,
// and the journal ends in a note of what it did not keep.
TEST_F(JournalTest, StoresKeepTheirFirstLinesAndCountTheRest) {
    const size_t kReports = QZE_ENV_KEPT_LINES + 5;  // one journal line each, then three
    for (size_t i = 0; i < kReports; ++i) {
        std::string text = "WRN:" + std::to_string(i);
        // The first half sends messages only, so the message buffer stays below its bound while
        // the journal, fed by every service, overflows. This shows that each store has a bound of
        // its own.
        if (i < QZE_ENV_KEPT_LINES / 2) {
            QZEEngPutMsgBuf(text.c_str());
        } else {
            // The report's index doubles as the line number, which lets the checks below tell
            // which report was the last one kept.
            _QZCSetError(9313, "f", (unsigned int)i, 1, text.c_str());
            _QZCPutErrorLog("FbTrns", "m", (unsigned int)i);
        }
    }
    // With a bound of 65536 there are 65541 reports: 32768 messages give one line each and the
    // other 32773 give two, 98314 lines in all, of which 32778 are dropped.
    const size_t lines = QZE_ENV_KEPT_LINES / 2 + 2 * (kReports - QZE_ENV_KEPT_LINES / 2);
    EXPECT_EQ(QZEEnvJournalDropped(), lines - QZE_ENV_KEPT_LINES);
    // The extra line is the closing CUT note, which is counted and read like any other line.
    ASSERT_EQ(QZEEnvJournalCount(), QZE_ENV_KEPT_LINES + 1);
    char line[64];
    QZEEnvJournalLine(0, line, sizeof line);
    EXPECT_STREQ(line, "MSG WRN:0");
    // After 32768 messages, 16384 pairs fill the journal, so reports 32768 to 49151 are kept and
    // the last line is the LOG half of its pair. The literal 49151 holds only for a bound of
    // 65536.
    QZEEnvJournalLine(QZE_ENV_KEPT_LINES - 1, line, sizeof line);
    EXPECT_STREQ(line, "LOG FbTrns m 49151");  // the last line kept: the pair of report 49151
    QZEEnvJournalLine(QZE_ENV_KEPT_LINES, line, sizeof line);
    EXPECT_EQ(line, "CUT " + std::to_string(lines - QZE_ENV_KEPT_LINES));
    EXPECT_EQ(QZEEnvJournalLine(QZE_ENV_KEPT_LINES + 1, line, sizeof line), 0u);

    EXPECT_EQ(QZEEnvMsgBufCount(), QZE_ENV_KEPT_LINES / 2);  // below the bound: all of them
    EXPECT_EQ(QZEEnvMsgBufDropped(), 0u);
    EXPECT_EQ(QZEEnvErrorLogCount(), kReports - QZE_ENV_KEPT_LINES / 2);
    EXPECT_EQ(QZEEnvErrorLogDropped(), 0u);
    unsigned int errorLine = 0;
    ASSERT_EQ(QZEEnvRecordedError(nullptr, &errorLine, nullptr, nullptr, 0, nullptr, 0), 1);
    EXPECT_EQ(errorLine, kReports - 1);  // the recorded error is the last, kept or not

    // The buffer already holds 32768 messages, so the first half of these fills it and the other
    // 32768 are only counted.
    for (size_t i = 0; i < QZE_ENV_KEPT_LINES; ++i) QZEEngPutMsgBuf("m");
    EXPECT_EQ(QZEEnvMsgBufCount(), QZE_ENV_KEPT_LINES);
    EXPECT_EQ(QZEEnvMsgBufDropped(), QZE_ENV_KEPT_LINES / 2);
    QZEEnvReset();
    EXPECT_EQ(QZEEnvJournalCount(), 0u);
    EXPECT_EQ(QZEEnvJournalDropped(), 0u);
    EXPECT_EQ(QZEEnvMsgBufDropped(), 0u);
}

// Collects journal lines for the sink. The sink is a plain function with a context pointer, so
// Take is static and gets its object back from that context; it also checks that the line is
// terminated exactly at the given length.
struct SinkLines {
    std::vector<std::string> lines;
    static void Take(void *context, const char *line, size_t length) {
        EXPECT_EQ(strlen(line), length);
        static_cast<SinkLines *>(context)->lines.push_back(std::string(line, length));
    }
};

// The sink sees every line as it is made, the ones the journal does not keep
// too, until it is turned off.
TEST_F(JournalTest, TheSinkSeesEveryLineInJournalOrder) {
    SinkLines sink;
    QZEEnvSetJournalSink(&SinkLines::Take, &sink);
    QZEEngPutMsgBuf("WRN:7711 one");
    _QZCSetError(9313, "f", 3, 0x20000108, "INV_TAG");
    _QZCPutErrorLog("FbTrns", "m", 4);
    EXPECT_EQ(sink.lines, Journal());
    for (size_t i = 0; i < QZE_ENV_KEPT_LINES; ++i) QZEEngPutMsgBuf("x");
    QZEEngPutMsgBuf("last");
    // The sink points at a local object, so it is turned off before the assertion below can leave
    // the test.
    QZEEnvSetJournalSink(nullptr, nullptr);
    QZEEngPutMsgBuf("unseen");
    // Three lines at first, then 65536 fillers and "last" make the bound plus 4.
    ASSERT_EQ(sink.lines.size(), QZE_ENV_KEPT_LINES + 4);
    EXPECT_EQ(sink.lines.back(), "MSG last");
    // The journal also counts "unseen", which the sink missed, so 65541 lines against a bound of
    // 65536 leave 5 dropped.
    EXPECT_EQ(QZEEnvJournalDropped(), 5u);
}

}  // namespace
