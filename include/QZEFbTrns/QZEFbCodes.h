/* SPDX-License-Identifier: MIT */
/* The library's diagnostic vocabulary: result codes with their error names,
 * warning numbers and the detail numbers passed with warning 7719. Each is
 * named once here; the lists are X-macros so that every table built from them
 * (name lookups, the tool's output, tests) stays in step. Usable from C. */
#ifndef QZEFBCODES_H
#define QZEFBCODES_H

#define QZEFB_OK 0u

/* Error names with their codes. Several names share a code; the name, the
 * first word of the reported message, tells which check failed. */
#define QZEFB_ERRORS(X)                    \
    X(NO_MEMORY,        0x20000101u)       \
    X(NO_DIRECTORY,     0x20000103u)       \
    X(OPEN_FILE,        0x20000107u)       \
    X(READ_FILE,        0x20000108u)       \
    X(INV_ARG,          0x2000010Au)       \
    X(DEVICE_OVER,      0x2000010Cu)       \
    X(BLOCK_OVER,       0x2000010Cu)       \
    X(VCR_OVER,         0x2000010Cu)       \
    X(NO_DEVICE,        0x20000116u)       \
    X(NO_VCR,           0x20000116u)       \
    X(NO_ON_DEMAND_VCR, 0x20000116u)       \
    X(INDEX_OVER,       0x20000116u)       \
    X(DATA_SIZE_OVER,   0x20000116u)       \
    X(NO_PAIR_TERMINAL, 0x20000116u)       \
    X(NO_TAG,           0x2000016Cu)       \
    X(NO_PARAM,         0x2000016Cu)       \
    X(INV_TAG,          0x2000016Du)

#define QZEFB_ERROR_ENUM_(name, code) QZEFB_E_##name = (code),
enum QZEFbErrorCode { QZEFB_ERRORS(QZEFB_ERROR_ENUM_) QZEFB_E_NONE_ = 0 };
#undef QZEFB_ERROR_ENUM_

/* Codes that lookups return without a report. */
#define QZEFB_CODE_LIMIT      0x2000010Cu /* a capacity of the record exceeded */
#define QZEFB_CODE_NOT_FOUND  0x20000116u /* device, VCR, pair terminal; value over its limit */
#define QZEFB_CODE_NO_TAG     0x2000016Cu /* block or block parameter not found */

/* This library in the environment's error record and error log. */
#define QZEFB_MODULE_CODE 9313u
#define QZEFB_MODULE_NAME "FbTrns"

/* Warning numbers: string resources of the environment, arguments in order. */
#define QZEFB_WARNINGS(X)                                                     \
    X(VIEW_FILE_MISSING,  7710u) /* none */                                   \
    X(DEVICE_TAG_LONG,    7711u) /* PdTag value */                            \
    X(DEVICE_OVER,        7712u) /* 31, 32 */                                 \
    X(BLOCK_TAG_LONG,     7713u) /* BlockTag value */                         \
    X(BLOCK_OVER,         7714u) /* device tag, 34, 35 */                     \
    X(BLOCK_DROPPED,      7715u) /* block tag */                              \
    X(TERMINAL_NO_TAG,    7716u) /* terminal number, block tag */             \
    X(TERMINAL_NO_PARAM,  7717u) /* terminal number, block tag, parameter */  \
    X(VCR_OVER,           7718u) /* device tag, 36, 37 */                     \
    X(DETAIL,             7719u) /* detail number */

#define QZEFB_WARNING_ENUM_(name, id) QZEFB_W_##name = (id),
enum QZEFbWarning { QZEFB_WARNINGS(QZEFB_WARNING_ENUM_) QZEFB_W_NONE_ = 0 };
#undef QZEFB_WARNING_ENUM_

/* Detail numbers passed with warning 7719: 0x202461FI, F the place of the
 * check (1 Device ... 6 View file, 7 terminal development), I the check. Each
 * row: constant suffix, number, the error that follows, the item name it
 * reports (host file checks) or 0. */
#define QZEFB_DETAILS(X)                                                      \
    X(DEVICE_DEVICETAG,     0x20246111u, READ_FILE, "DeviceTag")              \
    X(DEVICE_ADDRESS,       0x20246112u, READ_FILE, "Address")                \
    X(DEVICE_DEVICECLASS,   0x20246113u, READ_FILE, "DeviceClass")            \
    X(BLKINFO_BLOCKTAG,     0x20246121u, READ_FILE, "BlockTag")               \
    X(BLKINFO_BLOCKTYPE,    0x20246122u, READ_FILE, "BlockType")              \
    X(BLKINFO_BLOCKINDEX,   0x20246123u, READ_FILE, "BlockIndex")             \
    X(BLKINFO_DEVICETAG,    0x20246124u, READ_FILE, "DeviceTag")              \
    X(BLKINFO_VIEW1INDEX,   0x20246125u, READ_FILE, "View1Index")             \
    X(BLKINFO_VIEW2INDEX,   0x20246126u, READ_FILE, "View2Index")             \
    X(BLKINFO_VIEW3INDEX,   0x20246127u, READ_FILE, "View3Index")             \
    X(BLKINFO_VIEW4INDEX,   0x20246128u, READ_FILE, "View4Index")             \
    X(BLKPARAM_PARAM,       0x20246131u, READ_FILE, "Param")                  \
    X(BLKPARAM_PARAMINDEX,  0x20246132u, READ_FILE, "ParamIndex")             \
    X(BLKPARAM_BLOCKTAG,    0x20246133u, READ_FILE, "BlockTag")               \
    X(TERMINAL_BLOCKTAG,    0x20246141u, READ_FILE, "BlockTag")               \
    X(TERMINAL_PARAM,       0x20246142u, READ_FILE, "Param")                  \
    X(TERMINAL_ACCESS,      0x20246143u, READ_FILE, "Access")                 \
    X(TERMINAL_VCRNO,       0x20246144u, READ_FILE, "VCRNo")                  \
    X(TERMINAL_PAIRTERMNO,  0x20246145u, READ_FILE, "PairTermNo")             \
    X(TERMINAL_TERMINDEX,   0x20246146u, READ_FILE, "TermIndex")              \
    X(VCRUSAGE_DEVICETAG,   0x20246151u, READ_FILE, "DeviceTag")              \
    X(VCRUSAGE_USAGE,       0x20246152u, READ_FILE, "Usage")                  \
    X(VIEW_VIEWTYPE,        0x20246161u, READ_FILE, "ViewType")               \
    X(VIEW_BLOCKTYPE,       0x20246162u, READ_FILE, "BlockType")              \
    X(VIEWPARAM_PARAM,      0x20246163u, READ_FILE, "Param")                  \
    X(VIEWPARAM_DATASIZE,   0x20246164u, READ_FILE, "DataSize")               \
    X(TERM_NO_VCR,          0x20246171u, NO_VCR, 0)                           \
    X(TERM_NO_ON_DEMAND_VCR,0x20246172u, NO_ON_DEMAND_VCR, 0)                 \
    X(TERM_INDEX_OVER,      0x20246173u, INDEX_OVER, 0)                       \
    X(TERM_DATA_SIZE_OVER,  0x20246174u, DATA_SIZE_OVER, 0)                   \
    X(TERM_NO_PAIR_TERMINAL,0x20246175u, NO_PAIR_TERMINAL, 0)                 \
    X(TERM_PAIR_NAME_LONG,  0x20246176u, INV_TAG, 0)                          \
    X(TERM_PAIR_NO_PARAM,   0x20246177u, NO_PARAM, 0)

#define QZEFB_DETAIL_ENUM_(name, number, error, item) QZEFB_D_##name = (number),
enum QZEFbDetail { QZEFB_DETAILS(QZEFB_DETAIL_ENUM_) QZEFB_D_NONE_ = 0 };
#undef QZEFB_DETAIL_ENUM_

#endif
