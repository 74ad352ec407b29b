// SPDX-License-Identifier: MIT
// Every DLL of ours carries the project's version in its version resource, as
// Explorer and installers read it: the fixed file and product version and the
// FileVersion text.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const char *const kDlls[] = {QZEFB_VERSIONED_DLLS};

TEST(WindowsVersionResourceTest, EveryDllCarriesTheProjectVersion) {
    unsigned int major = 0, minor = 0, patch = 0;
    ASSERT_EQ(sscanf(QZEFB_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    for (const char *dll : kDlls) {
        SCOPED_TRACE(dll);
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(dll, &ignored);
        ASSERT_NE(size, 0u) << "no version resource: " << GetLastError();
        std::vector<char> info(size);
        ASSERT_TRUE(GetFileVersionInfoA(dll, 0, size, info.data()));

        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(info.data(), "\\", (void **)&fixed, &length));
        ASSERT_GE(length, sizeof *fixed);
        EXPECT_EQ(fixed->dwFileVersionMS, (DWORD)MAKELONG(minor, major));
        EXPECT_EQ(fixed->dwFileVersionLS, (DWORD)MAKELONG(0, patch));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_DLL);

        char *text = nullptr;
        ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion",
                                   (void **)&text, &length));
        EXPECT_EQ(std::string(text), QZEFB_VERSION);
    }
}

}  // namespace
