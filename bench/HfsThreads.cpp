// SPDX-License-Identifier: MIT
// Calls per second on 1, 4 and 16 threads, each thread with its own record,
// all over one generated set, and the machine's core count (hfs_bench shows
// the same table after its own).
//
//   hfs_threads [--scale N] [--seconds S] [--threads N] [--faults] [--once]
// Each thread count runs S seconds (default 1), three times, and the best rate
// is shown; --threads runs that one count only (run it in several processes at
// once to compare threads with processes); --once runs each count once for a
// tenth of a second at scale 1 (CI's smoke run); --faults reads a set with
// faults now and then, whose reports the threads make at once.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ThreadRates.h"

int main(int argc, char **argv) {
    ThreadRateOptions options;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--once") == 0) {
            const ThreadRateOptions once = ThreadRateOnce();
            options.scale = once.scale;
            options.seconds = once.seconds;
            options.rounds = once.rounds;
        } else if (strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            options.scale = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            options.seconds = strtod(argv[++i], nullptr);
        } else if (strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            options.only = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (strcmp(argv[i], "--faults") == 0) {
            options.faults = true;
        } else {
            fprintf(stderr,
                    "usage: hfs_threads [--scale N] [--seconds S] [--threads N] [--faults] [--once]\n");
            return 2;
        }
    }
    return ShowThreadRates(options, "hfs_threads") ? 0 : 1;
}
