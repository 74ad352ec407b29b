// SPDX-License-Identifier: MIT
// Files a command line names, opened through the platform layer: a regular
// file is read, anything else refused at once, a FIFO with no writer too.
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "HostFileFixture.h"
#include "QZPlatform.h"

namespace {

TEST(OpenRegularFile, ReadsARegularFileAndRefusesAnyOther) {
    ProjectFolder folder(false);
    const std::string file = folder.path() + "/wiring.csv";
    const std::string fifo = folder.path() + "/wiring.fifo";
    FILE *out = fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    fputs("terminal", out);
    fclose(out);
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    struct Case {
        std::string path;
        unsigned int result;
    } const cases[] = {
        {file, 0},
        {folder.path(), EISDIR},
        {fifo, QZPLATFORM_NOT_REGULAR_FILE},   // no writer: the open must not wait for one
        {"/dev/zero", QZPLATFORM_NOT_REGULAR_FILE},
        {folder.path() + "/none", ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        FILE *in = reinterpret_cast<FILE *>(1);
        EXPECT_EQ(c.result, QZPlatformOpenRegularFile(c.path.c_str(), &in));
        if (c.result != 0) {
            EXPECT_EQ(nullptr, in);
            continue;
        }
        ASSERT_NE(nullptr, in);
        char text[16] = {};
        EXPECT_EQ(8u, fread(text, 1, sizeof text, in));   // waits for its bytes again
        EXPECT_STREQ("terminal", text);
        fclose(in);
    }
    FILE *in = nullptr;
    EXPECT_EQ((unsigned int)EINVAL, QZPlatformOpenRegularFile(nullptr, &in));
    EXPECT_EQ((unsigned int)EINVAL, QZPlatformOpenRegularFile(file.c_str(), nullptr));
}

}  // namespace
