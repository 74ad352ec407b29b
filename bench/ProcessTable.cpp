// SPDX-License-Identifier: MIT
// Whole processes, each started fresh from the programs beside this one:
//   floor   hfs_process floor: maps the six files and finds every line start
//           and its first non-blank byte;
//   call    hfs_call: the bare QZEFbReadHostFileSet call, once;
//   fbtrns  fbtrns read FOLDER, its output to /dev/null;
//   inih    hfs_process inih: inih parses the six files.
// Every run starts the four one after the other, so that what else the
// machine does weighs on all of them alike; the best of the runs is shown,
// and below the table the median of the runs at the last scale: on a virtual
// machine a fresh process's huge pages cost 0.05 ms each or 6 ms, as the host
// still backs them or has taken them back, and the best run is the one that
// found them backed.
// Targets at the last scale: fbtrns within 4 floors and at least 4 times as
// fast as inih; and from the scale before, fbtrns's time grows with the data
// (at most an eighth more per byte).
#include "ProcessTable.h"

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "HfsGen.h"

extern char **environ;

namespace {

enum Peer { FLOOR, CALL, FBTRNS, INIH, PEERS };
const char *const kPeerNames[PEERS] = {"floor", "call", "fbtrns", "inih"};
const double kMostFloors = 4.0;
const double kLeastInihTimes = 4.0;
const double kMostGrowthPerByte = 1.125;

double Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// The folder of this program, where the others are built.
std::string ProgramFolder() {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return ".";
    self[length] = '\0';
    return std::filesystem::path(self).parent_path().string();
}

// The command line of peer on folder; empty when its program is not built.
std::vector<std::string> PeerCommand(Peer peer, const std::string &bin, const std::string &folder) {
    std::vector<std::string> args;
    switch (peer) {
    case FLOOR: args = {bin + "/hfs_process", "floor", folder}; break;
    case CALL: args = {bin + "/hfs_call", folder}; break;
    case FBTRNS: args = {bin + "/fbtrns", "read", folder}; break;
    case INIH: args = {bin + "/hfs_process", "inih", folder}; break;
    case PEERS: break;
    }
    if (args.empty() || access(args[0].c_str(), X_OK) != 0) args.clear();
    return args;
}

// Runs the command with its output to /dev/null; its wall time in seconds, or
// a negative number when it could not start or did not exit with 0.
double RunProcess(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (std::string &arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    const double start = Now();
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1.0;
    const double seconds = Now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void PrintMs(double seconds) {
    if (seconds > 0.0)
        printf(" %9.2f", seconds * 1e3);
    else
        printf(" %9s", "-");
}

double Median(std::vector<double> runs) {
    if (runs.empty()) return 0.0;
    std::sort(runs.begin(), runs.end());
    const size_t middle = runs.size() / 2;
    return runs.size() % 2 != 0 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2.0;
}

void PrintRatio(double a, double b) {
    if (a > 0.0 && b > 0.0)
        printf(" %8.2f", a / b);
    else
        printf(" %8s", "-");
}

}  // namespace

ProcessOptions ProcessOnce() {
    ProcessOptions options;
    options.maxScale = 1;
    options.runs = 1;
    return options;
}

bool ShowProcesses(const ProcessOptions &options, const char *program) {
    std::string root;
    if (!BenchFolder("process", program, &root)) return false;
    const std::string bin = ProgramFolder();
    std::vector<unsigned int> scales;
    std::vector<double> megabytes;
    bool ok = true;
    for (unsigned int scale = 1; ok && scale <= options.maxScale; scale *= 2) {
        HfsGenOptions generate;
        generate.scale = scale;
        HfsGenSet set = HfsGenerate(generate);
        std::string error;
        if (!HfsGenWrite(set, root + "/scale" + std::to_string(scale), &error)) {
            fprintf(stderr, "%s: %s\n", program, error.c_str());
            ok = false;
        }
        scales.push_back(scale);
        megabytes.push_back((double)set.TotalBytes() / 1e6);
    }
    BenchRest();

    printf("Whole processes, each started fresh, best of %d runs (ms from start to exit)\n",
           options.runs);
    printf("%5s %7s", "scale", "MB");
    for (const char *name : kPeerNames) printf(" %6s ms", name);
    printf(" %8s %8s %8s %8s %8s\n", "call/fl", "fbtrns/fl", "fb/call", "inih/fb", "fb ms/MB");
    double lastPerByte = 0.0, growth = 0.0, floors = 0.0, inihTimes = 0.0;
    double median[PEERS] = {0.0, 0.0, 0.0, 0.0};
    for (size_t s = 0; ok && s < scales.size(); ++s) {
        const std::string folder = root + "/scale" + std::to_string(scales[s]);
        double best[PEERS] = {0.0, 0.0, 0.0, 0.0};
        std::vector<double> runs[PEERS];
        for (int run = 0; run < options.runs; ++run) {
            for (int peer = 0; peer < PEERS; ++peer) {
                std::vector<std::string> command = PeerCommand((Peer)peer, bin, folder);
                if (command.empty()) continue;
                const double seconds = RunProcess(command);
                if (seconds < 0.0) {
                    fprintf(stderr, "%s: %s failed on scale %u\n", program, command[0].c_str(),
                            scales[s]);
                    ok = false;
                    break;
                }
                if (best[peer] == 0.0 || seconds < best[peer]) best[peer] = seconds;
                runs[peer].push_back(seconds);
            }
        }
        if (!ok) break;
        for (int peer = 0; peer < PEERS; ++peer) median[peer] = Median(runs[peer]);
        printf("%5u %7.2f", scales[s], megabytes[s]);
        for (double seconds : best) PrintMs(seconds);
        PrintRatio(best[CALL], best[FLOOR]);
        PrintRatio(best[FBTRNS], best[FLOOR]);
        PrintRatio(best[FBTRNS], best[CALL]);
        PrintRatio(best[INIH], best[FBTRNS]);
        PrintRatio(best[FBTRNS] * 1e3, megabytes[s]);
        printf("\n");
        const double perByte = best[FBTRNS] / megabytes[s];
        growth = lastPerByte > 0.0 ? perByte / lastPerByte : 0.0;
        lastPerByte = perByte;
        floors = best[FLOOR] > 0.0 ? best[FBTRNS] / best[FLOOR] : 0.0;
        inihTimes = best[FBTRNS] > 0.0 ? best[INIH] / best[FBTRNS] : 0.0;
    }
    if (ok && options.runs > 1 && median[FLOOR] > 0.0) {
        printf("median of the %d runs at scale %u:", options.runs, scales.back());
        for (int peer = 0; peer < PEERS; ++peer) printf(" %s %.2f ms", kPeerNames[peer], median[peer] * 1e3);
        printf("; fbtrns/floor %.2f, fbtrns/call %.2f, inih/fbtrns %.2f\n",
               median[FBTRNS] / median[FLOOR], median[CALL] > 0.0 ? median[FBTRNS] / median[CALL] : 0.0,
               median[FBTRNS] > 0.0 ? median[INIH] / median[FBTRNS] : 0.0);
    }
    if (ok && lastPerByte > 0.0) {
        printf("target at scale %u: fbtrns within %.0f floors: %s (%.2f); at least %.0f times as "
               "fast as inih: %s (%.2f)",
               scales.back(), kMostFloors, floors <= kMostFloors ? "met" : "NOT met", floors,
               kLeastInihTimes, inihTimes >= kLeastInihTimes ? "met" : "NOT met", inihTimes);
        if (growth > 0.0)
            printf("; time per byte against scale %u at most %.3f: %s (%.2f)",
                   scales[scales.size() - 2], kMostGrowthPerByte,
                   growth <= kMostGrowthPerByte ? "met" : "NOT met", growth);
        printf("\n");
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return ok;
}
