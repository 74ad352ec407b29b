// Loading the library DLL runs its entry point, which adds the library to the
// class library's resource chain; unloading takes it out again. The
// environment's DLLs load with this program, their entry points first.
#include <gtest/gtest.h>

#include "QZEEnvObserve.h"
#include "QZPlatform.h"

TEST(WindowsLoadUnloadTest, EntryPointsJoinAndLeaveTheResourceChain) {
    QZEEnvReset();
    unsigned int before = QZPlatformResourceModuleCount();
    CString text;
    EXPECT_TRUE(text.LoadString(7710)) << "libqzecommon's warning texts are not in the chain";

    HMODULE library = LoadLibraryA(QZEFBTRNS_DLL);
    ASSERT_NE(library, nullptr) << "LoadLibrary " << QZEFBTRNS_DLL << ": " << GetLastError();
    EXPECT_NE(GetProcAddress(library, "QZEFbReadHostFileSet"), nullptr);
    EXPECT_EQ(QZPlatformResourceModuleCount(), before + 1);
    ASSERT_TRUE(FreeLibrary(library));
    EXPECT_EQ(GetModuleHandleA(QZEFBTRNS_DLL), nullptr) << "still loaded";
    EXPECT_EQ(QZPlatformResourceModuleCount(), before);
}
