// SPDX-License-Identifier: MIT
// Load and unload on Windows: the DLL entry point.
#include <new>

#include "LoadUnload.h"

// No exception may leave the entry point: a registration that cannot
// allocate fails the load instead. A non-null reserved argument at detach
// means the process is ending: its other threads were stopped wherever they
// were, perhaps holding the resource chain's lock, so the detach takes no lock
// and releases nothing (the system reclaims it all). FreeLibrary detaches.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            return QZEFbTrnsProcessAttach(instance) ? TRUE : FALSE;
        } catch (const std::bad_alloc &) {
            return FALSE;
        }
    }
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) QZEFbTrnsProcessDetach();
    return TRUE;  // thread attach and detach do nothing
}
