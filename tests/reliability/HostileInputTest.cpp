// SPDX-License-Identifier: MIT
// Host files as another tool, an editor or a broken copy may leave them: one
// table of cases. Each case runs with every host file replaced, and with each
// file replaced in turn while the others stay the minimal set; every call
// must end with a code, leave the caller's bytes and no block, and report
// each error with its log entry. Some cases also say what the record holds.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>

#include "CallChecks.h"
#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "ReliabilitySupport.h"

namespace {

// The bytes of one host file: file is its index in kHostFileNames, minimal its
// text in the minimal set ("\n" line ends).
typedef std::function<std::string(int file, const std::string &minimal)> MakeBytes;

enum Where {
    EVERY_FILE_AND_EACH = 0,  // all six replaced, then each alone
    DEVICE_FILE_ONLY = 1,     // only Device.hfs replaced
    VIEW_FILE_ONLY = 2,       // only View.hfs replaced
};

struct Outcome {
    unsigned int result;
    const QZEEdtIOMFbusData *record;
    std::vector<std::string> errors;
};

// What a case asserts beyond the common checks, for the call with every file
// replaced (or the one file named by where); may be empty.
typedef std::function<void(const Outcome &outcome, const Outcome &minimal)> Expect;

struct HostileCase {
    const char *name;
    Where where;
    MakeBytes bytes;
    Expect expect;
};

std::string Replace(std::string text, char from, const std::string &to) {
    std::string out;
    for (char c : text) {
        if (c == from) out += to;
        else out += c;
    }
    return out;
}

std::string Fixed(const std::string &tag, size_t size) {
    std::string field(size, '\0');
    memcpy(&field[0], tag.data(), tag.size() < size ? tag.size() : size);
    return field;
}

std::string SlotTag(const QZEEdtIOMFbusData &record, int slot) {
    return std::string(record.devices[slot].PdTag, QZE_FB_TAG_LEN);
}

bool Reported(const Outcome &outcome, const std::string &prefix) {
    for (const std::string &text : outcome.errors)
        if (text.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

void SameAsMinimal(const Outcome &outcome, const Outcome &minimal) {
    EXPECT_EQ(outcome.result, minimal.result);
    EXPECT_EQ(memcmp(outcome.record, minimal.record, sizeof *outcome.record), 0);
    EXPECT_EQ(outcome.errors, minimal.errors);
}

void NothingRead(const Outcome &outcome, const Outcome &) {
    EXPECT_EQ(outcome.result, 0u);
    EXPECT_EQ(outcome.record->deviceCount, 0);
}

// No report about the host files: only the wired terminals whose blocks are
// not there.
void NothingReadNothingSaid(const Outcome &outcome, const Outcome &minimal) {
    NothingRead(outcome, minimal);
    for (const std::string &text : outcome.errors) EXPECT_EQ(text.rfind("NO_TAG ", 0), 0u) << text;
}

// What a device slot holds of a PdTag value: the value ends at a CR or the
// line's end and before a ';', loses its trailing blanks, ends as a text at
// a NUL, is upper-cased (a to z) and cut to the slot's 16 bytes.
std::string SlotTagOf(const std::string &value) {
    std::string text = value.substr(0, value.find_first_of("\r\n;"));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    text = text.substr(0, strnlen(text.c_str(), text.size()));
    for (char &c : text)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return Fixed(text, QZE_FB_TAG_LEN);
}

std::string ByteChunk(int chunk) {
    std::string tag;
    for (int b = 0; b < 16; ++b) tag += (char)(chunk * 16 + b);
    return tag;
}

// Devices with tags of 16 byte values each, 0 to 255, one block each with the
// same bytes as its tag, and terminals wired to those blocks; the byte order
// mark, NUL, CR, LF and ';' fall inside tags as well.
std::string EveryByteInTags(int file, const std::string &minimal) {
    std::string text;
    for (int chunk = 0; chunk < 16; ++chunk) {
        std::string tag = ByteChunk(chunk);
        std::string n = std::to_string(chunk + 1);
        switch (file) {
        case 0: text += "[Device " + n + "]\r\nPdTag=" + tag + "\r\nNodeAddress=" + n +
                        "\r\nDeviceClass=" + tag + "\r\n"; break;
        case 1: text += "[Block " + n + "]\r\nBlockTag=" + tag + "\r\nBlockType=" + tag +
                        "\r\nBlockIndex=1" + n + "\r\nPdTag=" + tag +
                        "\r\nView1Index=1\r\nView2Index=2\r\nView3Index=3\r\nView4Index=4\r\n"; break;
        case 2: text += "[Parameter " + n + "]\r\nBlockTag=" + tag + "\r\nParameterName=" + tag +
                        "\r\nParameterIndex=" + n + "\r\n"; break;
        case 3: text += "[Terminal " + n + "]\r\nBlockTag=" + tag + "\r\nParameterName=" + tag +
                        "\r\nAccess=" + tag + "\r\nVcrNumber=" + n + "\r\nPairTerminalNumber=" + n +
                        "\r\nIndex=" + n + "\r\n"; break;
        case 4: text += "[VCR Usage " + n + "]\r\nPdTag=" + tag + "\r\nVcrUsage=" + tag + "_SUB\r\n"; break;
        default: text += "[View " + n + "]\r\nViewType=" + tag + "\r\nBlockType=" + tag +
                         "\r\nBlockTag=" + tag + "\r\nPdTag=" + tag + "\r\n[View " + n +
                         " Parameter 1]\r\nParameterName=" + tag + "\r\nDataSize=" + n + "\r\n"; break;
        }
    }
    (void)minimal;
    return text;
}

const size_t k64MiB = 64u << 20;

const HostileCase kCases[] = {
    {"empty files", EVERY_FILE_AND_EACH,
     [](int, const std::string &) { return std::string(); }, NothingReadNothingSaid},
    {"only NUL bytes", EVERY_FILE_AND_EACH,
     [](int, const std::string &) { return std::string(4096, '\0'); }, NothingReadNothingSaid},
    {"no line end at all", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return Replace(minimal, '\n', ""); },
     // Each file is its first header line: one section without keys.
     [](const Outcome &outcome, const Outcome &minimal) {
         NothingRead(outcome, minimal);
         EXPECT_TRUE(Reported(outcome, "READ_FILE Device DeviceTag"));
     }},
    {"LF only", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return minimal; }, SameAsMinimal},
    {"CR only", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return Replace(minimal, '\n', "\r"); },
     [](const Outcome &outcome, const Outcome &minimal) {
         NothingRead(outcome, minimal);
         EXPECT_TRUE(Reported(outcome, "READ_FILE Device DeviceTag"));
     }},
    {"byte order mark", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return "\xEF\xBB\xBF" + Crlf(minimal); }, SameAsMinimal},
    {"'[' as the last byte", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return Crlf(minimal) + "["; }, SameAsMinimal},
    {"a header cut off at the end", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return Crlf(minimal) + "[View 1 Parameter"; }, SameAsMinimal},
    {"keys without '='", EVERY_FILE_AND_EACH,
     [](int, const std::string &minimal) { return Crlf(Replace(minimal, '=', " ")); },
     [](const Outcome &outcome, const Outcome &minimal) {
         NothingRead(outcome, minimal);
         EXPECT_TRUE(Reported(outcome, "READ_FILE Device DeviceTag"));
         EXPECT_TRUE(Reported(outcome, "READ_FILE View ViewType"));
     }},
    {"every byte value in tags", EVERY_FILE_AND_EACH, EveryByteInTags,
     // The first chunk's tag begins with NUL: no tag, the device is left out.
     [](const Outcome &outcome, const Outcome &) {
         EXPECT_EQ(outcome.result, 0u);
         ASSERT_EQ(outcome.record->deviceCount, 15);
         for (int chunk = 1; chunk < 16; ++chunk)
             EXPECT_EQ(SlotTag(*outcome.record, chunk - 1), SlotTagOf(ByteChunk(chunk))) << chunk;
         EXPECT_TRUE(Reported(outcome, "READ_FILE Device DeviceTag"));
     }},
    {"2000 sections without keys", EVERY_FILE_AND_EACH,
     [](int file, const std::string &) {
         const char *headers[] = {"[Device 1]", "[Block 1]", "[Parameter 1]",
                                  "[Terminal 1]", "[VCR Usage 1]", "[View 1]"};
         std::string text;
         for (int i = 0; i < 2000; ++i) text += std::string(headers[file]) + "\r\n";
         return text;
     },
     NothingRead},
    {"30000 views with a parameter each", VIEW_FILE_ONLY,
     [](int, const std::string &) {
         std::string text;
         for (int i = 1; i <= 30000; ++i) {
             std::string n = std::to_string(i);
             text += "[View " + n + "]\r\nViewType=VIEW" + std::to_string(i % 4 + 1) +
                     "\r\nBlockType=AI\r\n[View " + n + " Parameter 1]\r\nParameterName=SP\r\nDataSize=5\r\n";
         }
         return text;
     },
     [](const Outcome &outcome, const Outcome &) { EXPECT_EQ(outcome.result, 0u); }},
    {"a value of 64 MiB", DEVICE_FILE_ONLY,
     [](int, const std::string &) {
         return "[Device 1]\r\nPdTag=" + std::string(k64MiB, 'a') +
                "\r\nNodeAddress=0x14\r\nDeviceClass=BASIC\r\n";
     },
     // Cut to what the table holds, reported as too long, still used.
     [](const Outcome &outcome, const Outcome &) {
         EXPECT_EQ(outcome.result, 0u);
         ASSERT_EQ(outcome.record->deviceCount, 1);
         EXPECT_EQ(SlotTag(*outcome.record, 0), std::string(QZE_FB_TAG_LEN, 'A'));
         EXPECT_TRUE(Reported(outcome, "INV_TAG Device"));
     }},
    {"header numbers of 10 and 11 digits", DEVICE_FILE_ONLY,
     [](int, const std::string &) {
         return Crlf("[Device 9999999999]\nPdTag=FT-1\nNodeAddress=0x14\nDeviceClass=BASIC\n"
                     "[Device 12345678901]\nPdTag=FT-2\nNodeAddress=0x15\nDeviceClass=BASIC\n"
                     "[Device 4294967295]\nPdTag=FT-3\nNodeAddress=0x16\nDeviceClass=BASIC\n");
     },
     // The eleven-digit line is no Device header, yet a '[' line: it ends the
     // first section, and FT-2's keys behind it are passed over.
     [](const Outcome &outcome, const Outcome &) {
         EXPECT_EQ(outcome.result, 0u);
         ASSERT_EQ(outcome.record->deviceCount, 2);
         EXPECT_EQ(SlotTag(*outcome.record, 0), Fixed("FT-1", QZE_FB_TAG_LEN));
         EXPECT_EQ(SlotTag(*outcome.record, 1), Fixed("FT-3", QZE_FB_TAG_LEN));
     }},
    {"numbers out of every range", DEVICE_FILE_ONLY,
     [](int, const std::string &) {
         return Crlf("[Device 1]\nPdTag=FT-1\nNodeAddress=99999999999999999999999\nDeviceClass=BASIC\n"
                     "[Device 2]\nPdTag=FT-2\nNodeAddress=-1\nDeviceClass=BASIC\n"
                     "[Device 3]\nPdTag=FT-3\nNodeAddress=0x\nDeviceClass=BASIC\n");
     },
     [](const Outcome &outcome, const Outcome &) {
         EXPECT_EQ(outcome.result, 0u);
         EXPECT_EQ(outcome.record->deviceCount, 0);
         ASSERT_GE(outcome.errors.size(), 3u);
         EXPECT_EQ(std::vector<std::string>(outcome.errors.begin(), outcome.errors.begin() + 3),
                   std::vector<std::string>(3, "READ_FILE Device Address"));
     }},
};

void PrintTo(const HostileCase &c, std::ostream *out) { *out << c.name; }

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override { QZEEnvReset(); }
    HostFileSets sets_;
};

// Lays the case's bytes into project for the files of mask (bit i: file i),
// the minimal set into the others, and runs a checked call.
CallOutcome RunCase(const HostileCase &c, const std::vector<std::string> &minimal, unsigned mask,
                    const HostFileSetCase &wiring) {
    ProjectFolder project;
    for (int file = 0; file < 6; ++file) {
        if (mask & (1u << file))
            project.WriteRaw(kHostFileNames[file], c.bytes(file, minimal[file]));
        else
            project.Write(kHostFileNames[file], minimal[file]);
    }
    return CheckedCall(project.path(), wiring.wiring);
}

TEST_P(HostileInputTest, EndsWithACodeAndLeavesNothing) {
    const HostileCase &c = GetParam();
    const HostFileSetCase &minimalSet = sets_.cases().back();
    std::vector<std::string> texts = MinimalSetTexts();

    CallOutcome minimal = CheckedCall(minimalSet.folder, minimalSet.wiring);
    ASSERT_EQ(minimal.fault, "");
    Outcome minimalOutcome{minimal.result, &minimal.after->record, LibraryErrorTexts()};

    unsigned all = c.where == DEVICE_FILE_ONLY ? 1u : c.where == VIEW_FILE_ONLY ? 0x20u : 0x3Fu;
    {
        SCOPED_TRACE(c.where == EVERY_FILE_AND_EACH ? "every file" : "one file");
        CallOutcome outcome = RunCase(c, texts, all, minimalSet);
        EXPECT_EQ(outcome.fault, "") << JournalText().substr(0, 4000);
        if (c.expect) c.expect(Outcome{outcome.result, &outcome.after->record, LibraryErrorTexts()},
                               minimalOutcome);
    }
    if (c.where != EVERY_FILE_AND_EACH) return;
    for (int file = 0; file < 6; ++file) {
        SCOPED_TRACE(kHostFileNames[file]);
        CallOutcome outcome = RunCase(c, texts, 1u << file, minimalSet);
        EXPECT_EQ(outcome.fault, "") << JournalText().substr(0, 4000);
    }
}

std::string CaseName(const ::testing::TestParamInfo<HostileCase> &info) {
    std::string name;
    for (const char *p = info.param.name; *p != '\0'; ++p)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
