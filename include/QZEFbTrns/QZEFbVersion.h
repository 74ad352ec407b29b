/* SPDX-License-Identifier: MIT */
/* The version of the library: the macros tell the headers a caller compiles
 * against, QZEFbVersion() the library that it loads. They differ when a caller
 * built against one version loads another of the same major version. */
#ifndef QZEFBVERSION_H
#define QZEFBVERSION_H

#include "QZEFbTrns/QZEFbTrnsExport.h"

#define QZEFB_VERSION_MAJOR 1
#define QZEFB_VERSION_MINOR 0
#define QZEFB_VERSION_PATCH 0
#define QZEFB_VERSION_STRING "1.0.0"
/* MAJOR * 10000 + MINOR * 100 + PATCH, for #if QZEFB_VERSION >= 10100. */
#define QZEFB_VERSION 10000

#ifdef __cplusplus
extern "C" {
#endif

/* The loaded library's version, as QZEFB_VERSION_STRING was when it was built:
 * "MAJOR.MINOR.PATCH". */
QZEFBTRNS_API const char *QZEFbVersion(void);

#ifdef __cplusplus
}
#endif

#endif
