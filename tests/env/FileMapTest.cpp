// SPDX-License-Identifier: MIT
// The file map on real files: what Open gives, what it records when the file
// cannot be mapped, and Close. The accessors live in libQZEFbTrns; the
// members are read directly here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostFileFixture.h"
#include "Journal.h"
#include "QZEEnvObserve.h"
#include "libqzeeda.h"

namespace {

class FileMapTest : public ::testing::Test {
protected:
    void SetUp() override { QZEEnvReset(); }
    void TearDown() override { QZEEnvReset(); }
    ProjectFolder project_;
};

TEST_F(FileMapTest, OpenMapsTheWholeFile) {
    project_.Write("Device.hfs", "[Device 1]\nPdTag=FT-1\n");
    CQZEEdaFileMap map;
    EXPECT_EQ(map.fileSize, 0u);
    EXPECT_EQ(map.mapAddress, nullptr);
    void *address = nullptr;
    std::string path = project_.hfsPath() + "Device.hfs";
    ASSERT_EQ(map.Open(path.c_str(), QZEEDA_MAP_READ, &address, QZEEDA_SHARE_READ), 0u);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(std::string((const char *)address, map.fileSize), "[Device 1]\r\nPdTag=FT-1\r\n");
    EXPECT_EQ(map.fileSize, 24u);
    EXPECT_EQ(map.mapAddress, address);
    EXPECT_EQ(map.mapCommitAddress, address);
    EXPECT_EQ(map.addressDelta, 0);
    EXPECT_EQ(map.mapMode, QZEEDA_MAP_READ);
    EXPECT_STREQ(map.fileName, path.c_str());
    EXPECT_EQ(QZEEnvJournalCount(), 0u);
    EXPECT_EQ(map.Close(), 0u);
    EXPECT_EQ(map.mapAddress, nullptr);
    EXPECT_NE(map.Close(), 0u);  // nothing left to close
}

// Host files named as on Windows open in a folder copied with other case.
TEST_F(FileMapTest, OpenFindsNamesCaseBlind) {
    project_.Write("BLKINFO.HFS", "x\n");
    CQZEEdaFileMap map;
    void *address = nullptr;
    ASSERT_EQ(map.Open((project_.path() + "\\hfs\\Blkinfo.hfs").c_str(), 1, &address, 1), 0u);
    EXPECT_EQ(map.fileSize, 3u);
}

TEST_F(FileMapTest, AnEmptyFileOpensWithSizeZero) {
    project_.WriteRaw("View.hfs", "");
    CQZEEdaFileMap map;
    void *address = nullptr;
    ASSERT_EQ(map.Open((project_.hfsPath() + "View.hfs").c_str(), 1, &address, 1), 0u);
    EXPECT_NE(address, nullptr);
    EXPECT_EQ(map.fileSize, 0u);
    // The destructor unmaps a map left open.
}

TEST_F(FileMapTest, AFileThatCannotBeMappedIsRecordedWithItsPath) {
    project_.MakeFolder("Terminal.hfs");
    project_.Write("Locked.hfs", "x\n");
    chmod((project_.path() + "/Hfs/Locked.hfs").c_str(), 0);
    // Too large for the file map's size, refused before it is copied (a file
    // system without sparse files leaves the case out).
    std::error_code sparse;
    project_.Write("Huge.hfs", "");
    std::filesystem::resize_file(project_.path() + "/Hfs/Huge.hfs", (1ull << 32) + 1, sparse);
    std::string cases[] = {"Missing.hfs", "Terminal.hfs", "Locked.hfs", "Huge.hfs"};
    for (const std::string &name : cases) {
        if (name == "Huge.hfs" && sparse) continue;
        // root, and Windows, where a mode of 0 only forbids writing, read it anyway
        if (name == "Locked.hfs" && std::ifstream(project_.path() + "/Hfs/Locked.hfs")) continue;
        QZEEnvReset();
        std::string path = project_.hfsPath() + name;
        CQZEEdaFileMap map;
        void *address = nullptr;
        EXPECT_NE(map.Open(path.c_str(), 1, &address, 1), 0u) << name;
        EXPECT_EQ(address, nullptr) << name;
        std::vector<std::string> journal = Journal();
        ASSERT_EQ(journal.size(), 1u) << JournalText();
        EXPECT_EQ(journal[0].rfind("ERR 9300 src\\env\\libqzeeda\\QZEEdaFileMap ", 0), 0u)
            << journal[0];
        EXPECT_NE(journal[0].find(path), std::string::npos) << journal[0];
        unsigned int module = 0;
        ASSERT_EQ(QZEEnvRecordedError(&module, nullptr, nullptr, nullptr, 0, nullptr, 0), 1);
        EXPECT_EQ(module, QZEEDA_MODULE_CODE);
    }
}

TEST_F(FileMapTest, ReopeningReplacesTheView) {
    project_.Write("Device.hfs", "one\n");
    project_.Write("Vcrusage.hfs", "three\n");
    CQZEEdaFileMap map;
    void *address = nullptr;
    ASSERT_EQ(map.Open((project_.hfsPath() + "Device.hfs").c_str(), 1, &address, 1), 0u);
    ASSERT_EQ(map.Open((project_.hfsPath() + "Vcrusage.hfs").c_str(), 1, &address, 1), 0u);
    EXPECT_EQ(std::string((const char *)address, map.fileSize), "three\r\n");
    EXPECT_EQ(map.Close(), 0u);
}

}  // namespace
