// SPDX-License-Identifier: MIT
// hfsgen: writes a generated host file set into a project folder.
//   hfsgen [--scale N] [--interleaved] [--params-first] [--repeated-views] [--faults] FOLDER
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "HfsGen.h"

// Returns 2, which main passes on as the exit code, so a bad command line can be told from a
// failed write, which exits with 1.
static int Usage() {
    fprintf(stderr,
            "usage: hfsgen [--scale N] [--interleaved] [--params-first] [--repeated-views] "
            "[--faults] FOLDER\n"
            "Writes FOLDER/Hfs/*.hfs; scale 1 is about 1 MB, each doubling doubles every "
            "table.\n");
    return 2;
}

int main(int argc, char **argv) {
    HfsGenOptions options;
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // When --scale is the last argument it fails this test, falls through to the test for a
        // leading '-' and ends in Usage.
        if (strcmp(arg, "--scale") == 0 && i + 1 < argc) {
            char *end = nullptr;
            unsigned long scale = strtoul(argv[++i], &end, 10);
            // The end test refuses "4x", and the zero test also catches an empty argument. "-1"
            // wraps to a huge unsigned value and fails the upper bound. The largest scale, 4096,
            // asks for 31 * 4096 = 126976 devices.
            if (*end != '\0' || scale == 0 || scale > 4096) return Usage();
            options.scale = (unsigned int)scale;
        } else if (strcmp(arg, "--interleaved") == 0) {
            options.interleaved = true;
        } else if (strcmp(arg, "--params-first") == 0) {
            options.paramsFirst = true;
        } else if (strcmp(arg, "--repeated-views") == 0) {
            options.repeatedViews = true;
        } else if (strcmp(arg, "--faults") == 0) {
            options.faults = true;
        } else if (arg[0] == '-' || folder != nullptr) {
            // Reached by an unknown option and by a second folder.
            return Usage();
        } else {
            folder = arg;
        }
    }
    if (folder == nullptr) return Usage();
    HfsGenSet set = HfsGenerate(options);
    std::string error;
    if (!HfsGenWrite(set, folder, &error)) {
        fprintf(stderr, "hfsgen: %s\n", error.c_str());
        return 1;
    }
    printf("%s/Hfs: %zu bytes\n", folder, set.TotalBytes());
    return 0;
}
