// SPDX-License-Identifier: MIT
// Loading the library DLL runs its entry point, which adds the library to the
// class library's resource chain; unloading takes it out again. The
// environment's DLLs load with this program, their entry points first. A
// process that ends while another thread holds the chain's lock still ends.
#include <gtest/gtest.h>

#include <string>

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

TEST(WindowsLoadUnloadTest, ProcessEndsWhileAThreadHoldsTheChainsLock) {
    const DWORD kTimeoutMs = 20000;  // a hang is the fault: no run comes near this
    std::string command = QZEFB_EXIT_WHILE_LOCKED;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << command << ": " << GetLastError();
    DWORD waited = WaitForSingleObject(process.hProcess, kTimeoutMs);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(waited, (DWORD)WAIT_OBJECT_0) << "the ending process hangs in a detach";
    EXPECT_EQ(code, 42u) << "the helper did not reach ExitProcess";
}
