/* SPDX-License-Identifier: MIT */
// The fuzz targets' work, one function per target, so that the libFuzzer
// drivers and the replay test run the very same checks. Each returns "" or
// what it found wrong with the input.
#ifndef QZEFB_FUZZ_FUZZTARGETS_H
#define QZEFB_FUZZ_FUZZTARGETS_H

#include <stddef.h>
#include <stdint.h>

#include <string>

// The host file scanner over the bytes as one file.
std::string FuzzScanner(const uint8_t *data, size_t size);

// The whole call: the bytes split at lines "%%" into the six host files
// (Device, Blkinfo, Blkparam, Terminal, Vcrusage, View; a file without its
// part is missing) and a wiring (lines "terminal,tag,parameter,direction";
// without that part the terminals are wired to the Terminal part's tags).
std::string FuzzCall(const uint8_t *data, size_t size);

// The host file readers against their oracle (tests/perf/oracle) over the
// input of FuzzCall: the same result, tables, reports and developed record.
std::string FuzzOracle(const uint8_t *data, size_t size);

// The fbtrns tool's wiring parser over the bytes as a wiring file, and over
// its first line as a --terminal argument.
std::string FuzzWiring(const uint8_t *data, size_t size);

// The line that separates the parts of a whole-call input.
#define QZEFB_FUZZ_PART_SEPARATOR "\n%%\n"

#endif
