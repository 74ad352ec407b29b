/* SPDX-License-Identifier: MIT */
// What the stand-in's members feed into the observation seam (QZEEdaTrace.h);
// internal to libqzeeda.
#ifndef QZEEDATRACERECORD_H
#define QZEEDATRACERECORD_H

#include <string>

// Adds one resolver log entry.
void QZEEdaTraceResolverCall(const void *object, const std::string &text, const char *key,
                             const void *path);
// The result that the resolvers return now.
unsigned int QZEEdaTraceResolverResult();
bool QZEEdaTraceStnNoFails();
void QZEEdaTraceRDBFileDestroyed();

#endif
