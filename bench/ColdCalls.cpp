// SPDX-License-Identifier: MIT
// A tool's first call, and every run of fbtrns, is made in a fresh process:
// its memory is new to the process, and each first touch of a page costs a
// page fault in the kernel. Repeated calls in one process reuse their heap and
// never show that. At each scale, on the same generated set:
//   warm  the best of the calls repeated in this process;
//   cold  the best of one call each in fresh processes (this program started
//         again), the call alone timed, with its page faults and kernel time
//         and those of the whole process;
//   read  the six files taken into private memory as the call takes them,
//         beside mapping them and touching every page (what the call did
//         before another program's truncation could fault it).
// Both calls must make the same allocations.
#include "ColdCalls.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "HfsGen.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZPlatform.h"

extern char **environ;

namespace {

// What one call cost: its time, and the process's counters over it.
struct CallCost {
    double seconds = 0.0;
    long faults = 0;            // minor and major page faults in the call
    double kernelSeconds = 0.0;
    long processFaults = 0;     // of the whole process up to the call's end
    unsigned long mallocs = 0;  // QZEEngMalloc calls of the call
    unsigned int code = 0;
};

// Keeps the mapped pages' touches from being optimised away.
volatile unsigned long g_sink;

double Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

double Seconds(const struct timeval &t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; }

// Wires travel to a fresh process on its command line as "tag/name/dir".
std::string WireText(const HfsGenWire &wire) {
    return wire.blockTag + "/" + wire.parameterName + "/" + std::to_string(wire.direction);
}

HfsGenWire WireOfText(const std::string &text) {
    const size_t a = text.find('/'), b = text.rfind('/');
    return HfsGenWire{text.substr(0, a), text.substr(a + 1, b - a - 1), atoi(text.c_str() + b + 1)};
}

CallCost OneCall(const char *folder, QZEEdtIOMFbusData *record) {
    QZEEnvReset();
    struct rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    const double start = Now();
    CallCost cost;
    cost.code = QZEFbReadHostFileSet(folder, 0, record);
    cost.seconds = Now() - start;
    getrusage(RUSAGE_SELF, &after);
    cost.faults = (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt);
    cost.kernelSeconds = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    cost.processFaults = after.ru_minflt + after.ru_majflt;
    cost.mallocs = QZEEnvMallocCalls();
    return cost;
}

// Starts this program again for one call and reads back its cost.
bool ColdCall(const char *program, const std::string &folder, const std::vector<HfsGenWire> &wiring,
              CallCost *cost) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {program, "--call", folder};
    for (const HfsGenWire &wire : wiring) args.push_back(WireText(wire));
    std::vector<char *> argv;
    for (std::string &arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    char line[256] = {0};
    FILE *from = fdopen(out[0], "r");
    bool read = from != nullptr && fgets(line, sizeof line, from) != nullptr;
    if (from != nullptr) fclose(from);
    int status = 0;
    waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           sscanf(line, "%lf %ld %lf %ld %lu %u", &cost->seconds, &cost->faults, &cost->kernelSeconds,
                  &cost->processFaults, &cost->mallocs, &cost->code) == 6;
}

// The six files taken as the call takes them, and mapped with every page
// touched; the best time of runs, in seconds.
void ViewCosts(const std::string &folder, int runs, double *read, double *mapped) {
    *read = *mapped = 0.0;
    const long page = sysconf(_SC_PAGESIZE);
    for (int run = 0; run < runs; ++run) {
        double start = Now();
        for (int i = 0; i < HFSGEN_FILE_COUNT; ++i) {
            QZFileView view = {nullptr, 0, nullptr};
            const std::string path = folder + "\\Hfs\\" + HfsGenFileName(i);
            if (QZPlatformMapFile(path.c_str(), &view) == 0) QZPlatformUnmapFile(&view);
        }
        double seconds = Now() - start;
        if (run == 0 || seconds < *read) *read = seconds;
        start = Now();
        unsigned long sum = 0;
        for (int i = 0; i < HFSGEN_FILE_COUNT; ++i) {
            const std::string path = folder + "/Hfs/" + HfsGenFileName(i);
            int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat info;
            if (fd < 0 || fstat(fd, &info) != 0 || info.st_size == 0) {
                if (fd >= 0) close(fd);
                continue;
            }
            void *bytes = mmap(nullptr, (size_t)info.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
            close(fd);
            if (bytes == MAP_FAILED) continue;
            for (off_t at = 0; at < info.st_size; at += page) sum += ((const unsigned char *)bytes)[at];
            munmap(bytes, (size_t)info.st_size);
        }
        seconds = Now() - start;
        g_sink = sum;
        if (run == 0 || seconds < *mapped) *mapped = seconds;
    }
}

}  // namespace

ColdOptions ColdOnce() {
    ColdOptions options;
    options.maxScale = 1;
    options.runs = 1;
    return options;
}

bool ColdChild(int argc, char **argv, int *status) {
    if (argc < 3 || strcmp(argv[1], "--call") != 0) return false;
    std::vector<HfsGenWire> wiring;
    for (int i = 3; i < argc; ++i) wiring.push_back(WireOfText(argv[i]));
    static QZEEdtIOMFbusData record;
    BenchWire(wiring, &record);
    CallCost cost = OneCall(argv[2], &record);
    printf("%.9f %ld %.6f %ld %lu %u\n", cost.seconds, cost.faults, cost.kernelSeconds,
           cost.processFaults, cost.mallocs, cost.code);
    *status = 0;
    return true;
}

bool ShowColdCalls(const ColdOptions &options, const char *program) {
    std::string root;
    if (!BenchFolder("cold", program, &root)) return false;
    const int runs = options.runs;

    printf("Cold and warm call, best of %d runs (MB = 10^6 bytes; ms of the call alone)\n", runs);
    printf("%5s %7s %8s %8s %9s %11s %11s %12s %8s %9s %8s\n", "scale", "MB", "warm ms", "cold ms",
           "cold/warm", "cold faults", "cold sys ms", "proc faults", "read ms", "mapped ms",
           "mallocs");
    bool ok = true, same = true;  // same: both calls succeeded with the same allocations
    double lastRatio = 0.0;
    for (unsigned int scale = 1; ok && scale <= options.maxScale; scale *= 2) {
        const std::string folder = root + "/scale" + std::to_string(scale);
        HfsGenOptions generate;
        generate.scale = scale;
        std::vector<HfsGenWire> wiring;
        size_t bytes = 0;
        {
            HfsGenSet set = HfsGenerate(generate);
            std::string error;
            if (!HfsGenWrite(set, folder, &error)) {
                fprintf(stderr, "%s: %s\n", program, error.c_str());
                ok = false;
                break;
            }
            bytes = set.TotalBytes();
            wiring = set.wiring;
        }
        BenchRest();
        static QZEEdtIOMFbusData record;
        CallCost warm, cold;
        for (int run = 0; run <= runs; ++run) {  // the first run warms the heap
            BenchWire(wiring, &record);
            CallCost cost = OneCall(folder.c_str(), &record);
            if (run == 1 || (run > 1 && cost.seconds < warm.seconds)) warm = cost;
        }
        for (int run = 0; ok && run < runs; ++run) {
            CallCost cost;
            if (!ColdCall(program, folder, wiring, &cost)) {
                fprintf(stderr, "%s: the fresh process failed\n", program);
                ok = false;
            } else if (run == 0 || cost.seconds < cold.seconds) {
                cold = cost;
            }
        }
        if (!ok) break;
        double read = 0.0, mapped = 0.0;
        ViewCosts(folder, runs, &read, &mapped);
        lastRatio = cold.seconds / warm.seconds;
        printf("%5u %7.2f %8.2f %8.2f %9.2f %11ld %11.2f %12ld %8.2f %9.2f %4lu/%-4lu\n", scale,
               (double)bytes / 1e6, warm.seconds * 1e3, cold.seconds * 1e3, lastRatio, cold.faults,
               cold.kernelSeconds * 1e3, cold.processFaults, read * 1e3, mapped * 1e3, warm.mallocs,
               cold.mallocs);
        if (warm.code != 0 || cold.code != 0 || warm.mallocs != cold.mallocs) {
            fprintf(stderr, "%s: scale %u: results 0x%08X and 0x%08X, mallocs %lu and %lu\n",
                    program, scale, warm.code, cold.code, warm.mallocs, cold.mallocs);
            same = false;
        }
    }
    if (ok) {
        printf("cold faults, cold sys ms: the call's page faults and kernel time in a fresh "
               "process; proc faults: the fresh process's faults up to the call's end; read: the "
               "six files read as the call reads them; mapped: mapped instead, every page "
               "touched.\n");
        printf("target: cold/warm at most 1.3 at the last scale: %s (%.2f)\n",
               lastRatio <= 1.3 ? "met" : "NOT met", lastRatio);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return ok && same;
}
