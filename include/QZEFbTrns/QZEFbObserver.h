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
 * valid during that callback only: copy what you keep.
 *
 * A C++ exception that leaves a callback is caught where the library called
 * it: the observer is told nothing more in that call, and the call goes on
 * and returns as the entry would, with all it held released. The exception
 * never reaches the caller, so a C caller is never ended by one; a C++ caller
 * that wants it keeps it in its callback (std::current_exception) and throws
 * it again after the call. (A thread cancelled within a callback unwinds on,
 * through the call, which releases what it holds.)
 *
 * Leaving a callback by longjmp is not supported: the jump passes over the
 * call's frames, whose owners would release its tables, its copies of the
 * host files and its working memory, so all of it is lost (and C++ leaves a
 * jump over such frames undefined). The library keeps nothing else of the
 * call: later calls on the thread are not affected. */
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

    /* The report's place in the call: 1 for its first report, and so on,
     * whether or not a report callback is set. A drop names its reports by
     * these numbers. */
    unsigned int sequence;
    /* A development fault whose cause is a value of one of the records
     * above, not the wiring: its position in records, or QZEFB_NO_ROW. The
     * pair terminal for a pair parameter name too long or not of the block
     * (section is then its [Terminal n] header), the host terminal for a
     * PairTerminalNumber that no terminal has. */
    unsigned int faultRecord;
    /* The value of the key line above, as the reader took it: from behind
     * the '=' (blanks in front of it are the value's) to its last non-blank
     * byte in front of a ';' comment or the line end, at most 1023 bytes.
     * Its column in keyText (from 1, in bytes, as key.column) and its length,
     * 0 for an empty value; both 0 when key.file is 0. */
    unsigned int valueColumn;
    unsigned int valueLength;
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

/* A wired terminal as development took it up: the row of each record it
 * resolved, QZEFB_NO_ROW for none. A terminal without a host terminal is
 * developed for access on demand, through a view or the object itself; the
 * record's entry tells which. */
typedef struct QZEFbWiredTerminal {
    unsigned int terminal;              /* 1 to 32 */
    unsigned int block;
    unsigned int blockParam;
    unsigned int hostTerminal;
    unsigned int view;
    unsigned int pairTerminal;          /* into terminals */
    unsigned int device;
    unsigned int vcrUsage;
} QZEFbWiredTerminal;

/* A record's names as its section writes them, where the tables hold them
 * normalised (tags upper-cased, a parameter name without '-', '/' and '_'
 * and upper-cased): the value of the key line that gave the name, cut where
 * the reader cuts it (the room of its field), zero-terminated. NULL for a
 * name the record has not. */
typedef struct QZEFbWrittenNames {
    const char *BlockTag;
    const char *PdTag;
    const char *ParameterName;
} QZEFbWrittenNames;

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

    /* By device row: the record's device slot it filled (1 to 31), 0 for
     * none. Device rows fill the slots in order, one each, whatever their
     * tags: two rows of one PdTag each have a slot, and each slot takes
     * every block and VCR usage of the tag. A lookup by tag (a block's
     * device, a terminal's block, a view's block) finds the first row. */
    const unsigned int *deviceSlots;
    /* Every wired terminal development took up, in terminal order. */
    unsigned int wiredCount;
    const QZEFbWiredTerminal *wired;
    /* By position in wired: for a terminal that development found no view
     * for, a view row of its block whose parameter list was left out (a
     * VIEW_PARAMS drop) and whose parameters read before the bad section
     * hold the terminal's parameter: the view it would have searched. Else
     * QZEFB_NO_ROW. */
    const unsigned int *emptiedViews;
    /* By row of devices, blocks, blockParams, terminals and vcrUsages: the
     * row's names as written (a device's and a VCR usage's PdTag, a block's
     * BlockTag and PdTag, a block parameter's ParameterName and the BlockTag
     * of its section, a terminal's BlockTag and ParameterName). The tables
     * hold the names they compare; these are for telling an engineer. NULL
     * when the memory for them could not be had; a block parameter's
     * BlockTag is NULL where blockParamTags is. (A view's names are held as
     * written.) */
    const QZEFbWrittenNames *writtenDevices;
    const QZEFbWrittenNames *writtenBlocks;
    const QZEFbWrittenNames *writtenBlockParams;
    const QZEFbWrittenNames *writtenTerminals;
    const QZEFbWrittenNames *writtenVcrUsages;
    /* By row of blockParams: the BlockTag its section gave, as the library
     * compares it with blocks[].BlockTag (upper-cased). A parameter whose
     * block is QZEFB_NO_ROW names a block that no row has (or none was
     * read); a linked one holds its block's tag. NULL when the memory for
     * them could not be had. */
    const char *const *blockParamTags;
} QZEFbTables;

/* Why a record was left out of the tables or of the record. */
#define QZEFB_DROP_CAUSES(X) \
    X(MISSING_ITEM,   1)  /* a required item missing or of no valid value:  \
                             the section is not stored */                   \
    X(HOST_INTERFACE, 2)  /* Device.hfs: DeviceClass HOSTINTERFACE, the     \
                             host's own interface; left out without report */ \
    X(DEVICE_OVER,    3)  /* a device past the record's 31 device slots */  \
    X(BLOCK_OVER,     4)  /* a block past its device's 34 block slots */    \
    X(VCR_OVER,       5)  /* a VCR usage past its device's 36 VCR slots */  \
    X(VIEW_PARAMS,    6)  /* a view's whole parameter list, for one bad     \
                             [View n Parameter m] section: paramCount 0 */

#define QZEFB_DROP_CAUSE_ENUM_(name, number) QZEFB_DROP_##name = number,
enum QZEFbDropCause { QZEFB_DROP_NONE = 0, QZEFB_DROP_CAUSES(QZEFB_DROP_CAUSE_ENUM_) QZEFB_DROP_END_ };
#undef QZEFB_DROP_CAUSE_ENUM_

/* One record left out, told right after the reports that left it out. */
typedef struct QZEFbDrop {
    size_t size;              /* sizeof(QZEFbDrop) of the library */
    int cause;                /* QZEFbDropCause */
    /* What was left out: its kind, its row in QZEFbTables (QZEFB_NO_ROW for
     * a section that never became a row) and its section's header. For
     * VIEW_PARAMS the view, whose row then has paramCount 0. */
    QZEFbRecordRef record;
    /* The section at fault: for VIEW_PARAMS the [View n Parameter m]
     * section, else record.at. Its header line, without the line end, while
     * the file is read (the readers' drops); else NULL. */
    QZEFbLocation section;
    const char *sectionText;
    size_t sectionLength;
    /* The reports that left it out: those of sequence firstReport to
     * firstReport + reportCount - 1; reportCount 0 for none. */
    unsigned int firstReport;
    unsigned int reportCount;
    /* The record's names as read, zero-terminated, while the callback runs:
     * a device's and a VCR usage's PdTag, a block's BlockTag and PdTag, a
     * host terminal's BlockTag, a view's BlockTag and PdTag. They are held as
     * the tables hold them (tags upper-cased, a view's as written). NULL for
     * a name the record has not, or that its section did not give (its key
     * line missing, or its value rejected). */
    const char *BlockTag;
    const char *PdTag;
    /* The same names as the section writes them (see QZEFbWrittenNames),
     * where BlockTag and PdTag above are not NULL; NULL when the memory for
     * them could not be had. */
    const char *writtenBlockTag;
    const char *writtenPdTag;
} QZEFbDrop;

/* Why no reader took a line of a host file. */
#define QZEFB_UNREAD_REASONS(X) \
    X(KEY,            1)  /* a key line whose key its section does not take \
                             (NodeAdress=0x14 in [Device 2]) */             \
    X(NOT_A_KEY_LINE, 2)  /* a line of a section with no '=', no comment */ \
    X(BEFORE_HEADER,  3)  /* a line in front of the file's first header */  \
    X(UNKNOWN_HEADER, 4)  /* a line beginning with '[' of no header form:   \
                             its section's lines are not told one by one */ \
    X(UNREAD_SECTION, 5)  /* a header of a form that no reader of the file  \
                             takes ([Type 1], [Device 1] in Blkinfo.hfs, a  \
                             [View n Parameter m] of no view n): its lines  \
                             are not told one by one */

#define QZEFB_UNREAD_REASON_ENUM_(name, number) QZEFB_UNREAD_##name = number,
enum QZEFbUnreadReason { QZEFB_UNREAD_NONE = 0, QZEFB_UNREAD_REASONS(QZEFB_UNREAD_REASON_ENUM_) QZEFB_UNREAD_END_ };
#undef QZEFB_UNREAD_REASON_ENUM_

/* One line of a host file that no reader took. Blank lines and comments (a
 * first non-blank ';') are never told. */
typedef struct QZEFbUnreadLine {
    size_t size;              /* sizeof(QZEFbUnreadLine) of the library */
    int reason;               /* QZEFbUnreadReason */
    QZEFbLocation at;         /* its first non-blank byte */
    const char *text;         /* the line, without its line end */
    size_t length;
    /* KEY: the key as written, from its first byte to the blanks in front
     * of the '='; else NULL. */
    const char *key;
    size_t keyLength;
    /* The section the line stands in, for KEY and NOT_A_KEY_LINE; for
     * UNREAD_SECTION the header's own form. sectionKind is a QZEFbRecordKind
     * (QZEFB_RECORD_HOST_TERMINAL for [Terminal n]), 0 for none or [Type n];
     * QZEFbSectionKeyName lists the keys it takes. */
    int sectionKind;
    QZEFbLocation section;
    const char *sectionText;
    size_t sectionLength;
} QZEFbUnreadLine;

/* What the caller observes. Set size to sizeof(QZEFbObserver); a null
 * callback is skipped. */
typedef struct QZEFbObserver {
    size_t size;
    void *context;
    /* Every warning and error of the call, in the order made, when made. */
    void (*report)(void *context, const QZEFbReport *report);
    /* Once, after development and before the tables are released; not called
     * when the call ends before development, nor when the memory for the
     * view cannot be had. With this or dropped set, the readers keep each
     * row's names as written (QZEFbWrittenNames) while its file is read;
     * without both, nothing of them is looked at. */
    void (*tables)(void *context, const QZEFbTables *tables);
    /* Every record that the readers or development left out, right after
     * the reports that left it out. */
    void (*dropped)(void *context, const QZEFbDrop *drop);
    /* Every line of a host file that no reader took, in file order, once the
     * file is read (after its reports). Found only when this is set: without
     * it no line is looked at again. */
    void (*unread)(void *context, const QZEFbUnreadLine *line);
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
/* "MISSING_ITEM", "KEY" ..., or NULL. */
QZEFBTRNS_API const char *QZEFbDropCauseName(int cause);
QZEFBTRNS_API const char *QZEFbUnreadReasonName(int reason);
/* The keys a section of the kind (a QZEFbRecordKind) takes, as the files
 * spell them, from 0 on in the reader's order ("PdTag", "NodeAddress",
 * "DeviceClass" for QZEFB_RECORD_DEVICE); NULL past the last. */
QZEFBTRNS_API const char *QZEFbSectionKeyName(int sectionKind, unsigned int i);
/* The key whose line gives the item a READ_FILE detail of warning 7719 says
 * is missing, as the files spell it ("NodeAddress" for DEVICE_ADDRESS), and
 * the QZEFbRecordKind of the section that lacks it (QZEFB_RECORD_VIEW_PARAM
 * for VIEWPARAM_DATASIZE); NULL and 0 for a detail of no host file item. */
QZEFBTRNS_API const char *QZEFbDetailKeyName(unsigned int detail);
QZEFBTRNS_API int QZEFbDetailSectionKind(unsigned int detail);

#ifdef __cplusplus
}
#endif

#endif
