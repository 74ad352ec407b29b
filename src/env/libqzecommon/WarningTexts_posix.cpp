// SPDX-License-Identifier: MIT
// Load and unload of libqzecommon on POSIX: a static object of the shared
// library registers the warning texts at load and ends them at unload.
#include "WarningTexts.h"

namespace {
struct ResourceModule {
    ResourceModule() { QZEWarningTextsAttach(); }
    ~ResourceModule() { QZEWarningTextsDetach(); }
} g_resourceModule;
}  // namespace
