// SPDX-License-Identifier: MIT
// A process that ends while one of its threads holds the resource chain's
// lock: it loads the library DLL, parks a thread inside the lock and calls
// ExitProcess. The system stops the thread where it is and then runs every
// DLL's detach; one that waited for the lock would hang the process forever.
#include <windows.h>

#include "QZPlatform.h"

namespace {
// The exit code that tells the test the process got out.
const UINT kExitedCode = 42;

void HoldForever(void *ready) {
    SetEvent((HANDLE)ready);
    Sleep(INFINITE);
}

DWORD WINAPI Holder(LPVOID ready) {
    QZPlatformWithResourceChainLocked(HoldForever, ready);
    return 0;
}
}  // namespace

int main() {
    if (LoadLibraryA(QZEFBTRNS_DLL) == nullptr) return 1;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (ready == nullptr || CreateThread(nullptr, 0, Holder, ready, 0, nullptr) == nullptr) return 2;
    if (WaitForSingleObject(ready, INFINITE) != WAIT_OBJECT_0) return 3;
    ExitProcess(kExitedCode);
}
