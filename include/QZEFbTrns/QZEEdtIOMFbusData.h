/* SPDX-License-Identifier: MIT */
/* The I/O module fieldbus data record that a caller hands to
 * QZEFbReadHostFileSet. Its byte layout is an interface with separately built
 * callers: every offset is fixed, reserved gaps included, integers are
 * little-endian. Text fields hold up to their full length, zero-padded, with no
 * terminating zero when full. Usable from C and C++. */
#ifndef QZEEDTIOMFBUSDATA_H
#define QZEEDTIOMFBUSDATA_H

#include <stddef.h>
#include <stdint.h>

#define QZE_FB_MAX_DEVICE_SLOTS     32  /* slots in the record */
#define QZE_FB_MAX_DEVICES          31  /* slots ever filled; slot 31 stays empty */
#define QZE_FB_MAX_BLOCKS           34  /* blocks per device */
#define QZE_FB_MAX_VCRS             36  /* VCRs per device */
#define QZE_FB_TERMINALS            32  /* terminals of an I/O module, numbered 1 to 32 */
#define QZE_FB_TAG_LEN              16  /* BlockTag, PdTag in the record */
#define QZE_FB_PARAM_LEN            32  /* ParameterName, readbackParameter */
#define QZE_FB_BLOCK_TYPE_LEN        8

/* Terminal directions a caller may wire. */
#define QZE_FB_DIRECTION_INPUT   1
#define QZE_FB_DIRECTION_OUTPUT  2

/* indexKind values of an access descriptor. */
#define QZE_FB_INDEX_PARAMETER   0  /* index is the parameter's own object index */
#define QZE_FB_INDEX_VIEW        2  /* index is a view's object index, offset locates the value */

/* vcrKind values. */
#define QZE_FB_VCR_FM            1
#define QZE_FB_VCR_ALERT_ACK     2
#define QZE_FB_VCR_ON_DEMAND     3
#define QZE_FB_VCR_SUBSCRIBER    4
#define QZE_FB_VCR_PUBLISHER     5

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QZEEdtIOMFbusFuncBlock {
    uint8_t  blockNumber;                      /*  0: position in the device, from 1 */
    uint8_t  reserved1[3];                     /*  1 */
    uint16_t BlockIndex;                       /*  4 */
    uint8_t  reserved2[2];                     /*  6 */
    char     BlockTag[QZE_FB_TAG_LEN];         /*  8 */
    char     BlockType[QZE_FB_BLOCK_TYPE_LEN]; /* 24: "R_B" for "RESOURCE" */
} QZEEdtIOMFbusFuncBlock;                      /* 32 bytes */

typedef struct QZEEdtIOMFbusVcr {
    uint8_t vcrNumber;                         /* 0 */
    uint8_t vcrKind;                           /* 1: QZE_FB_VCR_* */
    uint8_t reserved[6];                       /* 2 */
} QZEEdtIOMFbusVcr;                            /* 8 bytes */

typedef struct QZEEdtIOMFbusDevice {
    uint8_t deviceNumber;                      /*    0 */
    char    PdTag[QZE_FB_TAG_LEN];             /*    1 */
    uint8_t NodeAddress;                       /*   17 */
    uint8_t blockCount;                        /*   18 */
    uint8_t vcrCount;                          /*   19 */
    uint8_t reserved[12];                      /*   20 */
    QZEEdtIOMFbusFuncBlock blocks[QZE_FB_MAX_BLOCKS]; /* 32 */
    QZEEdtIOMFbusVcr vcrs[QZE_FB_MAX_VCRS];    /* 1120 */
} QZEEdtIOMFbusDevice;                         /* 1408 bytes */

typedef struct QZEEdtIOMFbusAccess {
    uint16_t index;                            /* 0 */
    uint16_t indexKind;                        /* 2: QZE_FB_INDEX_* */
    uint8_t  offset;                           /* 4 */
    uint8_t  vcrNumber;                        /* 5 */
    uint8_t  reserved[2];                      /* 6: never read or written */
} QZEEdtIOMFbusAccess;                         /* 8 bytes */

typedef struct QZEEdtIOMFbusTerminal {
    char    BlockTag[QZE_FB_TAG_LEN];          /*   0 input; empty = unused */
    char    ParameterName[QZE_FB_PARAM_LEN];   /*  16 input */
    char    readbackParameter[QZE_FB_PARAM_LEN]; /* 48 output */
    int32_t direction;                         /*  80 input: 1 in, 2 out */
    uint8_t reserved1[4];                      /*  84 */
    int32_t ViewType;                          /*  88 output */
    int32_t accessMethod;                      /*  92 output: 1 to 7 */
    QZEEdtIOMFbusAccess readAccess;            /*  96 output */
    QZEEdtIOMFbusAccess writeAccess;           /* 104 output */
    uint8_t reserved2[16];                     /* 112 */
} QZEEdtIOMFbusTerminal;                       /* 128 bytes */

typedef struct QZEEdtIOMFbusData {
    uint8_t deviceCount;                       /*     0 */
    uint8_t reserved[15];                      /*     1 */
    QZEEdtIOMFbusDevice devices[QZE_FB_MAX_DEVICE_SLOTS];   /*    16 */
    QZEEdtIOMFbusTerminal terminals[QZE_FB_TERMINALS];      /* 45072 */
} QZEEdtIOMFbusData;                           /* 49168 bytes up to the end of terminals */

#ifdef __cplusplus
}
#endif

/* The layout is the interface: pin it. Before C11 and C++11 a wrong size
 * still fails the build, as an array type of negative size. */
#if defined(__cplusplus) && __cplusplus >= 201103L
#  define QZE_FB_LAYOUT_CHECK(c, m) static_assert(c, m)
#elif !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#  define QZE_FB_LAYOUT_CHECK(c, m) _Static_assert(c, m)
#else
#  define QZE_FB_LAYOUT_NAME2_(line) QZEFbLayoutCheck_##line
#  define QZE_FB_LAYOUT_NAME_(line) QZE_FB_LAYOUT_NAME2_(line)
#  define QZE_FB_LAYOUT_CHECK(c, m) typedef char QZE_FB_LAYOUT_NAME_(__LINE__)[(c) ? 1 : -1]
#endif
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusFuncBlock) == 32, "function block entry");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusFuncBlock, BlockIndex) == 4, "BlockIndex");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusFuncBlock, BlockTag) == 8, "block BlockTag");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusFuncBlock, BlockType) == 24, "BlockType");
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusVcr) == 8, "VCR entry");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusVcr, vcrKind) == 1, "vcrKind");
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusDevice) == 1408, "device slot");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, PdTag) == 1, "device PdTag");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, NodeAddress) == 17, "NodeAddress");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, blockCount) == 18, "blockCount");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, vcrCount) == 19, "vcrCount");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, blocks) == 32, "blocks");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusDevice, vcrs) == 1120, "vcrs");
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusAccess) == 8, "access descriptor");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusAccess, indexKind) == 2, "indexKind");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusAccess, offset) == 4, "offset");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusAccess, vcrNumber) == 5, "access vcrNumber");
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusTerminal) == 128, "terminal entry");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, ParameterName) == 16, "ParameterName");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, readbackParameter) == 48, "readbackParameter");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, direction) == 80, "direction");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, ViewType) == 88, "ViewType");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, accessMethod) == 92, "accessMethod");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, readAccess) == 96, "readAccess");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, writeAccess) == 104, "writeAccess");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusTerminal, reserved2) == 112, "terminal reserved");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusData, devices) == 16, "devices");
QZE_FB_LAYOUT_CHECK(offsetof(QZEEdtIOMFbusData, terminals) == 45072, "terminals");
QZE_FB_LAYOUT_CHECK(sizeof(QZEEdtIOMFbusData) == 49168, "record");

#endif
