/* SPDX-License-Identifier: MIT */
// Calls per second on 1, 4 and 16 threads and on as many as the process has
// CPUs (its affinity mask), up to 16 and none above that, each thread with its
// own record, all over one generated set, with the machine's core count and
// the CPUs used, and as many processes of one thread each at once; shown by
// hfs_threads and hfs_bench.
#ifndef QZEFB_BENCH_THREADRATES_H
#define QZEFB_BENCH_THREADRATES_H

struct ThreadRateOptions {
    unsigned int scale = 8;
    double seconds = 1.0;  // of each run
    int rounds = 3;        // runs of each thread count; the best is shown
    unsigned int only = 0; // one thread count alone, without the target line
    bool faults = false;   // a set with faults now and then
};

// The options of CI's smoke run: each count once for a tenth of a second at
// scale 1.
ThreadRateOptions ThreadRateOnce();

// Generates the set, prints the table and the target line; false when the set
// cannot be written or a call failed (said on stderr under program's name).
bool ShowThreadRates(const ThreadRateOptions &options, const char *program);

#endif
