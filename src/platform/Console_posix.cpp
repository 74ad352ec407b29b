// SPDX-License-Identifier: MIT
// Whether standard output is a terminal, on POSIX systems.
#include <unistd.h>

#include "QZPlatform.h"

int QZPlatformStandardOutputIsTerminal(void) { return isatty(STDOUT_FILENO) ? 1 : 0; }
