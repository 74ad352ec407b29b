// SPDX-License-Identifier: MIT
// A host file set of 200 MiB is read in bounded memory: each file is read
// into private memory and released before the next is read, so the call holds
// one file's bytes at a time. Anonymous memory is sampled during the call.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "HostFileFixture.h"
#include "QZEEnvObserve.h"
#include "ReliabilitySupport.h"

// AddressSanitizer holds freed blocks back to catch their later use; held,
// the copies of the files already read would count as the call's memory.
#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define QZEFB_TEST_ASAN 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QZEFB_TEST_ASAN)
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

const size_t kMiB = 1u << 20;
const size_t kSetSize = 200 * kMiB;
const size_t kFileSize = kSetSize / 5;
// One file's bytes and well below the rest of the set: holding the bytes of
// two files at once would exceed it.
const size_t kAnonymousGrowthBound = kFileSize + 24 * kMiB;

// A /proc/self/status field in bytes (its value is in kB), or 0.
size_t StatusBytes(const char *field) {
    FILE *status = fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    size_t value = 0;
    size_t length = strlen(field);
    while (fgets(line, sizeof line, status) != nullptr) {
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            value = (size_t)strtoull(line + length + 1, nullptr, 10) * 1024;
            break;
        }
    }
    fclose(status);
    return value;
}

// Samples a /proc/self/status field while it lives; Stop() gives the highest
// value seen.
class StatusPeak {
public:
    explicit StatusPeak(const char *field)
        : field_(field), peak_(StatusBytes(field)), running_(true), thread_([this] { Run(); }) {}
    ~StatusPeak() { Stop(); }
    size_t Stop() {
        if (running_.exchange(false)) thread_.join();
        return peak_;
    }

private:
    void Run() {
        while (running_) {
            size_t now = StatusBytes(field_);
            if (now > peak_) peak_ = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const char *field_;
    std::atomic<size_t> peak_;
    std::atomic<bool> running_;
    std::thread thread_;
};

// The minimal set's file, padded behind its sections to size bytes with
// comment lines, lines of unknown keys, long values and sections of other
// kinds; for Device.hfs a last device stands behind all of it.
void WritePadded(const ProjectFolder &project, int file, const std::string &text, size_t size) {
    std::ofstream out(project.path() + "/Hfs/" + kHostFileNames[file], std::ios::binary);
    std::string head = Crlf(text);
    out << head;
    const std::string block =
        ";" + std::string(1000, 'c') + "\r\nUnknownKey=" + std::string(2000, 'v') +
        "\r\n[Type 7]\r\nDS=" + std::string(3000, 'd') + "\r\n   \t\r\n" + std::string(500, ' ') + "\r\n";
    std::string tail = file == 0 ? Crlf("[Device 2]\nPdTag=FT-LAST\nNodeAddress=0x20\nDeviceClass=BASIC\n")
                                 : std::string();
    size_t written = head.size();
    while (written + block.size() + tail.size() <= size) {
        out << block;
        written += block.size();
    }
    out << tail;
    ASSERT_TRUE(out.good());
}

TEST(LargeSetTest, TwoHundredMiBAreReadInBoundedMemory) {
    HostFileSets sets;
    const HostFileSetCase &minimal = sets.cases().back();
    std::vector<std::string> texts = MinimalSetTexts();

    ProjectFolder project;
    // The View file is scanned twice per view: it keeps its own size.
    for (int file = 0; file < 5; ++file) WritePadded(project, file, texts[file], kFileSize);
    project.Write(kHostFileNames[5], texts[5]);

    QZEEnvReset();
    StatusPeak anonymous("RssAnon"), mapped("RssFile");
    size_t before = StatusBytes("RssAnon"), mappedBefore = StatusBytes("RssFile");
    auto start = std::chrono::steady_clock::now();
    CallOutcome outcome = CheckedCall(project.path(), minimal.wiring);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t peak = anonymous.Stop(), mappedPeak = mapped.Stop();

    EXPECT_EQ(outcome.result, 0u);
    EXPECT_EQ(outcome.fault, "");
    ASSERT_EQ(outcome.after->record.deviceCount, 2);
    EXPECT_EQ(std::string(outcome.after->record.devices[1].PdTag, 7), "FT-LAST");

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    size_t growth = peak > before ? peak - before : 0;
    size_t mappedGrowth = mappedPeak > mappedBefore ? mappedPeak - mappedBefore : 0;
    printf("200 MiB set: %.2f s, peak growth of anonymous memory %zu kB, of mapped file pages %zu kB;"
           " max RSS %ld kB\n", seconds, growth / 1024, mappedGrowth / 1024, usage.ru_maxrss);
    RecordProperty("anonymous_growth_kB", (int)(growth / 1024));
    EXPECT_LT(growth, kAnonymousGrowthBound);
}

}  // namespace
