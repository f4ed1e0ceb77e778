/*
 * Tests the text-level profile functions with no file involved: FindProfileValue gives a key's
 * value or nothing, and SetProfileValue gives the whole new text, or nothing when the input cannot
 * be written. Every accepted set is read back with FindProfileValue, so the two functions are also
 * checked to agree.
 */
#include "platform/win32/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

// One lookup case; expected is empty when the key must not be found, which differs from a found
// empty value.
struct FindCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(ProfileTextTest, FindsValues) {
    const std::string binary = "[HGale]\nA=\x01\xff\x00z\nFullScreen=0\n"s;
    // Rules shown here: the first matching key in a section wins, a later section of the same name
    // is searched too, a section line missing its close bracket still opens the section, keys
    // before any section belong to none, and a leading byte order mark does not hide the first
    // section.
    const FindCase cases[] = {
        {"plain", "[HGale]\nFullScreen=0\n", "HGale", "FullScreen", "0"},
        {"names ignore case", "[hgale]\nFULLSCREEN=1\n", "HGale", "FullScreen", "1"},
        {"blanks trimmed", "  [ HGale ]  \r\n\t FullScreen \t=  7 \t\r\n", "HGale", "FullScreen",
         "7"},
        {"quotes dropped", "[S]\nK=\" a b \"\n", "S", "K", " a b "},
        {"single quotes dropped", "[S]\nK='x'\n", "S", "K", "x"},
        {"unmatched quote kept", "[S]\nK=\"x'\n", "S", "K", "\"x'"},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"value keeps later equals signs", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"no final newline", "[S]\nK=v", "S", "K", "v"},
        {"CR line ends", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"first key wins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"repeated section searched", "[S]\nA=1\n[T]\nK=9\n[s]\nK=2\n", "S", "K", "2"},
        {"other section", "[T]\nK=1\n", "S", "K", std::nullopt},
        {"key before any section", "K=1\n[S]\n", "S", "K", std::nullopt},
        {"comment", "[S]\n;K=1\n", "S", "K", std::nullopt},
        {"line without equals", "[S]\nK\n", "S", "K", std::nullopt},
        {"missing close bracket", "[S\nK=1\n", "S", "K", "1"},
        {"empty text", "", "S", "K", std::nullopt},
        {"binary bytes around", binary, "HGale", "FullScreen", "0"},
        {"garbage lines ignored", "@@@\n[S]\n\x7f\x80garbage\nK=v\n", "S", "K", "v"},
        {"byte order mark before the first section", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindProfileValue(c.text, c.section, c.key), c.expected);
    }
}

// Both lines are 100000 characters long, so the search must get past a long line that is not the
// key and return a long value whole.
TEST(ProfileTextTest, HandlesVeryLongLines) {
    const std::string longValue(100000, 'x');
    const std::string text = "[S]\nJunk=" + longValue + "\nK=" + longValue + "\n";
    EXPECT_EQ(FindProfileValue(text, "S", "K"), longValue);
}

// One write case; expected is empty when SetProfileValue must refuse the input.
struct SetCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* value;
    std::optional<std::string> expected;
};

TEST(ProfileTextTest, SetsValuesKeepingEverythingElse) {
    // A new key goes after the last non-empty line of its section, before any blank line; a
    // replaced key keeps the file's spelling of its name and its line end but loses the blanks
    // around it; added lines follow the text's CRLF or LF style.
    const SetCase cases[] = {
        {"new text", "", "HGale", "Difficulty", "X", "[HGale]\nDifficulty=X\n"},
        {"replace in place keeps spelling and line end",
         "; c\r\n[hgale]\r\n difficulty = 1 \r\nB=2\r\n", "HGale", "Difficulty", "X",
         "; c\r\n[hgale]\r\ndifficulty=X\r\nB=2\r\n"},
        {"new key after the section's last line", "[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "v",
         "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
        {"new key in an empty section", "[S]\n[T]\n", "S", "K", "v", "[S]\nK=v\n[T]\n"},
        {"new key after an unended last line", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v\n"},
        {"new section after an unended last line", "[T]\nA=1", "S", "K", "v",
         "[T]\nA=1\n[S]\nK=v\n"},
        {"CRLF text gets CRLF lines", "[T]\r\nA=1\r\n", "S", "K", "v",
         "[T]\r\nA=1\r\n[S]\r\nK=v\r\n"},
        {"replace a key in a repeated section", "[S]\nA=1\n[s]\nK=2\n", "S", "K", "3",
         "[S]\nA=1\n[s]\nK=3\n"},
        {"garbage kept", "\x01\x02junk\n[S]\n???\n", "S", "K", "v",
         "\x01\x02junk\n[S]\n???\nK=v\n"},
        {"byte order mark kept before the first section", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "2",
         "\xEF\xBB\xBF[S]\nK=2\n"},
        {"byte order mark alone", "\xEF\xBB\xBF", "S", "K", "v", "\xEF\xBB\xBF[S]\nK=v\n"},
        {"line break in value", "", "S", "K", "a\nb", std::nullopt},
        {"bracket in section", "", "S]", "K", "v", std::nullopt},
        {"equals sign in key", "", "S", "K=", "v", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = SetProfileValue(c.text, c.section, c.key, c.value);
        EXPECT_EQ(result, c.expected);
        // Only accepted writes are read back, and the stored value must come out exactly as
        // passed.
        if (result) {
            EXPECT_EQ(FindProfileValue(*result, c.section, c.key), c.value);
        }
    }
}

} // namespace
