/* SPDX-License-Identifier: MIT */
// Whole processes side by side at each scale, on the same generated set: the
// floor and inih (hfs_process), the bare call (hfs_call) and `fbtrns read`,
// each started fresh, as an engineer's run of the tool is; shown by
// hfs_bench after its other tables.
#ifndef QZEFB_BENCH_PROCESSTABLE_H
#define QZEFB_BENCH_PROCESSTABLE_H

struct ProcessOptions {
    unsigned int maxScale = 32;  // scales 1, 2, 4 ... up to it
    int runs = 5;                // of each process; the best is shown
};

// The options of CI's smoke run: scale 1, one run each.
ProcessOptions ProcessOnce();

// Prints the table and the target line; false when a set cannot be written or
// a process fails (said on stderr under program's name). A program not built
// beside this one is shown as "-".
bool ShowProcesses(const ProcessOptions &options, const char *program);

#endif
