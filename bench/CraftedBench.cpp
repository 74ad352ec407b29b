// SPDX-License-Identifier: MIT
// Crafted input beside ordinary input of the same size: the whole
// QZEFbReadHostFileSet call on each, and the work of the readers' indexes
// (lookups and probes a section) and value searches, counted.
//   views    [View n] sections, each with a parameter section; crafted: the
//            numbers share slots under a fixed multiplicative hash
//   blocks   blocks with their parameters, taken in turn; crafted: the tags
//            share slots under FNV-1a
//   value    one value followed by a run of zero bytes (crafted) or letters
//
//   crafted_bench [--once]
// --once runs each shape once, smaller (CI's smoke run); otherwise at the
// sizes that showed the fault, best of three.
#include <stdio.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchKit.h"
#include "HfsCrafted.h"
#include "HfsGen.h"
#include "HfsScanner.h"
#include "HostFileSet.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZPlatform.h"

namespace {

struct Shape {
    const char *name;
    bool crafted;
    HfsGenSet files;
    unsigned int sections;
};

std::string g_root;

// The readers over the shape's files, for their counts; the call's result.
unsigned int ReadCounts(const std::string &folder, HfsIndexCounts *counts) {
    CString folderPath;
    MakeHostFolderPath(folder.c_str(), &folderPath);
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());
    HostFileSet set;
    memset(&set, 0, sizeof set);
    set.folderPath = folderPath;
    set.fbusData = record.get();
    const unsigned int code = GetHostFileSet(&set);
    *counts = set.indexCounts;
    Finish(&set);
    return code;
}

// The searches begun for the ends of the Device file's values (those read the
// general way), and its key lines.
uint32_t ValueSearches(const std::string &bytes, unsigned int *lines) {
    HfsScanner scanner;
    memset(&scanner, 0, sizeof scanner);
    scanner.sectionKind = HFS_SECTION_DEVICE;
    scanner.cursor = bytes.data();
    scanner.end = bytes.data() + bytes.size();
    *lines = 0;
    while (NextSection(&scanner) == 0) {
        while (NextKeyValue(&scanner) == 0) ++*lines;
    }
    return scanner.valueSearches;
}

// The best of repeats calls, behind two untimed ones: the process's heap has
// then grown to the call's size, as in a tool that calls again and again.
double CallMilliseconds(const std::string &folder, int repeats) {
    std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData());
    const int kWarmCalls = 2;
    for (int i = 0; i < kWarmCalls; ++i) {
        QZEEnvReset();  // the journal would grow over the calls
        QZEFbReadHostFileSet(folder.c_str(), 0, record.get());
    }
    double best = 0;
    for (int i = 0; i < repeats; ++i) {
        QZEEnvReset();
        memset(record.get(), 0, sizeof *record);
        const auto start = std::chrono::steady_clock::now();
        QZEFbReadHostFileSet(folder.c_str(), 0, record.get());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (i == 0 || took.count() < best) best = took.count();
    }
    return best;
}

void Run(Shape &shape, int repeats) {
    const std::string folder = g_root + "/" + std::to_string(rand());
    std::string error;
    if (!HfsGenWrite(shape.files, folder, &error)) {
        fprintf(stderr, "crafted_bench: %s\n", error.c_str());
        exit(1);
    }
    BenchRest();
    HfsIndexCounts counts;
    ReadCounts(folder, &counts);
    unsigned int lines = 0;
    const uint32_t searches = ValueSearches(shape.files.files[HFSGEN_DEVICE], &lines);
    const double ms = CallMilliseconds(folder, repeats);
    const double sections = shape.sections != 0 ? shape.sections : 1;
    printf("| %s | %s | %u | %.1f | %.1f | %.2f | %.2f | %.2f | %u in %u |\n", shape.name,
           shape.crafted ? "crafted" : "ordinary", shape.sections, shape.files.TotalBytes() / 1e6, ms,
           counts.lookups / sections, counts.lookups != 0 ? (double)counts.probes / counts.lookups : 0.0,
           counts.probes / sections, searches, lines);
    fflush(stdout);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

int main(int argc, char **argv) {
    const bool once = argc > 1 && strcmp(argv[1], "--once") == 0;
    char pattern[] = "/tmp/qzefb-crafted-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        perror("crafted_bench: mkdtemp");
        return 1;
    }
    g_root = pattern;
    const unsigned int views = once ? 10000 : 100000;
    const unsigned int blocks = once ? 2000 : 20000;
    const unsigned int paramsPerBlock = 5;
    const size_t run = once ? 10000000 : 100000000;
    const int repeats = once ? 1 : 3;
#if defined(__GLIBC__)
    // Every shape's calls reuse the heap, the first shape's too: glibc would
    // map the large tables afresh, and fault them in, until a freed one had
    // raised its threshold, so that the shape read first paid what the
    // others did not.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif

    printf("| shape | input | sections | MB | call ms | lookups/section | probes/lookup | "
           "probes/section | value searches in key lines |\n|---|---|---|---|---|---|---|---|---|\n");
    for (int crafted = 0; crafted <= 1; ++crafted) {
        Shape shape = {"views", crafted != 0, {}, 2 * views};
        shape.files.files[HFSGEN_VIEW] = CraftedViewFile(views, crafted != 0);
        Run(shape, repeats);
    }
    for (int crafted = 0; crafted <= 1; ++crafted) {
        Shape shape = {"blocks", crafted != 0, {}, blocks * (1 + paramsPerBlock)};
        CraftedBlockFiles(blocks, paramsPerBlock, crafted != 0, &shape.files.files[HFSGEN_BLKINFO],
                          &shape.files.files[HFSGEN_BLKPARAM]);
        Run(shape, repeats);
    }
    for (int crafted = 0; crafted <= 1; ++crafted) {
        Shape shape = {"value", crafted != 0, {}, 1};
        shape.files.files[HFSGEN_DEVICE] = CraftedValueRunFile(run, crafted != 0 ? '\0' : 'x');
        Run(shape, repeats);
    }
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
    return 0;
}
