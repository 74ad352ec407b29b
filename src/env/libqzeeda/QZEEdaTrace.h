/* SPDX-License-Identifier: MIT */
/* Observation and fault seam of the libqzeeda stand-in, with C linkage, so that
 * tests and tools can see which resolver of CQZEFilePath was called with what,
 * and steer what the resolvers return.
 *
 * The resolver log holds one entry per resolver call, in call order. Its text
 * is the resolver's name and then every argument before path, in order: texts
 * in double quotes, a null pointer as null, numbers in decimal.
 *   GetPath null 5 0 0 "SYFOLDERBATRG" null
 *   GetFCSFilePath "FCS0101" "Matrix12" "FCMTX"
 *   GetStnNo "FCS0101"
 * Beside the text each entry keeps the object, the key and the path pointer
 * (both null for GetStnNo). All functions are thread-safe. */
#ifndef QZEEDATRACE_H
#define QZEEDATRACE_H

#include <stddef.h>
#include "QZEEdaApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Empties the log, sets the resolver result back to 0, lets GetStnNo succeed
 * again and clears the destruction counter. */
QZEEDA_API void QZEEdaTraceReset(void);

/* Number of entries; entry i's text copied into buffer (size bytes, cut and
 * zero-terminated), returning its full length, or 0 when i is past the end. */
QZEEDA_API size_t QZEEdaResolverCallCount(void);
QZEEDA_API size_t QZEEdaResolverCallText(size_t i, char *buffer, size_t size);
/* The path, object and key pointers of entry i; null when i is past the end.
 * The key is the argument named key (null for GetStnNo). */
QZEEDA_API const void *QZEEdaResolverCallPath(size_t i);
QZEEDA_API const void *QZEEdaResolverCallObject(size_t i);
QZEEDA_API const char *QZEEdaResolverCallKey(size_t i);

/* The result every resolver returns from now on. A resolver returning non-zero
 * leaves path as it was; with 0 it writes a path below the project top folder. */
QZEEDA_API void QZEEdaSetResolverResult(unsigned int result);

/* Non-zero: GetStnNo fails (returns non-zero) and leaves the station number
 * untouched. GetStnNo also fails for a station name without a trailing number. */
QZEEDA_API void QZEEdaFailStnNo(int fail);

/* Destructor runs of CQZEEdaRDBFile since the last reset. */
QZEEDA_API unsigned long QZEEdaRDBFileDestructions(void);

#ifdef __cplusplus
}
#endif

#endif
