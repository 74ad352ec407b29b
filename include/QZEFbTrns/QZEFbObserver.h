/* SPDX-License-Identifier: MIT */
/* An extension of this library, beyond the entry QZEFbReadHostFileSet: the
 * observed entry, which runs the very same call and in addition tells an
 * observer of the caller's every report as it is made, with where it comes
 * from, and shows the tables it read before they are released.
 *
 * QZEFbReadHostFileSet(folder, reserved, record) is exactly
 * QZEFbReadHostFileSetObserved(folder, reserved, record, NULL): the record,
 * the result, every journal line of the environment and every allocation, in
 * their order, are the same with and without an observer. An observer sees;
 * it cannot change the call.
 *
 * Usable from C (C89 and later) and C++. Every pointer handed to a callback is
 * valid during that callback only: copy what you keep. */
#ifndef QZEFBOBSERVER_H
#define QZEFBOBSERVER_H

#include <stddef.h>

#include "QZEFbTrns/QZEFbTrnsExport.h"
#include "QZEFbTrns/QZEEdtIOMFbusData.h"
#include "QZEFbTrns/QZEFbCodes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The six host files, in their reading order. */
#define QZEFB_HOST_FILES(X) \
    X(DEVICE,   1, "Device.hfs")   \
    X(BLKINFO,  2, "Blkinfo.hfs")  \
    X(BLKPARAM, 3, "Blkparam.hfs") \
    X(TERMINAL, 4, "Terminal.hfs") \
    X(VCRUSAGE, 5, "Vcrusage.hfs") \
    X(VIEW,     6, "View.hfs")

#define QZEFB_HOST_FILE_ENUM_(name, number, fileName) QZEFB_FILE_##name = number,
enum QZEFbHostFile { QZEFB_FILE_NONE = 0, QZEFB_HOST_FILES(QZEFB_HOST_FILE_ENUM_) QZEFB_FILE_END_ };
#undef QZEFB_HOST_FILE_ENUM_

/* A place in a host file. line and column count from 1 (the column in bytes,
 * a byte order mark not counted); 0 where it is not known. */
typedef struct QZEFbLocation {
    int file;                 /* QZEFbHostFile; QZEFB_FILE_NONE: no place */
    unsigned int line;
    unsigned int column;
} QZEFbLocation;

/* The host records that a development step got to, for a report of it. */
#define QZEFB_RECORD_KINDS(X) \
    X(DEVICE,        1)  /* Device.hfs section */                      \
    X(BLOCK,         2)  /* Blkinfo.hfs section */                     \
    X(BLOCK_PARAM,   3)  /* Blkparam.hfs section */                    \
    X(HOST_TERMINAL, 4)  /* Terminal.hfs section */                    \
    X(PAIR_TERMINAL, 5)  /* Terminal.hfs section of the pair */        \
    X(VCR_USAGE,     6)  /* Vcrusage.hfs section */                    \
    X(VIEW,          7)  /* View.hfs [View n] section */               \
    X(VIEW_PARAM,    8)  /* View.hfs [View n Parameter m] section */

#define QZEFB_RECORD_KIND_ENUM_(name, number) QZEFB_RECORD_##name = number,
enum QZEFbRecordKind { QZEFB_RECORD_NONE = 0, QZEFB_RECORD_KINDS(QZEFB_RECORD_KIND_ENUM_) QZEFB_RECORD_END_ };
#undef QZEFB_RECORD_KIND_ENUM_

/* One host record involved in a report: its kind, its place (the section
 * header) and its position in its table of QZEFbTables (from 0). */
typedef struct QZEFbRecordRef {
    int kind;                 /* QZEFbRecordKind */
    unsigned int index;
    QZEFbLocation at;
} QZEFbRecordRef;

enum QZEFbReportKind { QZEFB_REPORT_WARNING = 1, QZEFB_REPORT_ERROR = 2 };

/* One warning or error of the call, as it is made. */
typedef struct QZEFbReport {
    size_t size;              /* sizeof(QZEFbReport) of the library: fields
                                 past it are absent */
    int kind;                 /* QZEFbReportKind */
    unsigned int number;      /* the warning number (7710 to 7719) or the
                                 error code */
    const char *name;         /* the error name ("READ_FILE") or the warning's
                                 constant suffix ("DETAIL") */
    unsigned int detail;      /* warning 7719: its detail number; else 0 */
    const char *detailName;   /* its constant suffix ("DEVICE_ADDRESS"), or NULL */
    unsigned int textCount;   /* the report's texts, in the order passed */
    const char *texts[3];
    unsigned int numberCount; /* the report's numbers, in the order passed */
    unsigned int numbers[3];
    const char *message;      /* exactly what the environment was handed: the
                                 "WRN:" line, or the error's message text */
    const char *sourceFile;   /* the reporting site, as the error record has it */
    unsigned int sourceLine;

    /* A host file fault: the section's header and, where a key line is
     * concerned (an over-long tag, a number out of range, a repeated key),
     * that line; for a missing item, the last line of its key that gave
     * nothing, if there is one. A text is not zero-terminated: its length
     * stands beside it. An open or allocation fault of a host file names the
     * file in section.file, with line 0. */
    QZEFbLocation section;
    const char *sectionText;  /* the header line, without its line end */
    size_t sectionLength;
    QZEFbLocation key;        /* file 0 when no key line is concerned */
    const char *keyText;      /* the key line, without its line end */
    size_t keyLength;

    /* A development fault: the terminal (1 to 32, 0 for none) and each host
     * record the step got to: for a terminal its block, block parameter, host
     * terminal, view, pair terminal, device and the VCR usage of the VCR it
     * found, as far as it got; for the device, block and VCR steps the
     * device, then the block or VCR usage. */
    unsigned int terminal;
    unsigned int recordCount;
    const QZEFbRecordRef *records;

    /* An entry, open or allocation fault: the folder or file concerned, as
     * the library named it (C:\prj\Hfs\Device.hfs), or NULL. */
    const char *path;
} QZEFbReport;

/* The tables the call read, each record with its place (the section header). */
typedef struct QZEFbDeviceRow {
    QZEFbLocation at;
    unsigned int deviceNumber;
    const char *PdTag;
    unsigned int NodeAddress;
    const char *DeviceClass;
} QZEFbDeviceRow;

typedef struct QZEFbBlockRow {
    QZEFbLocation at;
    const char *BlockTag;
    const char *BlockType;
    unsigned int BlockIndex;
    const char *PdTag;
    unsigned int ViewIndex[4];          /* View1Index to View4Index */
    unsigned int firstParam;            /* into blockParams; QZEFB_NO_ROW for none */
} QZEFbBlockRow;

#define QZEFB_NO_ROW 0xFFFFFFFFu

typedef struct QZEFbBlockParamRow {
    QZEFbLocation at;
    const char *ParameterName;
    unsigned int ParameterIndex;
    unsigned int block;                 /* into blocks; QZEFB_NO_ROW when unlinked */
    unsigned int nextParam;             /* the same block's next; QZEFB_NO_ROW */
} QZEFbBlockParamRow;

typedef struct QZEFbTerminalRow {
    QZEFbLocation at;
    unsigned int sectionNumber;
    const char *BlockTag;
    const char *ParameterName;
    const char *Access;
    unsigned int VcrNumber;
    unsigned int PairTerminalNumber;
    unsigned int Index;
} QZEFbTerminalRow;

typedef struct QZEFbVcrUsageRow {
    QZEFbLocation at;
    unsigned int sectionNumber;
    const char *PdTag;
    const char *VcrUsage;
} QZEFbVcrUsageRow;

typedef struct QZEFbViewParamRow {
    QZEFbLocation at;
    const char *ParameterName;
    unsigned int DataSize;
} QZEFbViewParamRow;

typedef struct QZEFbViewRow {
    QZEFbLocation at;
    int sectionNumber;
    int ViewType;
    int viewTypeIndex;
    const char *BlockTag;
    const char *PdTag;
    const char *BlockType;
    unsigned int paramCount;
    const QZEFbViewParamRow *params;
} QZEFbViewRow;

typedef struct QZEFbTables {
    size_t size;              /* sizeof(QZEFbTables) of the library */
    unsigned int deviceCount;
    const QZEFbDeviceRow *devices;
    unsigned int blockCount;
    const QZEFbBlockRow *blocks;
    unsigned int blockParamCount;
    const QZEFbBlockParamRow *blockParams;
    unsigned int terminalCount;
    const QZEFbTerminalRow *terminals;
    unsigned int vcrUsageCount;
    const QZEFbVcrUsageRow *vcrUsages;
    unsigned int viewCount;
    const QZEFbViewRow *views;
} QZEFbTables;

/* What the caller observes. Set size to sizeof(QZEFbObserver); a null
 * callback is skipped. */
typedef struct QZEFbObserver {
    size_t size;
    void *context;
    /* Every warning and error of the call, in the order made, when made. */
    void (*report)(void *context, const QZEFbReport *report);
    /* Once, after development and before the tables are released; not called
     * when the call ends before development, nor when the memory for the
     * view cannot be had. */
    void (*tables)(void *context, const QZEFbTables *tables);
} QZEFbObserver;

/* QZEFbReadHostFileSet with an observer, which may be NULL. */
QZEFBTRNS_API unsigned int QZEFbReadHostFileSetObserved(const char *folder,
                                                        unsigned int reserved,
                                                        QZEEdtIOMFbusData *fbusData,
                                                        const QZEFbObserver *observer);

/* The names of the vocabulary, for the observer's clients: "Device.hfs",
 * "READ_FILE" (the first name of a code several share; the result of a call
 * has no other), "DEVICE_ADDRESS", "DETAIL" ... or NULL for a number that has
 * none. */
QZEFBTRNS_API const char *QZEFbHostFileName(int file);
QZEFBTRNS_API const char *QZEFbErrorName(unsigned int code);
QZEFBTRNS_API const char *QZEFbDetailName(unsigned int detail);
QZEFBTRNS_API const char *QZEFbWarningName(unsigned int number);

#ifdef __cplusplus
}
#endif

#endif
