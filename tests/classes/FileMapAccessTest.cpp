// SPDX-License-Identifier: MIT
// The file map's accessors: the members as libqzeeda set them, and the moves
// between file addresses and map addresses.
#include <stdint.h>
#include <string.h>

#include <gtest/gtest.h>

#include "HostFileFixture.h"
#include "QZEEnvObserve.h"
#include "libqzeeda.h"

namespace {

// The tests only compare these made-up addresses and never read through them, so any number will
// do.
void *At(uintptr_t address) { return reinterpret_cast<void *>(address); }

}  // namespace

TEST(FileMapAccess, ConvertsByTheAddressDelta) {
    CQZEEdaFileMap map;
    map.addressDelta = 0x1000;
    // Towards the map the delta is added, 0x20 + 0x1000 = 0x1020, and towards the file it is
    // subtracted again.
    EXPECT_EQ(map.ConvMapAddr(At(0x20)), At(0x1020));
    EXPECT_EQ(map.ConvFileAddr(At(0x1020)), At(0x20));
    // Null means no address and stays null both ways; ConvMapAddr2 moves it like any other value,
    // 0 + 0x1000.
    EXPECT_EQ(map.ConvMapAddr(nullptr), nullptr);
    EXPECT_EQ(map.ConvFileAddr(nullptr), nullptr);
    EXPECT_EQ(map.ConvMapAddr2(nullptr), At(0x1000));  // no null test
    EXPECT_EQ(map.ConvMapAddr2(At(0x20)), At(0x1020));
}

TEST(FileMapAccess, ConvertsDownwardsWithANegativeDelta) {
    CQZEEdaFileMap map;
    // The delta is signed: 0x1100 - 0x100 = 0x1000, and the way back adds 0x100.
    map.addressDelta = -0x100;
    EXPECT_EQ(map.ConvMapAddr(At(0x1100)), At(0x1000));
    EXPECT_EQ(map.ConvFileAddr(At(0x1000)), At(0x1100));
}

TEST(FileMapAccess, AccessorsReadTheMembers) {
    CQZEEdaFileMap map;
    map.fileName = "C:\\Proj\\Hfs\\Device.hfs";
    map.fileSize = 1234;
    map.mapAddress = At(0x4000);
    map.mapCommitAddress = At(0x5000);
    // Addresses are compared, not texts: the accessor must return a reference to the member
    // itself, not a copy.
    EXPECT_EQ(&map.GetFileName(), &map.fileName);
    EXPECT_EQ(map.GetFileSize(), 1234u);
    EXPECT_EQ(map.GetMapAddress(), At(0x4000));
    EXPECT_EQ(map.GetMapCommitAddress(), At(0x5000));
}

TEST(FileMapAccess, AccessorsSeeAnOpenedFile) {
    QZEEnvReset();
    ProjectFolder project;
    const char bytes[] = "[Device]\r\nPdTag=FT-1\r\n";
    project.WriteRaw("Device.hfs", bytes);
    std::string path = project.hfsPath() + "Device.hfs";

    CQZEEdaFileMap map;
    void *address = nullptr;
    ASSERT_EQ(map.Open(path.c_str(), QZEEDA_MAP_READ, &address, QZEEDA_SHARE_READ), 0u);
    // The file holds the 22 characters without the terminating zero, so strlen is the size to
    // expect; sizeof bytes would give 23.
    EXPECT_EQ(map.GetFileSize(), strlen(bytes));
    EXPECT_EQ(map.GetMapAddress(), address);
    EXPECT_EQ(memcmp(map.GetMapAddress(), bytes, strlen(bytes)), 0);
    map.Close();
}
