// Load and unload of libqzecommon on Windows: the DLL entry point registers
// the warning texts under the module's own handle.
#include "WarningTexts.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) return QZEWarningTextsAttach(instance) ? TRUE : FALSE;
    if (reason == DLL_PROCESS_DETACH) QZEWarningTextsDetach();
    return TRUE;  // thread attach and detach do nothing
}
