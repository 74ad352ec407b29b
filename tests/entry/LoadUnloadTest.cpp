// SPDX-License-Identifier: MIT
// Loading the library adds it to the class library's resource chain and
// unloading takes it out again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "QZEEnvObserve.h"
#include "QZPlatform.h"

TEST(LoadUnloadTest, LibraryJoinsAndLeavesTheResourceChain) {
    // The environment stand-ins are loaded already (their own modules stay).
    QZEEnvReset();
    unsigned int before = QZPlatformResourceModuleCount();
    void *library = dlopen(QZEFBTRNS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "QZEFbReadHostFileSet"), nullptr);
    EXPECT_EQ(QZPlatformResourceModuleCount(), before + 1);
    ASSERT_EQ(dlclose(library), 0);
    EXPECT_EQ(QZPlatformResourceModuleCount(), before);
}
