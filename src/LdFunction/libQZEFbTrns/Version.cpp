// SPDX-License-Identifier: MIT
// The version the library was built as, for callers that check what they load.
#include "QZEFbTrns/QZEFbVersion.h"

extern "C" const char *QZEFbVersion(void) {
    return QZEFB_VERSION_STRING;
}
