// SPDX-License-Identifier: MIT
// Values of each thread on Windows: fiber-local storage, whose callback runs
// when a thread that set a value ends. (The compiler's thread_local objects
// with destructors are no help in a DLL: their storage can be gone before the
// destructors run.)
#include "QZPlatform.h"

extern "C" unsigned long QZPlatformThreadSlot(void (*end)(void *value)) {
    // x86-64 has one calling convention: the callback's type differs in name only.
    DWORD index = FlsAlloc((PFLS_CALLBACK_FUNCTION)(void *)end);
    if (index == FLS_OUT_OF_INDEXES) return 0;
    return (unsigned long)index + 1;
}

extern "C" void *QZPlatformThreadValue(unsigned long slot) {
    return slot != 0 ? FlsGetValue((DWORD)(slot - 1)) : nullptr;
}

extern "C" void QZPlatformSetThreadValue(unsigned long slot, void *value) {
    if (slot != 0) (void)FlsSetValue((DWORD)(slot - 1), value);
}
