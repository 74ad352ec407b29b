/* SPDX-License-Identifier: MIT */
/* Observation and fault seam of the environment stand-ins, with C linkage, so
 * that tests, the fbtrns tool and separately built clients can see what the
 * library did.
 *
 * The journal holds one text line per call of the three reporting services, in
 * the order of the calls:
 *   MSG <text>                                                 QZEEngPutMsgBuf
 *   ERR <module code, decimal> <file> <line> 0x<code, 8 upper-case hex digits> <text>
 *                                                              _QZCSetError
 *   LOG <module name> <file> <line>                            _QZCPutErrorLog
 *
 * The journal, the message buffer and the error log each keep their first
 * QZE_ENV_KEPT_LINES lines (or entries) since the last reset and count the
 * rest; once the journal has dropped lines, its last line is the note
 *   CUT <number of journal lines not kept>
 * behind the kept ones. A journal sink sees every line, kept or not.
 *
 * All functions are thread-safe. Threads that allocate or report at the same
 * time do not wait for each other (their lines take the journal's order as
 * they come); a reset waits for the reports in progress, and a journal sink
 * makes reports pass it one at a time. The environment variable QZE_FAIL_ALLOC
 * is read only by QZEEnvFailAllocationFromEnvironment, in the programs that call
 * it (fbtrns does); loading the stand-ins alone injects nothing. */
#ifndef QZEENVOBSERVE_H
#define QZEENVOBSERVE_H

#include <stddef.h>
#include "libqzecommon.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Lines (entries) each store keeps between resets: a call with fewer reports
 * is seen whole. */
#define QZE_ENV_KEPT_LINES 65536u

/* Clears journal, message buffer, recorded error, error log, counters and any
 * injected fault, the class library's (QZPlatformFailAllocation) included. */
QZECOMMON_API void QZEEnvReset(void);

/* Journal: number of lines (the kept ones, and the CUT note when there is
 * one), and line i copied into buffer (size bytes, cut and zero-terminated).
 * Returns the line's full length, or 0 when i is past the end. Dropped: the
 * lines not kept. */
QZECOMMON_API size_t QZEEnvJournalCount(void);
QZECOMMON_API size_t QZEEnvJournalLine(size_t i, char *buffer, size_t size);
QZECOMMON_API size_t QZEEnvJournalDropped(void);

/* Called with every journal line as it is made (line zero-terminated, length
 * bytes long), in journal order, kept or not, until replaced; null turns it
 * off. It runs under the stand-in's lock: it must not call the stand-in. */
typedef void (*QZEEnvJournalSink)(void *context, const char *line, size_t length);
QZECOMMON_API void QZEEnvSetJournalSink(QZEEnvJournalSink sink, void *context);

/* Message buffer lines, as QZEEngPutMsgBuf received them, and the lines not
 * kept. */
QZECOMMON_API size_t QZEEnvMsgBufCount(void);
QZECOMMON_API size_t QZEEnvMsgBufLine(size_t i, char *buffer, size_t size);
QZECOMMON_API size_t QZEEnvMsgBufDropped(void);

/* The recorded error of _QZCSetError: returns 0 when none was recorded since
 * the last reset, else 1 with the fields filled (any pointer may be null). */
QZECOMMON_API int QZEEnvRecordedError(unsigned int *moduleCode, unsigned int *line,
                                      unsigned int *code, char *file, size_t fileSize,
                                      char *text, size_t textSize);

/* Number of error log entries kept, and of those not kept. */
QZECOMMON_API size_t QZEEnvErrorLogCount(void);
QZECOMMON_API size_t QZEEnvErrorLogDropped(void);

/* Allocation counters: QZEEngMalloc calls since the last reset (failed ones
 * included), and blocks not yet freed. */
QZECOMMON_API unsigned long QZEEnvMallocCalls(void);
QZECOMMON_API unsigned long QZEEnvLiveBlocks(void);

/* The n-th QZEEngMalloc from now returns null (1 is the next one); 0 turns the
 * fault off. Only one fault is pending at a time. */
QZECOMMON_API void QZEEnvFailAllocation(unsigned long n);

/* Arms the fault that QZE_FAIL_ALLOC=n names, as QZEEnvFailAllocation(n) does,
 * so that a program can let its user make its n-th allocation fail. Returns n,
 * or 0 (and arms nothing) when the variable is unset or no decimal number. */
QZECOMMON_API unsigned long QZEEnvFailAllocationFromEnvironment(void);

/* Used by the LibQZCCommon stand-in: the environment's error state lives here
 * so that one journal sees every report in order. */
QZECOMMON_API void QZEEnvRecordError(unsigned int moduleCode, const char *file, unsigned int line,
                                     unsigned int code, const char *text);
QZECOMMON_API void QZEEnvPutErrorLog(const char *moduleName, const char *file, unsigned int line);

#ifdef __cplusplus
}
#endif

#endif
