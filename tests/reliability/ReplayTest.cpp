// SPDX-License-Identifier: MIT
// The fuzz targets' checks over their seed corpora and over every input with
// which a fuzzer once found a fault (fuzz/regressions/<target>/), so that the
// plain test run, the sanitizer stages and valgrind see them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

typedef std::string (*FuzzTarget)(const uint8_t *data, size_t size);

// The inputs of target: its seeds (those of seeds, when it shares them) and
// its regressions.
void Replay(const char *target, FuzzTarget run, const char *seeds = nullptr) {
    size_t inputs = 0;
    for (const char *kind : {"corpus", "regressions"}) {
        const char *folderName = seeds != nullptr && std::string(kind) == "corpus" ? seeds : target;
        fs::path folder = fs::path(QZEFB_FUZZ_DIR) / kind / folderName;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(run((const uint8_t *)bytes.data(), bytes.size()), "") << entry.path();
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0u) << target;
}

TEST(ReplayTest, Scanner) { Replay("scanner", FuzzScanner); }
TEST(ReplayTest, Call) { Replay("call", FuzzCall); }
TEST(ReplayTest, Wiring) { Replay("wiring", FuzzWiring); }
#ifdef QZEFB_REPLAY_ORACLE
TEST(ReplayTest, Oracle) { Replay("oracle", FuzzOracle, "call"); }
#endif

}  // namespace
