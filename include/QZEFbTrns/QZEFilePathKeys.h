/* SPDX-License-Identifier: MIT */
/* The fixed strings that the named path getters of CQZEFilePath pass to the
 * resolvers, each exported as a read-only, zero-terminated data item of its
 * own: QZEFbKey_<key> for every key ("SYPJTATR" is QZEFbKey_SYPJTATR), and
 * QZEFbKey_Matrix_d ("Matrix%d") and QZEFbKey_QZSystem ("QZSystem"). The
 * getters pass these very items. Usable from C and C++. */
#ifndef QZEFILEPATHKEYS_H
#define QZEFILEPATHKEYS_H

#include "QZEFbTrns/QZEFbTrnsExport.h"
#include "QZEFbTrns/QZEFilePathTable.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QZEFB_DECLARE_KEY(id) extern QZEFBTRNS_API const char QZEFbKey_##id[];
#define QZEFB_DECLARE_NAME_STRING(id, text) extern QZEFBTRNS_API const char QZEFbKey_##id[];
QZEFB_KEYS(QZEFB_DECLARE_KEY)
QZEFB_NAME_STRINGS(QZEFB_DECLARE_NAME_STRING)
#undef QZEFB_DECLARE_KEY
#undef QZEFB_DECLARE_NAME_STRING

#ifdef __cplusplus
}
#endif

#endif
