// Load and unload on Windows: the DLL entry point.
#include "LoadUnload.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return QZEFbTrnsProcessAttach(instance) ? TRUE : FALSE;
    if (reason == DLL_PROCESS_DETACH) QZEFbTrnsProcessDetach();
    return TRUE;  // thread attach and detach do nothing
}
