// SPDX-License-Identifier: MIT
// The chain of resource modules: registration, lookup order, termination, and
// concurrent use.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZPlatform.h"

namespace {

// Tests the process-wide chain of modules that CString::LoadString searches for texts. A
// CDynLinkLibrary made for an initialized module state adds an entry; deleting the entry or
// terminating the module takes it out. Both tables define 61001 with different texts, so the text
// returned tells which module answered. Since the chain is shared by the whole process, the tests
// compare its length with a count taken at their start instead of a fixed number.
const QZStringResource kFirstTexts[] = {{61001, "first %u"}, {61002, ""}};
const QZStringResource kSecondTexts[] = {{61001, "second"}, {61003, "only second %s"}};

// A module registered for the length of a test, as a library's load code does.
struct TestModule {
    AFX_EXTENSION_MODULE state;
    explicit TestModule(const QZStringResource *strings, UINT count)
        : state{FALSE, nullptr, strings, count} {
        // The state's own address serves as the handle: it is non-null and differs between modules
        // alive at the same time.
        EXPECT_TRUE(AfxInitExtensionModule(state, (HINSTANCE)&state));
        // The pointer is not kept, because terminating the module in the destructor ends the
        // entry.
        new CDynLinkLibrary(state);
    }
    ~TestModule() { AfxTermExtensionModule(state); }
};

TEST(ResourceChainTest, RegistrationAndTerminationChangeTheChain) {
    unsigned int before = QZPlatformResourceModuleCount();
    {
        TestModule first(kFirstTexts, 2);
        EXPECT_TRUE(first.state.bInitialized);
        EXPECT_EQ(first.state.hModule, (HINSTANCE)&first.state);
        EXPECT_EQ(QZPlatformResourceModuleCount(), before + 1);
        // A module may own several entries; termination ends them all.
        new CDynLinkLibrary(first.state);
        TestModule second(kSecondTexts, 2);
        // Two entries of first and one of second make three; terminating first removes both of its
        // own and leaves before + 1.
        EXPECT_EQ(QZPlatformResourceModuleCount(), before + 3);
        AfxTermExtensionModule(first.state);
        EXPECT_FALSE(first.state.bInitialized);
        EXPECT_EQ(QZPlatformResourceModuleCount(), before + 1);
    }
    // The destructor of first has terminated its module a second time by now, and that must not
    // disturb the count.
    EXPECT_EQ(QZPlatformResourceModuleCount(), before);
}

TEST(ResourceChainTest, RegistrationWithoutAHandleFails) {
    AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr, 0};
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
}

// A deleted entry leaves the chain by itself.
TEST(ResourceChainTest, DeletingAnEntryUnlinksIt) {
    unsigned int before = QZPlatformResourceModuleCount();
    AFX_EXTENSION_MODULE state = {FALSE, nullptr, kFirstTexts, 2};
    // Written out instead of using TestModule, because the test needs the entry's pointer to
    // delete it.
    ASSERT_TRUE(AfxInitExtensionModule(state, (HINSTANCE)&state));
    CDynLinkLibrary *library = new CDynLinkLibrary(state);
    EXPECT_EQ(QZPlatformResourceModuleCount(), before + 1);
    delete library;
    EXPECT_EQ(QZPlatformResourceModuleCount(), before);
    CString text;
    EXPECT_FALSE(text.LoadString(61001));
    // The entry is already gone, so termination here must cope with a module that has none left.
    AfxTermExtensionModule(state);
}

TEST(ResourceChainTest, LoadStringSearchesFirstRegisteredFirst) {
    TestModule first(kFirstTexts, 2);
    TestModule second(kSecondTexts, 2);
    CString text("old");
    EXPECT_TRUE(text.LoadString(61001));
    EXPECT_STREQ(text, "first %u");
    EXPECT_TRUE(text.LoadString(61003));
    EXPECT_STREQ(text, "only second %s");
    EXPECT_TRUE(text.LoadString(61002));  // present, though empty
    EXPECT_STREQ(text, "");
    text = "old";
    // A failed lookup clears the text, so the earlier "old" must not survive it.
    EXPECT_FALSE(text.LoadString(61999));
    EXPECT_STREQ(text, "");

    // With first gone, 61001 is found in second, whose text was hidden until now.
    AfxTermExtensionModule(first.state);
    EXPECT_TRUE(text.LoadString(61001));
    EXPECT_STREQ(text, "second");
}

// Libraries load and unload on some threads while others read resources.
TEST(ResourceChainTest, ConcurrentRegistrationAndLookup) {
    // Registered before the threads start and kept until they end, so it stays ahead of the
    // short-lived modules and 61001 keeps giving "first %u".
    TestModule resident(kFirstTexts, 2);
    unsigned int before = QZPlatformResourceModuleCount();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                // Four even threads register and terminate 500 modules each while four odd ones do
                // 500 lookups each.
                if (t % 2 == 0) {
                    TestModule module(kSecondTexts, 2);
                } else {
                    CString text;
                    EXPECT_TRUE(text.LoadString(61001));
                    EXPECT_STREQ(text, "first %u");
                }
            }
        });
    }
    // Joining comes before the count, which would otherwise include modules still registered by
    // running threads.
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(QZPlatformResourceModuleCount(), before);
}

}  // namespace
