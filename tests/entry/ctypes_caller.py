# SPDX-License-Identifier: MIT
"""A caller that loads the library by name with ctypes, as a script would."""
import ctypes
import os
import sys
import tempfile

RECORD_SIZE = 49168
TERMINALS_OFFSET = 45072


def main(library_path):
    library = ctypes.CDLL(library_path)
    entry = library.QZEFbReadHostFileSet
    entry.argtypes = [ctypes.c_char_p, ctypes.c_uint, ctypes.c_void_p]
    entry.restype = ctypes.c_uint

    record = (ctypes.c_ubyte * RECORD_SIZE)()
    failures = []

    code = entry(None, 0, record)
    if code != 0x2000010A:
        failures.append("null folder gave 0x%08X" % code)

    code = entry(b"/nowhere", 0, None)
    if code != 0x2000010A:
        failures.append("null record gave 0x%08X" % code)

    with tempfile.TemporaryDirectory() as project:
        for i in range(RECORD_SIZE):
            record[i] = 0xA5
        code = entry(project.encode(), 7, record)
        if code != 0x20000103:
            failures.append("folder without Hfs gave 0x%08X" % code)
        if record[0] != 0 or any(record[i] for i in range(16, TERMINALS_OFFSET)):
            failures.append("devices were not cleared")
        if any(record[i] != 0xA5 for i in range(1, 16)):
            failures.append("reserved bytes changed")
        first = TERMINALS_OFFSET
        if any(record[first + i] != 0xA5 for i in range(0, 48)):
            failures.append("terminal inputs changed")
        if any(record[first + i] for i in range(48, 80)):
            failures.append("readbackParameter not cleared")

    for failure in failures:
        print("FAIL:", failure)
    print("%d passed, %d failed" % (5 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
