// SPDX-License-Identifier: MIT
// Another program rewrites a host file while calls read it: a thread saves
// Device.hfs over and over the ways editors and generators do (truncate and
// write in pieces, replace by a renamed file, delete and write anew, append),
// switching between two contents of different sizes and device names. Every
// call must come back (a fault would end this program) with OPEN_FILE or the
// bytes the file held at one moment: one content, whole or as far as it was
// saved then, never a mix of the two.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "QZEFbTrns/QZEFbCodes.h"
#include "ReliabilitySupport.h"

namespace fs = std::filesystem;

namespace {

// At least so many calls, and on until every way of saving came twice.
const int kCalls = 400;
const int kSaves = 8;
const size_t kPieceSize = 4096;  // an editor's write, so that half-saved files occur

// A Device file of count devices, <name>-1 to <name>-<count>, each behind
// lines of comments: big enough that a call's read and a save overlap.
std::string DeviceFile(const std::string &name, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        for (int line = 0; line < 100; ++line) text += "; " + std::string(120, 'c') + "\r\n";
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
    // The saver stops however the test ends, a failed assertion included.
    struct StopSaver {
        std::atomic<bool> &reading;
        std::thread &saver;
        ~StopSaver() {
            reading = false;
            saver.join();
        }
    } stopSaver{reading, saver};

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

}  // namespace
