// SPDX-License-Identifier: MIT
// CString: value semantics, formatting, resources, and what an allocation
// failure leaves behind.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "QZPlatform.h"

namespace {

// Checks CString as a value type: copying, moving, null and empty input, appending, formatting,
// and what it holds after a failed allocation. Each test builds its own strings and compares them
// mostly through the conversion to const char *. The last two tests arm a fault with
// QZPlatformFailAllocation, whose countdown runs over other allocations too, so the order of
// statements decides which one fails. Both finish by passing 0, so that no armed fault spills into
// a later test.
TEST(CStringTest, CopiesAreIndependentValues) {
    CString a("alpha");
    CString b(a);
    CString c;
    c = a;
    // Writing to both copies and then reading a shows that no write reaches the original through
    // shared storage.
    b += "-beta";
    c = "gamma";
    EXPECT_STREQ(a, "alpha");
    EXPECT_STREQ(b, "alpha-beta");
    EXPECT_STREQ(c, "gamma");

    CString moved(std::move(b));
    EXPECT_STREQ(moved, "alpha-beta");
    EXPECT_STREQ(b, "");  // NOLINT: a moved-from text is empty, still usable
    b = "again";
    EXPECT_STREQ(b, "again");
}

TEST(CStringTest, EmptyAndNullTextsConvertToEmptyNeverNull) {
    CString none;
    CString null(nullptr);
    CString cut("abc", 0);
    for (const CString *s : {&none, &null, &cut}) {
        const char *text = *s;
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->GetLength(), 0);
        // Index 0 equals the length here, so this reads the terminator position of a text that
        // holds nothing.
        EXPECT_EQ(s->GetAt(0), '\0');
    }
    CString s("x");
    s.Empty();
    EXPECT_STREQ(s, "");
    s = (const char *)nullptr;
    EXPECT_STREQ(s, "");
}

TEST(CStringTest, LengthConstructorTakesBytesWithoutTerminator) {
    // The array has no terminator, so the constructor must go by the count alone; searching for a
    // '\0' would run past the array.
    const char bytes[] = {'a', 'b', 'c', 'd'};
    CString s(bytes, 3);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s[2], 'c');
    // Index 3 is the length and -1 lies before the text; both must yield '\0' rather than stray
    // memory.
    EXPECT_EQ(s[3], '\0');
    EXPECT_EQ(s[-1], '\0');
}

TEST(CStringTest, AppendingAndComparing) {
    CString s("C:\\prj");
    s += '\\';
    s += CString("Hfs");
    s += "\\";
    EXPECT_STREQ(s, "C:\\prj\\Hfs\\");
    EXPECT_TRUE(s == "C:\\prj\\Hfs\\");
    EXPECT_FALSE(s == "C:\\prj\\Hfs");
    EXPECT_TRUE(CString("x") + "y" == CString("xy"));
    EXPECT_TRUE(CString() == (const char *)nullptr);

    CString self("ab");
    // Source and destination are the same buffer, so the old text must still be readable while the
    // longer one is built.
    self += self;  // appending a text to itself
    EXPECT_STREQ(self, "abab");
}

TEST(CStringTest, FormatIsPrintfCompatible) {
    CString s;
    // 4000000000 does not fit a signed 32-bit int, so it would print as negative if %u were
    // treated as %d.
    s.Format("%s|%d|%u|%X|%08X|%c", "tag", -5, 4000000000u, 0xBEEFu, 0x2024u, 'z');
    EXPECT_STREQ(s, "tag|-5|4000000000|BEEF|00002024|z");

    std::string wide(1000, 'w');
    s.Format("<%s>", wide.c_str());  // longer than any small buffer
    EXPECT_EQ(std::string(s), "<" + wide + ">");
    EXPECT_EQ(s.GetLength(), 1002);

    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, FormatMayUseTheStringsOwnText) {
    CString s("value %u");
    // The format pointer leads into the buffer that the result replaces, so the result must be
    // complete before the old text goes.
    s.Format(s, 7u);
    EXPECT_STREQ(s, "value 7");
    std::string wide(600, 'q');
    CString longFormat((wide + "%s").c_str());
    longFormat.Format(longFormat, "!");
    EXPECT_EQ(std::string(longFormat), wide + "!");
}

// A failed allocation throws and leaves the string as it was.
TEST(CStringTest, AllocationFailureThrowsAndKeepsTheValue) {
    CString s("kept");
    QZPlatformFailAllocation(1);
    EXPECT_THROW(s += " more", std::bad_alloc);
    EXPECT_STREQ(s, "kept");
    QZPlatformFailAllocation(1);
    EXPECT_THROW(s.Format("%s", std::string(500, 'x').c_str()), std::bad_alloc);
    EXPECT_STREQ(s, "kept");
    QZPlatformFailAllocation(1);
    // A copy needs an allocation of its own, so the armed fault hits the copy constructor.
    EXPECT_THROW(CString copy(s), std::bad_alloc);
    EXPECT_NO_THROW(CString copy(s));  // the fault is used up
    QZPlatformFailAllocation(0);
}

// The n-th allocation fails, those before and after succeed; AfxAllocMemory
// and CObject's operator new count among them.
TEST(CStringTest, InjectedFailureFallsOnTheNthAllocation) {
    // Counting down: first takes allocation 1, second takes 2, the next AfxAllocMemory is number 3
    // and throws, and fourth succeeds again.
    QZPlatformFailAllocation(3);
    CString first("1");
    void *second = AfxAllocMemory(16);
    EXPECT_THROW(AfxAllocMemory(16), std::bad_alloc);
    CString fourth("4");
    AfxFreeMemory(second);
    EXPECT_STREQ(fourth, "4");

    QZPlatformFailAllocation(1);
    AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr, 0};
    // Memory is requested before the constructor runs, so the throw leaves no entry in the chain
    // and nothing to delete.
    EXPECT_THROW(new CDynLinkLibrary(state), std::bad_alloc);
    QZPlatformFailAllocation(0);
}

}  // namespace
