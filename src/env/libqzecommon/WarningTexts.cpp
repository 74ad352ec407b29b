// SPDX-License-Identifier: MIT
// The environment's string resources for the fieldbus host file warnings. The
// stand-in joins the class library's resource chain while it is loaded, so
// that a library formatting warning id finds its text there. Each text begins
// with its number and shows every argument the warning is written with.
// The load code of the library (WarningTexts_posix.cpp, WarningTexts_win32.cpp)
// registers it.
#include "WarningTexts.h"

namespace {
const QZStringResource kWarningTexts[] = {
    {7710, "7710 View file cannot be opened; the blocks have no views"},
    {7711, "7711 PdTag longer than 16 characters: %s"},
    {7712, "7712 more than %u devices; device %u and later are left out"},
    {7713, "7713 BlockTag longer than 16 characters: %s"},
    {7714, "7714 device %s has more than %u blocks; block %u and later are left out"},
    {7715, "7715 block %s left out"},
    {7716, "7716 terminal %u: block %s not found"},
    {7717, "7717 terminal %u: block %s has no parameter %s"},
    {7718, "7718 device %s has more than %u VCRs; VCR %u and later are left out"},
    {7719, "7719 check failed (detail 0x%08X)"},
};

AFX_EXTENSION_MODULE g_module = {FALSE, nullptr, kWarningTexts,
                                 (UINT)(sizeof kWarningTexts / sizeof kWarningTexts[0])};
}  // namespace

// Without a handle of its own the module is known by its record's address.
bool QZEWarningTextsAttach(HINSTANCE instance) {
    if (instance == nullptr) instance = (HINSTANCE)&g_module;
    if (!AfxInitExtensionModule(g_module, instance)) return false;
    new CDynLinkLibrary(g_module);
    return true;
}

void QZEWarningTextsDetach() { AfxTermExtensionModule(g_module); }
