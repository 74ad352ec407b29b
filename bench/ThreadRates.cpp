// SPDX-License-Identifier: MIT
// Calls share only the environment stand-ins (counters, journal) and the file
// system, so a thread count up to the processors should multiply the rate of
// one thread. As many processes of one thread each, run at once, show what the
// machine itself gives that many calls. The target: min(CPUs, 16) threads reach at least half of
// min(CPUs, 16) times the rate of one thread, each call taking at most 1.3
// times the processor time of one thread's, where CPUs are those that the
// process may run on (its affinity mask, as taskset sets it).
#include "ThreadRates.h"

#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchKit.h"
#include "HfsGen.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"

namespace {

const unsigned int kMostThreads = 16;
// Processor time a call may take on many threads, in calls of one thread.
const double kMostCpuGrowth = 1.3;

// The CPUs this process may run on, as a list ("0-7,12"), and their number;
// all the machine's where the system tells no mask.
unsigned int UsableCpus(std::string *list) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) {
        const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
        *list = "0-" + std::to_string(cores - 1);
        return cores;
    }
    list->clear();
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &mask)) continue;
        int last = cpu;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &mask)) ++last;
        if (!list->empty()) *list += ",";
        *list += std::to_string(cpu) + (last > cpu ? "-" + std::to_string(last) : "");
        cpu = last;
    }
    return std::max(1, CPU_COUNT(&mask));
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
                BenchWire(wiring, record.get());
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

// What one process of one thread reports to the one that started it.
struct ProcessRate {
    double rate;
    double cpuPerCall;
    int ok;
};

// The calls of count processes at once, each of one thread and its own
// environment, sharing nothing but the machine and the file system: their
// calls per second in all and the mean processor time of a call; false when
// a process could not be started or a call failed. The processes start
// together once all of them exist.
bool ProcessesRate(const std::string &folder, const std::vector<HfsGenWire> &wiring,
                   unsigned int count, double seconds, double *rate, double *cpuPerCall) {
    int go[2];
    if (pipe(go) != 0) return false;
    fflush(stdout);
    std::vector<pid_t> children;
    std::vector<int> results;
    bool ok = true;
    for (unsigned int i = 0; i < count && ok; ++i) {
        int result[2];
        if (pipe(result) != 0) {
            ok = false;
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            close(result[0]);
            char start = 0;
            ProcessRate mine = {0.0, 0.0, 0};
            if (read(go[0], &start, 1) == 1) {
                QZEEnvReset();
                mine.ok = Rate(folder, wiring, 1, seconds, &mine.rate, &mine.cpuPerCall);
            }
            ssize_t written = write(result[1], &mine, sizeof mine);
            _exit(written == (ssize_t)sizeof mine ? 0 : 1);
        }
        close(result[1]);
        if (child < 0) {
            close(result[0]);
            ok = false;
            break;
        }
        children.push_back(child);
        results.push_back(result[0]);
    }
    close(go[0]);
    const std::vector<char> starts(children.size(), 1);
    if (!starts.empty() && write(go[1], starts.data(), starts.size()) != (ssize_t)starts.size())
        ok = false;
    close(go[1]);
    *rate = 0.0;
    double cpu = 0.0;
    for (size_t i = 0; i < children.size(); ++i) {
        ProcessRate theirs = {0.0, 0.0, 0};
        ok &= read(results[i], &theirs, sizeof theirs) == (ssize_t)sizeof theirs && theirs.ok;
        close(results[i]);
        int status = 0;
        ok &= waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
        *rate += theirs.rate;
        cpu += theirs.cpuPerCall;
    }
    *cpuPerCall = children.empty() ? 0.0 : cpu / (double)children.size();
    return ok && children.size() == count;
}

}  // namespace

ThreadRateOptions ThreadRateOnce() {
    ThreadRateOptions options;
    options.scale = 1;
    options.seconds = 0.1;
    options.rounds = 1;
    return options;
}

bool ShowThreadRates(const ThreadRateOptions &options, const char *program) {
    std::string root;
    if (!BenchFolder("threads", program, &root)) return false;
    const std::string folder = root + "/project";
    HfsGenOptions generate;
    generate.scale = options.scale;
    generate.faults = options.faults;
    HfsGenSet set = HfsGenerate(generate);
    std::string error;
    if (!HfsGenWrite(set, folder, &error)) {
        fprintf(stderr, "%s: %s\n", program, error.c_str());
        return false;
    }
    BenchRest();

    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    std::string cpuList;
    const unsigned int cpus = UsableCpus(&cpuList);
    const unsigned int target = std::min(cpus, kMostThreads);
    // No more threads than the process has CPUs: more would only queue.
    std::vector<unsigned int> counts = {target};
    for (unsigned int count : {1u, 4u, 16u})
        if (count < target) counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    if (options.only != 0) counts = {options.only};

    printf("Calls per second at scale %u%s (%.2f MB), %u cores, %u CPUs used (%s), best of %d "
           "runs of %.1f s\n",
           options.scale, options.faults ? " with faults" : "", (double)set.TotalBytes() / 1e6,
           cores, cpus, cpuList.c_str(), options.rounds, options.seconds);
    printf("%7s %10s %10s %12s %12s\n", "threads", "calls/s", "speedup", "per thread",
           "CPU ms/call");
    double one = 0.0, atTarget = 0.0, cpuOne = 0.0, cpuAtTarget = 0.0;
    bool ok = true;
    for (unsigned int threads : counts) {
        double best = 0.0, cpu = 0.0;
        for (int round = 0; round < options.rounds; ++round) {
            QZEEnvReset();
            double rate = 0.0, cpuPerCall = 0.0;
            ok &= Rate(folder, set.wiring, threads, options.seconds, &rate, &cpuPerCall);
            if (rate > best) {
                best = rate;
                cpu = cpuPerCall;
            }
        }
        if (threads == 1) {
            one = best;
            cpuOne = cpu;
        }
        if (threads == target) {
            atTarget = best;
            cpuAtTarget = cpu;
        }
        if (one > 0.0)
            printf("%7u %10.1f %10.2f %12.2f %12.2f\n", threads, best, best / one,
                   best / one / threads, cpu * 1e3);
        else
            printf("%7u %10.1f %10s %12s %12.2f\n", threads, best, "-", "-", cpu * 1e3);
    }
    // The same count as processes of one thread each: the processor time of a
    // call that shares nothing with the others but the machine (its cores'
    // clock, caches and memory), against which the threads' can be read.
    double processesRate = 0.0, cpuProcesses = 0.0;
    if (options.only == 0 && target > 1) {
        for (int round = 0; round < options.rounds; ++round) {
            double rate = 0.0, cpuPerCall = 0.0;
            ok &= ProcessesRate(folder, set.wiring, target, options.seconds, &rate, &cpuPerCall);
            if (rate > processesRate) {
                processesRate = rate;
                cpuProcesses = cpuPerCall;
            }
        }
        printf("%u processes of one thread at once: %.1f calls/s, %.2f times one thread; CPU "
               "ms/call %.2f, %.2f times one thread's\n",
               target, processesRate, one > 0.0 ? processesRate / one : 0.0, cpuProcesses * 1e3,
               cpuOne > 0.0 ? cpuProcesses / cpuOne : 0.0);
    }
    if (options.only == 0)
        printf("target: %u threads at least %.1f times one thread: %s (%.2f); their CPU time per "
               "call at most %.1f times one thread's: %s (%.2f). CPU ms/call: the process's "
               "processor time over the calls made, which stays flat while threads do not "
               "queue, whatever else shares the machine\n",
               target, target / 2.0, atTarget >= one * target / 2.0 ? "met" : "NOT met",
               atTarget / one, kMostCpuGrowth,
               cpuAtTarget <= cpuOne * kMostCpuGrowth ? "met" : "NOT met",
               cpuOne > 0.0 ? cpuAtTarget / cpuOne : 0.0);

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (!ok) fprintf(stderr, "%s: a call returned an error\n", program);
    return ok;
}
