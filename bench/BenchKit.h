/* SPDX-License-Identifier: MIT */
// What the benchmarks share: the caller's record wired as the generator says,
// and a fresh folder for the generated sets.
#ifndef QZEFB_BENCH_BENCHKIT_H
#define QZEFB_BENCH_BENCHKIT_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HfsGen.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

inline void BenchWire(const std::vector<HfsGenWire> &wiring, QZEEdtIOMFbusData *record) {
    memset(record, 0, sizeof *record);
    for (size_t t = 0; t < wiring.size() && t < QZE_FB_TERMINALS; ++t) {
        QZEEdtIOMFbusTerminal &terminal = record->terminals[t];
        strncpy(terminal.BlockTag, wiring[t].blockTag.c_str(), sizeof terminal.BlockTag);
        strncpy(terminal.ParameterName, wiring[t].parameterName.c_str(),
                sizeof terminal.ParameterName);
        terminal.direction = wiring[t].direction;
    }
}

// A new folder /tmp/qzefb-<what>-XXXXXX in *folder; false, said on stderr
// under program's name, when it cannot be made.
inline bool BenchFolder(const char *what, const char *program, std::string *folder) {
    std::string pattern = std::string("/tmp/qzefb-") + what + "-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        fprintf(stderr, "%s: mkdtemp: %s\n", program, strerror(errno));
        return false;
    }
    *folder = pattern;
    return true;
}

// The library reads a host file changed in the last 2 seconds a second time,
// since a save of it may still be under way: a benchmark lets the sets it has
// just written rest that long before it times them, as a project at rest does.
inline void BenchRest() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

#endif
