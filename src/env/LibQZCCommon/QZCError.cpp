// SPDX-License-Identifier: MIT
// The recorded error and the error log. Their state lives with the
// libqzecommon stand-in, so that one journal sees every report in order.
#include "LibQZCCommon.h"
#include "QZEEnvObserve.h"

extern "C" void _QZCSetError(unsigned short moduleCode, const char *file, unsigned int line,
                             unsigned int code, const char *text) {
    QZEEnvRecordError(moduleCode, file, line, code, text);
}

extern "C" void _QZCPutErrorLog(const char *moduleName, const char *file, unsigned int line) {
    QZEEnvPutErrorLog(moduleName, file, line);
}
