// SPDX-License-Identifier: MIT
// Repeated calls reuse their memory: after the first, a call takes next to no
// page fault, where each had faulted its tables and copies in afresh once the
// C library had returned them to the system (a fault and the kernel's zeroing
// per page, and on many threads the process's memory-map lock).
#include <gtest/gtest.h>
#include <string.h>
#include <sys/resource.h>

#include <string>

#include "HfsGen.h"
#include "HostFileFixture.h"
#include "QZEEnvObserve.h"
#include "QZEFbTrns/QZEFbReadHostFileSet.h"
#include "QZSanitizer.h"

// valgrind runs the program on an allocator and a memory of its own, whose
// faults tell nothing of the library's.
#if defined(__has_include)
#  if __has_include(<valgrind/valgrind.h>)
#    include <valgrind/valgrind.h>
#  endif
#endif
#if !defined(RUNNING_ON_VALGRIND)
#  define RUNNING_ON_VALGRIND 0
#endif

namespace {

// A set of about 4.4 MB, whose copies and tables span blocks of every kind.
const unsigned int kScale = 4;
const int kCalls = 10;
// Faults a repeated call may take (the journal's and the readers' small
// blocks: 8 at this scale); one that faults its blocks in again takes 60 or
// more.
const long kMostFaultsPerCall = 20;

long Faults() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

TEST(RepeatedCallTest, CallsAfterTheFirstFaultInNoFreshMemory) {
#if defined(QZ_ASAN)
    GTEST_SKIP() << "under AddressSanitizer every block is fresh";
#endif
    if (RUNNING_ON_VALGRIND) GTEST_SKIP() << "valgrind's faults are not the library's";
    ProjectFolder folder(false);
    HfsGenOptions options;
    options.scale = kScale;
    std::string error;
    ASSERT_TRUE(HfsGenWrite(HfsGenerate(options), folder.path(), &error)) << error;
    static QZEEdtIOMFbusData record;
    long before = 0;
    for (int call = 0; call <= kCalls; ++call) {
        if (call == 1) before = Faults();
        QZEEnvReset();
        memset(&record, 0, sizeof record);
        ASSERT_EQ(QZEFbReadHostFileSet(folder.path().c_str(), 0, &record), 0u);
    }
    const long perCall = (Faults() - before) / kCalls;
    EXPECT_LE(perCall, kMostFaultsPerCall);
    printf("%ld page faults per repeated call at scale %u\n", perCall, kScale);
}

}  // namespace
