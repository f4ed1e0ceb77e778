/*
 * Checks the string class against literal expected results: clamping of out-of-range substring
 * arguments, searching, trimming, replacing, printf-style formatting, construction from a null
 * pointer, and case-insensitive comparison.
 */
#include "platform/classlib/CString.h"

#include <gtest/gtest.h>

// Out-of-range arguments are clamped rather than rejected: Mid(-3, 2) starts at 0 and keeps the
// count, giving "ab", and Mid(5, 9) stops at the end, giving "f".
TEST(CStringTest, SubstringsClampOutOfRangeArguments) {
    const CString s("abcdef");
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(99), "abcdef");
    EXPECT_EQ(s.Mid(4), "ef");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    EXPECT_EQ(s.Mid(5, 9), "f");
    EXPECT_EQ(s.Mid(-3, 2), "ab");
}

TEST(CStringTest, FindTrimReplaceFormat) {
    CString s("  a\\b\\c \t");
    // The text begins with two spaces, so 'a' is at 2 and the first backslash at 3; "\\c" and the
    // last backslash are both at 5.
    EXPECT_EQ(s.Find('\\'), 3);
    EXPECT_EQ(s.Find("\\c"), 5);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 5);
    s.Trim();
    EXPECT_EQ(s, "a\\b\\c");
    // Replace returns how many occurrences it replaced, here both backslashes.
    EXPECT_EQ(s.Replace("\\", "/"), 2);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(s.CompareNoCase("A/B/C"), 0);
    s.Format("%s=%04d", "n", 42);
    EXPECT_EQ(s, "n=0042");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s, "n=0042!");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
}

TEST(CStringTest, CompareNoCaseFoldsAsciiAndKeepsDoubleByteCharactersWhole) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Barrec.X", "barrec.x", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"_", "a", -1},
        {"", "", 0},
        // 0x83 0x41 and 0x83 0x61 are two different double-byte characters: the trail bytes
        // look like 'A' and 'a' but are not folded.
        {"A.txt", "a.txt", -1},
        {"A.TXT", "A.txt", 0},
        // A lead byte at the very end is a single byte.
        {"a", "A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " " + testing::PrintToString(c.b));
        const int result = CString(c.a).CompareNoCase(c.b);
        // Only the sign of the result is checked, folded to -1, 0 or 1, so any magnitude passes.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}
