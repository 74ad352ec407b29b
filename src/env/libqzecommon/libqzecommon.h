/* SPDX-License-Identifier: MIT */
// Stand-in of the environment's libqzecommon: engineering memory and the
// engineering message buffer. Thread-safe. What it records can be observed
// through QZEEnvObserve.h.
#ifndef LIBQZECOMMON_H
#define LIBQZECOMMON_H

#if defined(_WIN32)
#  if defined(QZECOMMON_BUILD)
#    define QZECOMMON_API __declspec(dllexport)
#  else
#    define QZECOMMON_API __declspec(dllimport)
#  endif
#else
#  define QZECOMMON_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A block of at least size bytes, content undefined, or null when there is no
// memory. file and line name the calling statement.
QZECOMMON_API void *__QZEEngMalloc(unsigned int size, const char *file, unsigned int line);
// Releases a block of __QZEEngMalloc; never null.
QZECOMMON_API void __QZEEngFree(void *block, const char *file, unsigned int line);
// Appends text (copied) as one line to the engineering message buffer.
QZECOMMON_API unsigned int QZEEngPutMsgBuf(const char *text);

#ifdef __cplusplus
}
#endif

#define QZEEngMalloc __QZEEngMalloc
#define QZEEngFree __QZEEngFree

#endif
