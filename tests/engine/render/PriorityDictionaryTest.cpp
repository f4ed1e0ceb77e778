/*
 * Tests HGPriorityDictionary, which loads a text file of names and gives each name a priority: its
 * line number from zero plus every "+n" step above it, where step lines count as lines too. Only
 * the first tab-separated cell of a line is a name. Lookup returns 32767 for names it does not
 * know and adds an optional signed offset written after the name. Each test writes the file
 * itself. A successful Load replaces the whole dictionary, while a file that cannot be opened
 * leaves it as it was.
 */
#include "engine/core/HGFile.h"
#include "engine/render/HGPriorityDictionary.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kPath[] = "dat\\PriorityDictionary.txt";

class PriorityDictionaryTest : public ::testing::Test {
protected:
    // Written in binary so the line endings reach the file exactly as given, which the "every line
    // end" case depends on.
    void Write(const std::string& text) {
        std::filesystem::create_directories("dat");
        std::ofstream("dat/PriorityDictionary.txt", std::ios::binary) << text;
    }
    void Load(const std::string& text) {
        Write(text);
        // ASSERT, so a case whose file fails to load stops instead of checking lookups against the
        // previous dictionary.
        ASSERT_EQ(HGPriorityDictionary::Load(kPath), 1);
    }

    ScratchFolder m_folder{"priority_dictionary"};
    MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(PriorityDictionaryTest, LinesCountFromZeroPlusEveryStepAbove) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<const char*, int32_t>> values;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a step of 10", "A\n+10\nB", {{"A", 0}, {"B", 12}}, {}},
        {"steps add up", "+5\nA\n+-3\n+1\nB", {{"A", 6}, {"B", 7}}, {}},
        {"a negative step", "+-3\nA", {{"A", -2}}, {}},
        {"a name twice keeps its first line and uses up a number",
         "A\nA\nB",
         {{"A", 0}, {"B", 2}},
         {"描画辞書で衝突が発見されました : A"}},
        {"a final line break names the empty last row", "A\n", {{"A", 0}, {"", 1}}, {}},
        {"a later empty line replaces the empty name", "\nA\n\nB", {{"", 2}, {"B", 3}}, {}},
        {"further cells are ignored", "A\tjunk\nB", {{"A", 0}, {"B", 1}, {"junk", 32767}}, {}},
        {"every line end", "A\r\nB\rC\nD", {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}}, {}},
        {"names are case-sensitive", "a\nA", {{"a", 0}, {"A", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps collecting across cases, so it is emptied before each load.
        m_boxes.texts.clear();
        Load(c.text);
        for (const auto& [name, value] : c.values)
            EXPECT_EQ(HGPriorityDictionary::Lookup(name), value) << name;
        EXPECT_EQ(m_boxes.texts, c.boxes);
    }
}

TEST_F(PriorityDictionaryTest, LookupAddsAnOptionalOffsetToKnownNamesOnly) {
    Load("+100\nPR_NORMAL\nPR_ALPHA");
    const std::pair<const char*, int32_t> cases[] = {
        {"PR_NORMAL", 101},
        {"PR_NORMAL -1", 100},
        {"PR_NORMAL +2", 103},
        {"PR_NORMAL 2", 103},
        {"  PR_NORMAL\t+2", 103},
        {"PR_NORMAL junk", 101},
        {"PR_ALPHA", 102},
        {"PR_NROMAL", 32767},
        {"UNKNOWN +5", 32767},
        {"pr_normal", 32767},
        {"", 32767},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HGPriorityDictionary::Lookup(text), value) << '"' << text << '"';
}

TEST_F(PriorityDictionaryTest, LoadingAgainReplacesTheDictionaryAndAMissingFileKeepsIt) {
    Load("A\nB");
    Load("B");
    EXPECT_EQ(HGPriorityDictionary::Lookup("A"), 32767);
    EXPECT_EQ(HGPriorityDictionary::Lookup("B"), 0);

    // A missing file returns 0, keeps B at 0, and raises no message box.
    std::filesystem::remove("dat/PriorityDictionary.txt");
    EXPECT_EQ(HGPriorityDictionary::Load(kPath), 0);
    EXPECT_EQ(HGPriorityDictionary::Lookup("B"), 0);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// A file that cannot be had keeps the dictionary as it was, silently; one too large to be a
// dictionary keeps it too and says so; what a damaged one holds is read as far as it goes.
TEST_F(PriorityDictionaryTest, DamagedFilesKeepOrGiveWhatTheyHold) {
    // A file that cannot be read as one (missing, a folder, a pipe) returns 0. An empty file loads
    // and so forgets KEPT. A file past HGFile::MAX_TEXT_SIZE returns 0 and shows the one message.
    const struct {
        const char* name;
        Stands stands;
        std::string text;
        int32_t loaded;
        std::pair<const char*, int32_t> value; // a lookup afterwards
        const char* message = nullptr;
    } cases[] = {
        {"missing", Stands::NOTHING, "", 0, {"KEPT", 0}},
        {"folder", Stands::FOLDER, "", 0, {"KEPT", 0}},
        {"pipe", Stands::PIPE, "", 0, {"KEPT", 0}},
        {"empty", Stands::FILE, "", 1, {"KEPT", 32767}},
        {"cut mid-line", Stands::FILE, "A\nPR_NOR", 1, {"PR_NOR", 1}},
        {"garbage", Stands::FILE, "\xA5\xA5\x01\n\xFF", 1, {"\xFF", 1}},
        {"a byte order mark", Stands::FILE, "\xEF\xBB\xBFPR_NORMAL\nB", 1, {"PR_NORMAL", 0}},
        {"huge",
         Stands::OVERSIZE,
         "A\n",
         0,
         {"KEPT", 0},
         "HGPriorityDictionary::Load failed.\ndat\\PriorityDictionary.txt: the file is larger "
         "than 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "dat/PriorityDictionary.txt";
        // remove_all clears whatever the previous case left at the path, such as a folder.
        std::filesystem::remove_all(path);
        // Each case starts from a dictionary holding only KEPT at 0, so a kept dictionary is told
        // apart from a replaced one.
        Load("KEPT");
        m_boxes.texts.clear();
        ASSERT_TRUE(PutDamaged(path, c.stands, c.text, HGFile::MAX_TEXT_SIZE));
        EXPECT_EQ(HGPriorityDictionary::Load(kPath), c.loaded);
        EXPECT_EQ(HGPriorityDictionary::Lookup(c.value.first), c.value.second);
        EXPECT_EQ(m_boxes.texts,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(PriorityDictionaryTest, HugeStepsWrapRound) {
    Load("+2147483647\nA\nB");
    EXPECT_EQ(HGPriorityDictionary::Lookup("A"), INT32_MIN);
    EXPECT_EQ(HGPriorityDictionary::Lookup("B"), INT32_MIN + 1);
    EXPECT_EQ(HGPriorityDictionary::Lookup("B -2"), INT32_MAX);
}
