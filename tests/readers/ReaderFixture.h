/* SPDX-License-Identifier: MIT */
// Reader tests: a HostFileSet over a temporary project folder whose host files
// a test writes inline, the tables looked at directly, and the journal in a
// short form that keeps the order of warnings and errors.
#ifndef QZEFB_TEST_READERFIXTURE_H
#define QZEFB_TEST_READERFIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "HostFileFixture.h"
#include "HostFileSet.h"
#include "QZEEnvObserve.h"

class ReaderTest : public ::testing::Test {
protected:
    ReaderTest() : folder_(project.hfsPath()) {
        memset(&set, 0, sizeof set);
        set.folderPath = folder_.c_str();
    }
    void SetUp() override { QZEEnvReset(); }
    // Whatever a reader allocated, Finish gives back.
    void TearDown() override {
        Finish(&set);
        EXPECT_EQ(QZEEnvLiveBlocks(), 0u);
    }

    ProjectFolder project;
    std::string folder_;
    HostFileSet set;
};

// The journal, one entry a line: "ERR <text>" for an error recorded by this
// library from the host file readers' source file (any other error keeps its
// whole line), "MSG <text>", and "LOG <file>" for error log entries that the
// reporters did not write themselves.
std::vector<std::string> Reports();
// Warning 7719 with the detail number, then READ_FILE for the file and item.
std::vector<std::string> Missing(const char *file, const char *item, unsigned int detail);
std::string Err(const std::string &text);
std::string Wrn(const std::string &text);
// Concatenation of report lists, in order.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string> &b);

#endif
