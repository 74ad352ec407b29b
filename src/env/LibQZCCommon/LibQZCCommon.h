/* SPDX-License-Identifier: MIT */
// Stand-in of the environment's LibQZCCommon: the recorded error and the error
// log. Its state lives with the libqzecommon stand-in (QZEEnvObserve.h).
#ifndef LIBQZCCOMMON_H
#define LIBQZCCOMMON_H

#if defined(_WIN32)
#  if defined(QZCCOMMON_BUILD)
#    define QZCCOMMON_API __declspec(dllexport)
#  else
#    define QZCCOMMON_API __declspec(dllimport)
#  endif
#else
#  define QZCCOMMON_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Makes the error the environment's recorded error; text is copied.
QZCCOMMON_API void _QZCSetError(unsigned short moduleCode, const char *file, unsigned int line,
                                unsigned int code, const char *text);
// Writes the recorded error to the error log with the module name and position.
QZCCOMMON_API void _QZCPutErrorLog(const char *moduleName, const char *file, unsigned int line);

#ifdef __cplusplus
}
#endif

#endif
