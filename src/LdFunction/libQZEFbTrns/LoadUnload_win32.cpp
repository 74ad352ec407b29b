// Load and unload on Windows: the DLL entry point.
#include <new>

#include "LoadUnload.h"

// No exception may leave the entry point: a registration that cannot
// allocate fails the load instead.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            return QZEFbTrnsProcessAttach(instance) ? TRUE : FALSE;
        } catch (const std::bad_alloc &) {
            return FALSE;
        }
    }
    if (reason == DLL_PROCESS_DETACH) QZEFbTrnsProcessDetach();
    return TRUE;  // thread attach and detach do nothing
}
