// SPDX-License-Identifier: MIT
#include "LoadUnload.h"

// The extension module record that the class library fills at load: the
// library's only mutable global data.
static AFX_EXTENSION_MODULE g_extensionModule = {FALSE, nullptr, nullptr, 0};
static CDynLinkLibrary *g_dynLinkLibrary = nullptr;

bool QZEFbTrnsProcessAttach(HINSTANCE instance) {
    // Without a handle of its own the module is known by its record's address.
    if (instance == nullptr) instance = (HINSTANCE)&g_extensionModule;
    if (!AfxInitExtensionModule(g_extensionModule, instance)) return false;
    g_dynLinkLibrary = new CDynLinkLibrary(g_extensionModule);
    return true;
}

void QZEFbTrnsProcessDetach() {
    AfxTermExtensionModule(g_extensionModule);
    g_dynLinkLibrary = nullptr;  // the chain's owner deleted it
}
