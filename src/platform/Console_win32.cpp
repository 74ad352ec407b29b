// SPDX-License-Identifier: MIT
// Whether standard output is a console, on Windows; a console that shows
// colours from escape sequences needs them turned on, which is tried here.
#include "QZPlatform.h"

int QZPlatformStandardOutputIsTerminal(void) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output == INVALID_HANDLE_VALUE || output == NULL || !GetConsoleMode(output, &mode)) return 0;
    SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    return 1;
}
