// Calls per second on 1, 4 and 16 threads, each thread with its own record,
// all over one generated set, and the machine's core count. Calls share only
// the environment stand-ins (counters, journal) and the file system, so a
// thread count up to the cores should multiply the rate of one thread.
//
//   hfs_threads [--scale N] [--seconds S] [--threads N] [--faults] [--once]
// Each thread count runs S seconds (default 1), three times, and the best rate
// is shown; --threads runs that one count only (run it in several processes at
// once to compare threads with processes); --once runs each count once for a
// tenth of a second at scale 1 (CI's smoke run); --faults reads a set with
// faults now and then, whose reports the threads make at once. The target: min(cores, 16) threads reach at least half of
// min(cores, 16) times the rate of one thread.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HfsGen.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

const unsigned int kMostThreads = 16;
const int kRounds = 3;

void Wire(const std::vector<HfsGenWire> &wiring, QZEEdtIOMFbusData *record) {
    memset(record, 0, sizeof *record);
    for (size_t t = 0; t < wiring.size() && t < QZE_FB_TERMINALS; ++t) {
        QZEEdtIOMFbusTerminal &terminal = record->terminals[t];
        strncpy(terminal.BlockTag, wiring[t].blockTag.c_str(), sizeof terminal.BlockTag);
        strncpy(terminal.ParameterName, wiring[t].parameterName.c_str(),
                sizeof terminal.ParameterName);
        terminal.direction = wiring[t].direction;
    }
}

// The process's user and system time so far, in seconds.
double CpuSeconds() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Calls per second of threads threads calling for seconds seconds, and the
// processor time of a call; false when a call failed.
bool Rate(const std::string &folder, const std::vector<HfsGenWire> &wiring, unsigned int threads,
          double seconds, double *rate, double *cpuPerCall) {
    std::atomic<bool> go{false}, stop{false};
    std::atomic<unsigned long> calls{0}, failures{0};
    std::vector<std::thread> pool;
    for (unsigned int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            std::unique_ptr<QZEEdtIOMFbusData> record(new QZEEdtIOMFbusData);
            unsigned long mine = 0;
            while (!go.load()) std::this_thread::yield();
            while (!stop.load()) {
                Wire(wiring, record.get());
                if (QZEFbReadHostFileSet(folder.c_str(), 0, record.get()) != 0) ++failures;
                ++mine;
            }
            calls += mine;
        });
    }
    auto start = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (std::thread &thread : pool) thread.join();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *rate = (double)calls.load() / elapsed;
    *cpuPerCall = (CpuSeconds() - cpuStart) / (double)std::max(1ul, calls.load());
    return failures.load() == 0;
}

}  // namespace

int main(int argc, char **argv) {
    unsigned int scale = 8;
    double seconds = 1.0;
    int rounds = kRounds;
    unsigned int only = 0;
    bool faults = false;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--once") == 0) {
            scale = 1;
            seconds = 0.1;
            rounds = 1;
        } else if (strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = strtod(argv[++i], nullptr);
        } else if (strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            only = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (strcmp(argv[i], "--faults") == 0) {
            faults = true;
        } else {
            fprintf(stderr,
                    "usage: hfs_threads [--scale N] [--seconds S] [--threads N] [--faults] [--once]\n");
            return 2;
        }
    }
    char pattern[] = "/tmp/qzefb-threads-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        perror("hfs_threads: mkdtemp");
        return 1;
    }
    const std::string folder = std::string(pattern) + "/project";
    HfsGenOptions options;
    options.scale = scale;
    options.faults = faults;
    HfsGenSet set = HfsGenerate(options);
    std::string error;
    if (!HfsGenWrite(set, folder, &error)) {
        fprintf(stderr, "hfs_threads: %s\n", error.c_str());
        return 1;
    }

    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned int target = std::min(cores, kMostThreads);
    std::vector<unsigned int> counts = {1, 4, 16};
    if (std::find(counts.begin(), counts.end(), target) == counts.end()) counts.push_back(target);
    std::sort(counts.begin(), counts.end());
    if (only != 0) counts = {only};

    printf("Calls per second at scale %u%s (%.2f MB), %u cores, best of %d runs of %.1f s\n", scale,
           faults ? " with faults" : "", (double)set.TotalBytes() / 1e6, cores, rounds, seconds);
    printf("%7s %10s %10s %12s %12s\n", "threads", "calls/s", "speedup", "per thread",
           "CPU ms/call");
    double one = 0.0, atTarget = 0.0;
    bool ok = true;
    for (unsigned int threads : counts) {
        double best = 0.0, cpu = 0.0;
        for (int round = 0; round < rounds; ++round) {
            QZEEnvReset();
            double rate = 0.0, cpuPerCall = 0.0;
            ok &= Rate(folder, set.wiring, threads, seconds, &rate, &cpuPerCall);
            if (rate > best) {
                best = rate;
                cpu = cpuPerCall;
            }
        }
        if (threads == 1) one = best;
        if (threads == target) atTarget = best;
        if (one > 0.0)
            printf("%7u %10.1f %10.2f %12.2f %12.2f\n", threads, best, best / one,
                   best / one / threads, cpu * 1e3);
        else
            printf("%7u %10.1f %10s %12s %12.2f\n", threads, best, "-", "-", cpu * 1e3);
    }
    if (only != 0) return ok ? 0 : 1;
    printf("target: %u threads at least %.1f times one thread: %s (%.2f); CPU ms/call: the "
           "process's processor time over the calls made, which stays flat while threads do not "
           "queue, whatever else shares the machine\n",
           target, target / 2.0, atTarget >= one * target / 2.0 ? "met" : "NOT met", atTarget / one);

    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    if (!ok) fprintf(stderr, "hfs_threads: a call returned an error\n");
    return ok ? 0 : 1;
}
