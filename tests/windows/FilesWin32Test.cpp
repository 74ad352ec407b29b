// SPDX-License-Identifier: MIT
// The Windows file view: failures come as the C library's numbers, so that
// the file map describes them in the same words as elsewhere, and a file that
// another program holds open for writing still maps.
#include <errno.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HostFileFixture.h"
#include "QZPlatform.h"

namespace {

TEST(FilesWin32Test, FailuresAreTheCLibrarysNumbers) {
    ProjectFolder project;
    project.MakeFolder("View.hfs");
    struct Case {
        std::string path;
        unsigned int error;
    } cases[] = {
        {project.hfsPath() + "Missing.hfs", ENOENT},
        {project.path() + "\\NoFolder\\Device.hfs", ENOENT},
        {project.hfsPath() + "View.hfs", EISDIR},
        {project.hfsPath(), EISDIR},
        {"", ENOENT},
    };
    for (const Case &c : cases) {
        QZFileView view = {};
        EXPECT_EQ(QZPlatformMapFile(c.path.c_str(), &view), c.error) << c.path;
        EXPECT_EQ(view.address, nullptr) << c.path;
    }
}

TEST(FilesWin32Test, AFileOpenForWritingElsewhereStillMaps) {
    ProjectFolder project;
    project.Write("Device.hfs", "[Device 1]\n");
    std::ofstream writer(project.path() + "/Hfs/Device.hfs", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer.is_open());
    QZFileView view = {};
    ASSERT_EQ(QZPlatformMapFile((project.hfsPath() + "device.HFS").c_str(), &view), 0u);
    EXPECT_EQ(std::string((const char *)view.address, (size_t)view.size), "[Device 1]\r\n");
    QZPlatformUnmapFile(&view);
    EXPECT_EQ(view.address, nullptr);
    QZPlatformUnmapFile(&view);  // a second unmap does nothing
}

TEST(FilesWin32Test, ResolvePathKeepsTheDriveAndSpellsNamesAsOnDisk) {
    ProjectFolder project;
    project.Write("Device.hfs", "x\n");
    std::string upper = project.path();
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    char native[4096];
    ASSERT_EQ(QZPlatformResolvePath((upper + "\\HFS\\DEVICE.HFS").c_str(), native, sizeof native), 0u);
    // The drive letter is kept as written; every name below it as on disk.
    std::string expected = project.path() + "/Hfs/Device.hfs";
    expected[0] = upper[0];
    EXPECT_EQ(std::string(native), expected);
}

}  // namespace
