/* SPDX-License-Identifier: MIT */
// A deterministic generator of host file sets for benchmarks and tests. Scale 1
// is about 1 MB of host files shaped like a full segment: 31 devices with their
// blocks, tens of parameters per block, views of all four types with their
// parameter sections, terminal and VCR usage records. Each doubling of the
// scale doubles every table. The options make shapes that stress the readers.
#ifndef QZEFB_BENCH_HFSGEN_H
#define QZEFB_BENCH_HFSGEN_H

#include <string>
#include <vector>

struct HfsGenOptions {
    unsigned int scale = 1;           // devices = 31 * scale
    bool interleaved = false;         // parameters of all blocks interleaved, round robin
    bool paramsFirst = false;         // every view parameter section in front of the views
    bool repeatedViews = false;       // some blocks' VIEW4 repeats the number of their VIEW3
    bool faults = false;              // now and then a missing item, an unknown tag, a long tag
};

// One terminal of the caller's record, wired to a generated block parameter.
struct HfsGenWire {
    std::string blockTag;             // as a caller writes it (lower case now and then)
    std::string parameterName;
    int direction;                    // 1 in, 2 out
};

enum HfsGenFileIndex {
    HFSGEN_DEVICE, HFSGEN_BLKINFO, HFSGEN_BLKPARAM, HFSGEN_TERMINAL, HFSGEN_VCRUSAGE, HFSGEN_VIEW,
    HFSGEN_FILE_COUNT
};

struct HfsGenSet {
    std::string files[HFSGEN_FILE_COUNT];  // the bytes of each host file, CR LF lines
    std::vector<HfsGenWire> wiring;        // 32 terminals
    size_t TotalBytes() const;
};

// "Device.hfs", ... by HfsGenFileIndex.
const char *HfsGenFileName(int index);

// The same options give the same bytes, on every machine.
HfsGenSet HfsGenerate(const HfsGenOptions &options);

// Writes the six files into <projectFolder>/Hfs/, creating the folders. Returns
// false with *error set when a file cannot be written.
bool HfsGenWrite(const HfsGenSet &set, const std::string &projectFolder, std::string *error);

#endif
