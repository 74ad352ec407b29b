/* SPDX-License-Identifier: MIT */
// The cold call beside the warm one, at each scale; shown by hfs_cold and
// hfs_bench. A cold call is made in a fresh process: the calling program
// started again with the arguments "--call FOLDER WIRE..." (see ColdChild).
#ifndef QZEFB_BENCH_COLDCALLS_H
#define QZEFB_BENCH_COLDCALLS_H

struct ColdOptions {
    unsigned int maxScale = 16;  // scales 1, 2, 4 ... up to it
    int runs = 5;                // of each call; the best is shown
};

// The options of CI's smoke run: scale 1, one run each.
ColdOptions ColdOnce();

// In the fresh process (argv[1] is "--call"): makes the one call, prints its
// cost for the parent and returns true with the process's *status; otherwise
// returns false. A program that shows the table calls it first thing in main.
bool ColdChild(int argc, char **argv, int *status);

// Prints the table and the target line; false when a set cannot be written, a
// fresh process fails, or a call fails or the two calls' allocations differ
// (said on stderr under program's name).
bool ShowColdCalls(const ColdOptions &options, const char *program);

#endif
