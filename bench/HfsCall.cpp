// SPDX-License-Identifier: MIT
// A plain driver for profilers (callgrind, perf): the QZEFbReadHostFileSet
// call on one generated folder, repeated, with nothing else around it.
//
//   hfs_call FOLDER [REPEATS]
// FOLDER is what hfsgen wrote (it holds Hfs/); no terminal is wired.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>

#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: hfs_call FOLDER [REPEATS]\n");
        return 2;
    }
    const unsigned long repeats = argc > 2 ? strtoul(argv[2], nullptr, 10) : 1;
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
    memset(record.get(), 0, sizeof *record);
    unsigned int code = 0;
    for (unsigned long i = 0; i < repeats; ++i) {
        QZEEnvReset();  // the journal would grow over the repeats
        code |= QZEFbReadHostFileSet(argv[1], 0, record.get());
    }
    if (code != 0) fprintf(stderr, "hfs_call: the call returned 0x%08X\n", code);
    return code != 0;
}
