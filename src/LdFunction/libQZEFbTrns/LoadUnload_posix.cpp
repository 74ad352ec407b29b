// SPDX-License-Identifier: MIT
// Load and unload: the library registers itself as an extension module of the
// class library, which adds it to the chain of modules searched for resources.
// On POSIX a static object of the shared library runs this at load and unload.
#include "LoadUnload.h"

namespace {
struct ModuleLifetime {
    ModuleLifetime() { QZEFbTrnsProcessAttach(); }
    ~ModuleLifetime() { QZEFbTrnsProcessDetach(); }
};
ModuleLifetime g_lifetime;
}  // namespace
