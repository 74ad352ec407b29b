// SPDX-License-Identifier: MIT
// The fixed strings of the path getters, one exported read-only item each.
#include "QZEFbTrns/QZEFilePathKeys.h"

#define QZEFB_DEFINE_KEY(id) extern "C" const char QZEFbKey_##id[] = #id;
#define QZEFB_DEFINE_NAME_STRING(id, text) extern "C" const char QZEFbKey_##id[] = text;
QZEFB_KEYS(QZEFB_DEFINE_KEY)
QZEFB_NAME_STRINGS(QZEFB_DEFINE_NAME_STRING)
