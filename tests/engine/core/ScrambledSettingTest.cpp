/*
 * Tests the scrambled settings store. WriteScrambledSetting turns a 32-bit value into a
 * 20-character hex text in a profile file, and ReadScrambledSetting turns it back, giving the
 * fallback when the text is missing, damaged or out of range. The writer draws random numbers, so
 * the fixtures script those draws with ScriptedRand to pin exact texts. The round-trip checks
 * instead seed the game's generator and expect a different text on each write. The fixture's
 * helpers read and write the raw text, and read the decoded value, through the file named by
 * GetSettingsPath.
 */
#include "engine/core/HGRandom.h"
#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/PrivateProfile.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ScrambledSettingTest : public ::testing::Test {
protected:
    // The random numbers the writer draws: 32 bits for the spare places, then the offset.
    static std::vector<int> WriterDraws(int spareBit, int offset) {
        std::vector<int> draws(32, spareBit);
        draws.push_back(offset);
        return draws;
    }
    static std::string Stored(const char* section, const char* key) {
        char text[64];
        // A missing key reads as the empty text, and anything over 63 characters would be cut.
        GetPrivateProfileStringA(section, key, "", text, sizeof text, GetSettingsPath());
        return text;
    }
    static void Store(const char* section, const char* key, const std::string& text) {
        WritePrivateProfileStringA(section, key, text.c_str(), GetSettingsPath());
    }
    // By default the range is 0..0, which accepts any value, as RangeChecksAreUnsigned shows.
    static uint32_t Read(const char* section, const char* key, uint32_t fallback = 0xDEFA,
                         uint32_t min = 0, uint32_t max = 0) {
        return ReadScrambledSetting(section, key, fallback, min, max, GetSettingsPath());
    }
    ScratchFolder m_dir{"scrambled"};
};

// One pinned encoding: the value, the scripted draws, and the exact text the writer must store.
struct Fixture {
    const char* section;
    const char* key;
    uint32_t value;
    int spareBit;
    int offset;
    const char* text;
};

const Fixture kFixtures[] = {
    {"HGale", "Difficulty", 1, 0, 0, "6C6147496C75636900D5"},
    {"HGale", "Difficulty", 3, 0, 0, "6C6147496C75636B00DE"},
    {"HGale", "Difficulty", 7, 0, 0, "6C61474D6C75636B00E9"},
    {"HGale", "Difficulty", 4, 1, 254, "CBEDE2CB3C112C21FE45"},
    {"HGale", "Difficulty", 0xFFFFFFFF, 0, 100, "3934121DC6DFC9C3640A"},
    {"Barrec", "Pants", 3, 0, 0, "727261436E61507100AF"},
    {"Barrec", "Pants", 5, 0, 7, "6572726473746E6107C5"},
    {"Corvane", "Pants", 1, 0, 0, "76726F426E61507300C9"},
};

TEST_F(ScrambledSettingTest, FixturesEncodeAndDecodeExactly) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.text);
        ScriptedRand draws(WriterDraws(f.spareBit, f.offset));
        // The writer returns 1 once the text is stored.
        EXPECT_EQ(WriteScrambledSetting(f.section, f.key, f.value, GetSettingsPath()), 1);
        EXPECT_EQ(Stored(f.section, f.key), f.text);
        EXPECT_EQ(Read(f.section, f.key), f.value);
    }
}

TEST_F(ScrambledSettingTest, SeededGeneratorGivesKnownTexts) {
    // Seeding the game's own generator must give these exact texts.
    HGSrand(1);
    WriteScrambledSetting("HGale", "Difficulty", 3, GetSettingsPath());
    HGSrand(12345);
    WriteScrambledSetting("Quessa", "Pants", 4, GetSettingsPath());
    EXPECT_EQ(Stored("HGale", "Difficulty"), "ED46C96476263D47EC18");
    EXPECT_EQ(Stored("Quessa", "Pants"), "59695BFF657A6104E70A");
}

TEST_F(ScrambledSettingTest, EveryValueRoundTripsAndTextsDiffer) {
    const uint32_t values[] = {0,           1,           2,           0x80000000u, 0xFFFFFFFFu,
                               0x55555555u, 0xAAAAAAAAu, 0x12345678u, 0xC0FFEE01u};
    const struct {
        const char* section;
        const char* key;
    } names[] = {{"HGale", "Difficulty"}, {"Tirelle", "Pants"}, {"\xE9t\xE9", "K\xFF"}, {"", ""}};
    // The names include bytes above 0x7F and an empty section and key. Each combination of 3
    // seeds, 4 names and 9 values is written twice.
    for (unsigned seed : {1u, 7u, 99991u}) {
        HGSrand(seed);
        for (const auto& n : names) {
            for (uint32_t v : values) {
                SCOPED_TRACE(testing::Message() << seed << " " << n.section << " " << v);
                WriteScrambledSetting(n.section, n.key, v, GetSettingsPath());
                const std::string first = Stored(n.section, n.key);
                EXPECT_EQ(Read(n.section, n.key), v);
                WriteScrambledSetting(n.section, n.key, v, GetSettingsPath());
                // Because the writer draws random numbers, a second write of the same value gives
                // a different text, and both texts must decode.
                EXPECT_NE(Stored(n.section, n.key), first);
                EXPECT_EQ(Read(n.section, n.key), v);
            }
        }
    }
}

TEST_F(ScrambledSettingTest, DamagedTextsReadAsTheDefault) {
    const std::string good = "6C6147496C75636900D5"; // Difficulty 1
    // The damaged texts are: too short, one character short, one character too long, empty, and
    // the first 18 characters in lower case with the checksum left as it was.
    std::vector<std::string> damaged = {"5", good.substr(1), good + "0", "",
                                        "6c6147496c75636900D5"};
    // Each of the first 18 characters is bumped in turn: F becomes E, 9 becomes a colon, and any
    // other character goes up by one.
    for (size_t i = 0; i < 18; ++i) {
        std::string text = good;
        text[i] = text[i] == 'F' ? 'E' : static_cast<char>(text[i] + 1);
        damaged.push_back(text);
    }
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        Store("HGale", "Difficulty", text);
        EXPECT_EQ(Read("HGale", "Difficulty", 1, 0, 4), 1u);
    }
    Store("HGale", "Difficulty", good);
    // With fallback 3, the intact text still reads 1, so the value comes from the text. A missing
    // key gives the fallback.
    EXPECT_EQ(Read("HGale", "Difficulty", 3, 0, 4), 1u);
    EXPECT_EQ(Read("HGale", "Missing", 3, 0, 4), 3u);
}

TEST_F(ScrambledSettingTest, DigitsReadAsStoredWhenTheChecksumMatches) {
    // Lower-case digits read, with the checksum taken over the text as stored.
    Store("HGale", "Difficulty", "6c6147496c7563690015");
    EXPECT_EQ(Read("HGale", "Difficulty"), 1u);
    // Each part is read on its own: a non-digit ends the first part, not the text.
    Store("HGale", "Difficulty", "6CG147496C75636900E6");
    EXPECT_EQ(Read("HGale", "Difficulty"), 0x44414504u);
}

TEST_F(ScrambledSettingTest, RangeChecksAreUnsigned) {
    const struct {
        uint32_t value, min, max;
        bool passes;
    } cases[] = {
        {1, 0, 4, true},  {4, 0, 4, true},           {5, 0, 4, false}, {7, 0, 4, false},
        {1, 2, 5, false}, {2, 2, 5, true},           {6, 2, 5, false}, {0xFFFFFFFF, 0, 0, true},
        {0, 0, 0, true},  {0xFFFFFFFF, 1, 0, false}, {0, 1, 0, false}, {0x80000000u, 0, 4, false},
    };
    // Values are compared as unsigned and the bounds are inclusive. 0x80000000 fails 0..4, and
    // with min 1 and max 0 both 0 and 0xFFFFFFFF fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        WriteScrambledSetting("HGale", "Difficulty", c.value, GetSettingsPath());
        // A value that fails the range check reads as the fallback 0xDEFA.
        EXPECT_EQ(Read("HGale", "Difficulty", 0xDEFA, c.min, c.max), c.passes ? c.value : 0xDEFA);
    }
}

TEST_F(ScrambledSettingTest, WritesKeepTheRestOfTheFile) {
    // The file starts with a different key in the section about to be written, plus a plain value
    // under the key about to be written.
    std::ofstream(GetSettingsPath()) << "[HGale]\nFullScreen=0\n[Barrec]\nPants=x\n";
    WriteScrambledSetting("HGale", "Difficulty", 2, GetSettingsPath());
    WriteScrambledSetting("Barrec", "Pants", 4, GetSettingsPath());
    // The untouched key keeps its value, and the plain Pants value has been replaced by one that
    // decodes.
    EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 1, GetSettingsPath()), 0u);
    EXPECT_EQ(Read("HGale", "Difficulty"), 2u);
    EXPECT_EQ(Read("Barrec", "Pants"), 4u);
}

} // namespace
