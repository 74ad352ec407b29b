/* SPDX-License-Identifier: MIT */
// The warning texts' module, shared by the portable part of libqzecommon and
// its load code for each system.
#ifndef QZE_WARNINGTEXTS_H
#define QZE_WARNINGTEXTS_H

#include "QZPlatform.h"

// Registers the module of the warning texts as an extension module and adds
// it to the resource chain; false when registration fails.
bool QZEWarningTextsAttach(HINSTANCE instance = nullptr);
void QZEWarningTextsDetach();

#endif
