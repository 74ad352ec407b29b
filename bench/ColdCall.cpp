// SPDX-License-Identifier: MIT
// The cold call (a fresh process per run) beside the warm one at each scale,
// and the cost of reading the files into private memory; the library as
// callers load it (hfs_bench shows the same table after its own).
//
//   hfs_cold [--max-scale N] [--runs N] [--once]
// --once: scale 1, one run each (CI's smoke run).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ColdCalls.h"

int main(int argc, char **argv) {
    int status = 0;
    if (ColdChild(argc, argv, &status)) return status;
    ColdOptions options;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--once") == 0) {
            options = ColdOnce();
        } else if (strcmp(argv[i], "--max-scale") == 0 && i + 1 < argc) {
            options.maxScale = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            options.runs = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: hfs_cold [--max-scale N] [--runs N] [--once]\n");
            return 2;
        }
    }
    return ShowColdCalls(options, "hfs_cold") ? 0 : 1;
}
