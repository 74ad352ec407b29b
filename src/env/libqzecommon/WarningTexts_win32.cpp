// SPDX-License-Identifier: MIT
// Load and unload of libqzecommon on Windows: the DLL entry point registers
// the warning texts under the module's own handle.
#include <new>

#include "WarningTexts.h"

// No exception may leave the entry point: a registration that cannot
// allocate fails the load instead. At process end (reserved non-null) the
// detach takes no lock: a stopped thread may hold the resource chain's.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            return QZEWarningTextsAttach(instance) ? TRUE : FALSE;
        } catch (const std::bad_alloc &) {
            return FALSE;
        }
    }
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) QZEWarningTextsDetach();
    return TRUE;  // thread attach and detach do nothing
}
