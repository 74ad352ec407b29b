// SPDX-License-Identifier: MIT
// Another program rewrites a host file while calls read it: a thread saves
// Device.hfs over and over the ways editors and generators do (truncate and
// write in pieces, replace by a renamed file, delete and write anew, append),
// switching between two contents of different sizes and device names. Every
// call must come back (a fault would end this program) with OPEN_FILE or the
// bytes the file held at one moment: one content, whole or as far as it was
// saved then, never a mix of the two. A save in place, the same number of
// bytes written over the old ones from the start, changes neither the size
// nor (as the write starts) the times that the call looks at: the call must
// still read one save whole, through the library and through fbtrns.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "QZEFbTrns/QZEFbCodes.h"
#include "ReliabilitySupport.h"
#if defined(QZEFB_REWRITE_FBTRNS)
#include "ToolRun.h"
#endif

namespace fs = std::filesystem;

namespace {

// At least so many calls, and on until every way of saving came twice.
const int kCalls = 400;
const int kSaves = 8;
const size_t kPieceSize = 4096;  // an editor's write, so that half-saved files occur

// A Device file of count devices, <name>-1 to <name>-<count>, each behind
// lines of comments: big enough that a call's read and a save overlap.
std::string DeviceFile(const std::string &name, int count, int commentLines = 100) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        for (int line = 0; line < commentLines; ++line)
            text += "; " + std::string(120, 'c') + "\r\n";
        text += "[Device " + std::to_string(n) + "]\r\nPdTag=" + name + "-" + std::to_string(n) +
                "\r\nNodeAddress=" + std::to_string(0x10 + n) + "\r\nDeviceClass=BASIC\r\n";
    }
    return text;
}

void WriteInPieces(const std::string &path, const std::string &bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    for (size_t at = 0; at < bytes.size(); at += kPieceSize) {
        out.write(bytes.data() + at, (std::streamsize)std::min(kPieceSize, bytes.size() - at));
        out.flush();
    }
}

// The saver stops however the test ends, a failed assertion included.
struct StopSaver {
    std::atomic<bool> &reading;
    std::thread &saver;
    ~StopSaver() {
        reading = false;
        saver.join();
    }
};

TEST(RewriteTest, CallsReadOneWholeContentWhileAnotherProgramSavesTheFile) {
    ProjectFolder project;
    project.WriteMinimalSet();
    const std::string path = project.path() + "/Hfs/Device.hfs";
    const std::string spare = project.path() + "/Hfs/Device.tmp";
    const char *const kNames[2] = {"OLD", "NEW"};
    const int kCounts[2] = {3, 7};
    const std::string contents[2] = {DeviceFile(kNames[0], kCounts[0]),
                                     DeviceFile(kNames[1], kCounts[1])};
    WriteInPieces(path, contents[0], std::ios::trunc);

    std::atomic<bool> reading{true};
    std::atomic<int> saves{0};
    std::thread saver([&] {
        for (int save = 0; reading; ++save) {
            const std::string &next = contents[save % 2];
            std::error_code ignored;
            switch (save % 4) {
            case 0:  // truncate, then write
            case 1:
                WriteInPieces(path, next, std::ios::trunc);
                break;
            case 2:  // a new file renamed over the old one
                WriteInPieces(spare, next, std::ios::trunc);
                fs::rename(spare, path, ignored);
                break;
            case 3:  // deleted, written anew, then grown by comments
                fs::remove(path, ignored);
                WriteInPieces(path, next, std::ios::trunc);
                WriteInPieces(path, std::string(3 * kPieceSize, ';') + "\r\n", std::ios::app);
                break;
            }
            ++saves;
        }
    });
    StopSaver stopSaver{reading, saver};

    int whole[2] = {0, 0}, saved = 0, refused = 0;
    int call = 0;
    for (; call < kCalls || saves < kSaves; ++call) {
        CallOutcome outcome = CheckedCall(project.path(), {});
        if (outcome.result == QZEFB_E_OPEN_FILE) {
            ++refused;
            continue;
        }
        ASSERT_EQ(outcome.result, 0u) << "call " << call;
        ASSERT_EQ(outcome.fault, "") << "call " << call;
        // The devices of one content, from its first on.
        const QZEEdtIOMFbusData &record = outcome.after->record;
        const int count = record.deviceCount;
        const int content = count > 0 && record.devices[0].PdTag[0] == kNames[1][0] ? 1 : 0;
        ASSERT_LE(count, kCounts[content]) << "call " << call;
        for (int d = 0; d < count; ++d) {
            const std::string tag = std::string(kNames[content]) + "-" + std::to_string(d + 1);
            ASSERT_EQ(std::string(record.devices[d].PdTag, tag.size()), tag)
                << "call " << call << ": a mix of two contents";
        }
        if (count == kCounts[content]) {
            ++whole[content];
        } else {
            ++saved;
        }
    }
    printf("%d calls during %d saves: %d read the short content, %d the long one, %d a file "
           "saved in part, %d OPEN_FILE\n", call, saves.load(), whole[0], whole[1], saved, refused);
}

// Two saves of the same size whose devices are all OLD-n or all NEW-n, each
// device far enough from the next that a read and a save overlap.
const char *const kSaveNames[2] = {"OLD", "NEW"};
const int kSaveDevices = 7;
const int kSaveCommentLines = 300;
// How long each in-place test reads while the saves go on.
const std::chrono::milliseconds kMixingTime(1500);

// Saves path in place over and over, as a program saves a file it rewrites
// whole: opened without truncation, one write from the start, closed. The
// two contents alternate, with pauses of up to a millisecond between saves
// so that calls also meet a quiet file. A save that cannot open the file
// (Windows refuses writers while a call copies it) is tried again.
void SaveInPlace(const std::string &path, const std::string (&contents)[2],
                 std::atomic<bool> &reading, std::atomic<int> &saves) {
    std::minstd_rand pause(7);
    for (int save = 0; reading;) {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        if (file) {
            const std::string &next = contents[save % 2];
            file.write(next.data(), (std::streamsize)next.size());
            file.flush();
            ++save;
            ++saves;
        }
        file.close();
        std::this_thread::sleep_for(std::chrono::microseconds(pause() % 1000));
    }
}

// Which save a device list is: 0 or 1, or -1 for a mix of the two or a part.
int WholeSave(const std::vector<std::string> &tags) {
    for (int content = 0; content < 2; ++content) {
        bool all = tags.size() == (size_t)kSaveDevices;
        for (size_t d = 0; all && d < tags.size(); ++d)
            all = tags[d] == std::string(kSaveNames[content]) + "-" + std::to_string(d + 1);
        if (all) return content;
    }
    return -1;
}

class InPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        project_.WriteMinimalSet();
        path_ = project_.path() + "/Hfs/Device.hfs";
        for (int c = 0; c < 2; ++c) contents_[c] = DeviceFile(kSaveNames[c], kSaveDevices,
                                                             kSaveCommentLines);
        ASSERT_EQ(contents_[0].size(), contents_[1].size());
        WriteInPieces(path_, contents_[0], std::ios::trunc);
        saver_ = std::thread(SaveInPlace, path_, std::cref(contents_), std::ref(reading_),
                             std::ref(saves_));
    }
    void TearDown() override { Stop(); }
    void Stop() {
        reading_ = false;
        if (saver_.joinable()) saver_.join();
    }

    // Calls read (the save read, or -1 for OPEN_FILE) for the mixing time;
    // every call must read one save whole or report OPEN_FILE, and some must
    // read each.
    template <typename Read> void ReadWhileSaving(Read read) {
        int whole[2] = {0, 0}, refused = 0, calls = 0;
        const auto end = std::chrono::steady_clock::now() + kMixingTime;
        while (std::chrono::steady_clock::now() < end || whole[0] == 0 || whole[1] == 0) {
            ASSERT_LT(calls, 1000000) << "no call read both saves";
            const int save = read(calls++);
            if (HasFailure()) return;  // the first fault tells it
            if (save < 0) {
                ++refused;
            } else {
                ++whole[save];
            }
        }
        Stop();
        printf("%d calls during %d saves in place: %d read the one, %d the other, %d OPEN_FILE\n",
               calls, saves_.load(), whole[0], whole[1], refused);
    }

    ProjectFolder project_;
    std::string path_;
    std::string contents_[2];
    std::atomic<bool> reading_{true};
    std::atomic<int> saves_{0};
    std::thread saver_;
};

TEST_F(InPlaceTest, CallsReadOneSaveWholeOrReportTheFile) {
    ReadWhileSaving([&](int call) {
        CallOutcome outcome = CheckedCall(project_.path(), {});
        if (outcome.result == QZEFB_E_OPEN_FILE) return -1;
        EXPECT_EQ(outcome.result, 0u) << "call " << call;
        EXPECT_EQ(outcome.fault, "") << "call " << call;
        const QZEEdtIOMFbusData &record = outcome.after->record;
        std::vector<std::string> tags;
        for (int d = 0; d < record.deviceCount; ++d)
            tags.push_back(std::string(record.devices[d].PdTag,
                                       strnlen(record.devices[d].PdTag,
                                               sizeof record.devices[d].PdTag)));
        const int save = WholeSave(tags);
        EXPECT_GE(save, 0) << "call " << call << ": a record no save held, " << tags.size()
                           << " devices from " << (tags.empty() ? "" : tags[0]) << " to "
                           << (tags.empty() ? "" : tags.back());
        return save;
    });
}

#if defined(QZEFB_REWRITE_FBTRNS)
TEST_F(InPlaceTest, FbtrnsReadShowsOneSaveWholeOrReportsTheFile) {
    ReadWhileSaving([&](int run) {
        ToolRun tool = Fbtrns({"read", project_.path()});
        if (tool.status == 1 && tool.out.find("OPEN_FILE") != std::string::npos) return -1;
        EXPECT_EQ(tool.status, 0) << "run " << run << "\n" << tool.err;
        // The device table's tags: the third column of the rows under its
        // header line.
        std::vector<std::string> tags;
        std::istringstream out(tool.out);
        std::string line;
        while (std::getline(out, line) && line.compare(0, 8, "devices:") != 0) {
        }
        std::getline(out, line);
        while (std::getline(out, line) && !line.empty()) {
            std::istringstream row(line);
            std::string slot, number, tag;
            row >> slot >> number >> tag;
            tags.push_back(tag);
        }
        const int save = WholeSave(tags);
        EXPECT_GE(save, 0) << "run " << run << ": an output no save held\n" << tool.out;
        return save;
    });
}

#endif

}  // namespace
