// SPDX-License-Identifier: MIT
// The host file folder that the entry derives from the caller's folder.
#include <gtest/gtest.h>

#include "HostFileSet.h"
#include "QZPlatform.h"

TEST(FolderPathTest, OnlyTheLastByteDecidesTheBackslash) {
    const struct { const char *folder, *expected; } cases[] = {
        {"C:\\prj", "C:\\prj\\Hfs\\"},
        {"C:\\prj\\", "C:\\prj\\Hfs\\"},
        {"C:\\prj\\\\", "C:\\prj\\\\Hfs\\"},
        {"", "\\Hfs\\"},
        {"C:/prj/", "C:/prj/\\Hfs\\"},
    };
    for (const auto &c : cases) {
        CString path;
        MakeHostFolderPath(c.folder, &path);
        EXPECT_STREQ((const char *)path, c.expected) << c.folder;
    }
}
