// SPDX-License-Identifier: MIT
// Paths with Windows meaning on real folders: either separator, case-blind
// names, trailing separators; file attributes and the read-only file view.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostFileFixture.h"
#include "QZPlatform.h"

namespace fs = std::filesystem;

namespace {

// A project folder copied from Windows: the names' case differs from what the
// library asks for.
class FilesTest : public ::testing::Test {
protected:
    // Passes withHfs=false and makes the folder here in lower case, so that a request for Hfs
    // succeeds just when case is ignored.
    FilesTest() : project_(/*withHfs=*/false), root_(project_.path()) {
        fs::create_directory(root_ + "/hfs");
        // Binary mode keeps the line end as the two bytes \r\n; the mapping test compares the
        // content byte for byte.
        std::ofstream(root_ + "/hfs/DEVICE.HFS", std::ios::binary) << "[Device 1]\r\n";
        std::ofstream(root_ + "/hfs/Empty.hfs");
        // A folder with a file's name: lookups must go by what is on disk, not by the extension.
        fs::create_directory(root_ + "/hfs/View.hfs");
    }

    // Uses EXPECT_EQ because googletest's ASSERT macros cannot be used in a function that returns
    // a value; the message names the path that failed.
    std::string Resolve(const std::string &winPath) {
        char native[4096];
        EXPECT_EQ(QZPlatformResolvePath(winPath.c_str(), native, sizeof native), 0u) << winPath;
        return native;
    }

    // Must stay declared before root_, whose initializer calls project_.path(); members are
    // initialized in order of declaration.
    ProjectFolder project_;
    std::string root_;
};

TEST_F(FilesTest, ResolvePathGivesTheNativeName) {
    struct Case {
        std::string winPath;
        std::string native;
    } cases[] = {
        {root_ + "\\Hfs\\Device.hfs", root_ + "/hfs/DEVICE.HFS"},
        {root_ + "/HFS/device.HFS", root_ + "/hfs/DEVICE.HFS"},
        {root_ + "\\\\Hfs\\\\Device.hfs", root_ + "/hfs/DEVICE.HFS"},  // doubled separators
        {root_ + "\\Hfs\\", root_ + "/hfs/"},
        {root_ + "\\hfs\\DEVICE.HFS", root_ + "/hfs/DEVICE.HFS"},  // exact stays exact
        // A missing name is kept as written, and so is everything below it.
        {root_ + "\\Hfs\\Missing\\Device.hfs", root_ + "/hfs/Missing/Device.hfs"},
        {root_ + "\\Nothing\\HFS", root_ + "/Nothing/HFS"},
    };
    // Each part of a path that exists takes its spelling from the disk, backslashes become '/',
    // doubled ones collapse and a trailing one stays. From the first missing part on, the spelling
    // is kept: below Nothing, HFS stays in upper case although the root has an hfs folder.
    for (const Case &c : cases) EXPECT_EQ(Resolve(c.winPath), c.native) << c.winPath;
}

TEST_F(FilesTest, ResolvePathKeepsRelativePathsRelative) {
    std::string cwd = fs::current_path().string();
    // The working folder belongs to the whole process, so it is changed for the one call and set
    // back before the result is checked.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    std::string resolved = Resolve("Hfs\\Device.hfs");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_EQ(resolved, "hfs/DEVICE.HFS");
}

TEST_F(FilesTest, ResolvePathRefusesABufferTooSmall) {
    std::string winPath = root_ + "\\Hfs\\Device.hfs";
    std::string native = root_ + "/hfs/DEVICE.HFS";
    char buffer[4096];
    // A size equal to the text's length leaves no room for the terminator, so it is refused; one
    // byte more is the smallest size that works.
    EXPECT_NE(QZPlatformResolvePath(winPath.c_str(), buffer, native.size()), 0u);
    EXPECT_EQ(QZPlatformResolvePath(winPath.c_str(), buffer, native.size() + 1), 0u);
    EXPECT_EQ(std::string(buffer), native);
    EXPECT_NE(QZPlatformResolvePath(nullptr, buffer, sizeof buffer), 0u);
}

TEST_F(FilesTest, GetFileAttributesTellsFoldersFromFiles) {
    struct Case {
        std::string path;
        DWORD attributes;  // INVALID, DIRECTORY, or 0 for "a file"
    } cases[] = {
        {root_, FILE_ATTRIBUTE_DIRECTORY},
        {root_ + "\\Hfs\\", FILE_ATTRIBUTE_DIRECTORY},
        {root_ + "\\HFS", FILE_ATTRIBUTE_DIRECTORY},
        {root_ + "/Hfs/", FILE_ATTRIBUTE_DIRECTORY},
        {root_ + "\\Hfs\\View.hfs\\", FILE_ATTRIBUTE_DIRECTORY},
        {root_ + "\\Hfs\\Device.hfs", 0},
        {root_ + "\\Hfs\\Missing.hfs", INVALID_FILE_ATTRIBUTES},
        {root_ + "\\Missing\\", INVALID_FILE_ATTRIBUTES},
        {"", INVALID_FILE_ATTRIBUTES},
    };
    for (const Case &c : cases) {
        DWORD attributes = GetFileAttributesA(c.path.c_str());
        // 0 in the table is a marker, not an expected value: a file may carry other attribute
        // bits, so just the directory bit is checked.
        if (c.attributes == 0) {
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.path;
            EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << c.path;
        } else if (c.attributes == INVALID_FILE_ATTRIBUTES) {
            EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES) << c.path;
        } else {
            // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without
            // this check a failed lookup would pass as a folder.
            EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.path;
            EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << c.path;
        }
    }
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, MapFileShowsTheBytesAndAnEmptyFileHasAnAddress) {
    QZFileView view = {};
    // The requested spelling differs from hfs/DEVICE.HFS on disk, so mapping has to resolve names
    // without regard to case as well.
    ASSERT_EQ(QZPlatformMapFile((root_ + "\\Hfs\\Device.hfs").c_str(), &view), 0u);
    ASSERT_NE(view.address, nullptr);
    EXPECT_EQ(std::string((const char *)view.address, (size_t)view.size), "[Device 1]\r\n");
    // The byte just past the content must be readable and zero, so the view can be used as a C
    // string.
    EXPECT_EQ(((const char *)view.address)[view.size], '\0');
    QZPlatformUnmapFile(&view);
    EXPECT_EQ(view.address, nullptr);

    ASSERT_EQ(QZPlatformMapFile((root_ + "\\Hfs\\empty.HFS").c_str(), &view), 0u);
    // A non-null address tells an empty file from a failed mapping, which leaves the address null,
    // as the next test checks.
    EXPECT_NE(view.address, nullptr);
    EXPECT_EQ(view.size, 0u);
    EXPECT_EQ(*(const char *)view.address, '\0');
    QZPlatformUnmapFile(&view);
}

TEST_F(FilesTest, MapFileFailsForMissingFolderAndUnreadable) {
    std::string unreadable = root_ + "/hfs/Locked.hfs";
    std::ofstream(unreadable) << "x";
    chmod(unreadable.c_str(), 0);
    // In turn a missing file, a folder named like a file, the project folder itself and an empty
    // path.
    std::string cases[] = {root_ + "\\Hfs\\Missing.hfs", root_ + "\\Hfs\\View.hfs", root_, ""};
    for (const std::string &path : cases) {
        QZFileView view = {};
        EXPECT_NE(QZPlatformMapFile(path.c_str(), &view), 0u) << path;
        // A failed call must leave no address behind that a caller could take for a mapping.
        EXPECT_EQ(view.address, nullptr) << path;
    }
    if (!std::ifstream(unreadable)) {  // root, and Windows, read a file of mode 0 anyway
        QZFileView view = {};
        // The file exists and its name resolves, so the error here comes from opening it for
        // reading.
        EXPECT_NE(QZPlatformMapFile((root_ + "\\Hfs\\Locked.hfs").c_str(), &view), 0u);
    }
}

}  // namespace
