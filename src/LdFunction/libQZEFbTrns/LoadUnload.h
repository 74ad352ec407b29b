/* SPDX-License-Identifier: MIT */
// The library's load and unload work, shared by the POSIX and Windows halves.
#ifndef QZEFB_LOADUNLOAD_H
#define QZEFB_LOADUNLOAD_H

#include "QZPlatform.h"

// Registers the library as an extension module and adds it to the resource
// chain; false when registration fails, which fails the load.
bool QZEFbTrnsProcessAttach(HINSTANCE instance = nullptr);
void QZEFbTrnsProcessDetach();

#endif
