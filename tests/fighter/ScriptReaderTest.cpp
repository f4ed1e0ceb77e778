// What the three script readers share: includes, their cycles and their cost, the problem
// list, the byte order mark.
#include "fighter/ScriptReader.h"
#include "engine/core/HGFile.h"

#include "tests/fighter/ControllerFixtures.h"
#include "tests/fighter/FighterFixture.h"
#include "tests/fighter/ScriptFormats.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Every spelling below must reduce to the plain spelling's key: "." steps, doubled separators,
// forward slashes, upper case, a folder undone by "..", and a trailing separator.
TEST(ScriptReaderTest, SpellingsOfOneFileShareOneKey) {
    const CString key = ScriptFileKey("dat\\Fighter\\Kyotsu\\ks_kyotsu.txt");
    for (const char* spelling :
         {"dat\\.\\Fighter\\Kyotsu\\ks_kyotsu.txt", "dat\\.\\.\\Fighter\\Kyotsu\\ks_kyotsu.txt",
          ".\\dat\\Fighter\\Kyotsu\\ks_kyotsu.txt", "dat\\\\Fighter\\Kyotsu\\\\ks_kyotsu.txt",
          "dat/Fighter/Kyotsu/ks_kyotsu.txt", "DAT\\FIGHTER\\KYOTSU\\KS_KYOTSU.TXT",
          "dat\\Fighter\\Barrec\\..\\Kyotsu\\ks_kyotsu.txt",
          "dat\\Fighter\\Kyotsu\\ks_kyotsu.txt\\"})
        EXPECT_EQ(ScriptFileKey(spelling), key) << spelling;
    // Another file name in the same folder keeps its own key.
    EXPECT_NE(ScriptFileKey("dat\\Fighter\\Kyotsu\\ai_kyotsu.txt"), key);
    // Dropping the leading "dat" folder changes the key, so keys are not matched by their tail
    // alone.
    EXPECT_NE(ScriptFileKey("Fighter\\Kyotsu\\ks_kyotsu.txt"), key);
    // A ".." with no folder before it stays: it leaves the game's folder.
    EXPECT_EQ(ScriptFileKey("..\\x.txt"), "..\\x.txt");
    // The "." steps drop away on both sides of the "..", and the ".." stays because no folder
    // comes before it.
    EXPECT_EQ(ScriptFileKey(".\\..\\.\\x.txt"), "..\\x.txt");
}

// The script includes itself in eight spellings, through the game's file layer: every one of
// them is the cycle it is, and the rows are read once.
TEST(ScriptReaderTest, AScriptIncludingItselfInEightSpellingsIsReadOnce) {
    ScratchFolder folder("script_reader");
    const std::string path = "dat\\Fighter\\Kyotsu\\ks_kyotsu.txt";
    // This row comes before the includes, and it is the one command the read should yield.
    std::string text = "RQ_A\tV\n";
    // Each of these spellings reduces to the path's own key, so each include line is reported as
    // the script including itself.
    for (const char* spelling :
         {"dat\\.\\Fighter\\Kyotsu\\ks_kyotsu.txt", "dat\\.\\.\\Fighter\\Kyotsu\\ks_kyotsu.txt",
          ".\\dat\\Fighter\\Kyotsu\\ks_kyotsu.txt", "dat\\\\Fighter\\Kyotsu\\ks_kyotsu.txt",
          "dat\\Fighter\\.\\Kyotsu\\ks_kyotsu.txt", "dat\\Fighter\\Kyotsu\\.\\ks_kyotsu.txt",
          "DAT\\Fighter\\Kyotsu\\KS_KYOTSU.TXT", "dat\\Fighter\\Kyotsu\\..\\Kyotsu\\ks_kyotsu.txt"})
        text += std::string("INCLUDE\t") + spelling + "\n";
    // The script goes through the game's file layer in the scratch folder, not through an
    // in-memory source.
    WriteGameFile(path, text);

    std::vector<CommandRecord> commands;
    std::vector<CString> problems;
    // Self-includes are problems, not failures, so the read still succeeds.
    EXPECT_TRUE(LoadCommandScript(path, commands, problems));
    // The row is taken from the first reading only and is not repeated for each of the eight
    // includes.
    EXPECT_THAT(commands, SizeIs(1));
    // There is one problem per include line, eight in all.
    EXPECT_THAT(problems, SizeIs(8));
    EXPECT_THAT(problems, Each(HasSubstr("includes itself")));
}

// Each script includes the next in eight spellings: the work would grow eightfold a level
// without the limit on rows. The read stops there and says so, and each file is opened once.
TEST(ScriptReaderTest, IncludesFanningOutStopAtTheRowLimit) {
    for (const ScriptFormat& format : kScriptFormats) {
        SCOPED_TRACE(format.name);
        // Each file includes the next in 8 spellings, so unchecked work would grow eightfold at
        // every level.
        const std::map<CString, std::string> files = IncludeFanOut(format, 8);
        std::map<CString, int> opened;
        // Opens are counted under the file's key, so different spellings of one file add to the
        // same count.
        const ScriptSource source = [&](const CString& path, std::string& text) {
            ++opened[ScriptFileKey(path)];
            const auto file = files.find(ScriptFileKey(path));
            // A path with no file reads as missing.
            if (file == files.end())
                return false;
            text = file->second;
            return true;
        };

        std::vector<CString> problems;
        // taken receives the number of rows the load reports it took.
        size_t taken = 0;
        EXPECT_TRUE(format.load("f0.txt", source, problems, taken));
        EXPECT_GT(taken, 0u);
        // The rows stop at MAX_ROWS even though the fan-out would reach far more.
        EXPECT_LE(taken, ScriptReader::MAX_ROWS);
        // Every key counts exactly one open: a file reached again by another spelling or another
        // include is never reopened.
        for (const auto& [file, count] : opened)
            EXPECT_EQ(count, 1) << file;
        // The list is capped at MAX_PROBLEMS plus one closing line that counts the rest.
        EXPECT_LE(problems.size(), ScriptReader::MAX_PROBLEMS + 1);
        // The stop at the row limit is itself reported as a problem.
        EXPECT_THAT(problems, Contains(HasSubstr("rows with their includes")));
    }
}

// Through the game's file layer: a script that cannot be read says why; a damaged one is
// read as far as it goes.
TEST(ScriptReaderTest, DamagedScriptsSayWhyOrGiveWhatTheyHold) {
    ScratchFolder folder("script_reader_damaged");
    // Each case gives how the name stands on disk, its text, whether the read succeeds, the
    // command count and the exact problem list.
    const struct {
        const char* name;
        Stands stands;
        std::string text;
        bool read;
        size_t commands;
        std::vector<CString> problems;
    } cases[] = {
        {"missing",
         Stands::NOTHING,
         "",
         false,
         0,
         {"ks.txt: the script \"ks.txt\" cannot be read: the file is missing"}},
        {"folder",
         Stands::FOLDER,
         "",
         false,
         0,
         {"ks.txt: the script \"ks.txt\" cannot be read: it is a folder, not a file"}},
        {"pipe",
         Stands::PIPE,
         "",
         false,
         0,
         {"ks.txt: the script \"ks.txt\" cannot be read: it is not a regular file"}},
        {"huge",
         Stands::OVERSIZE,
         "RQ_A\tV\n",
         false,
         0,
         {"ks.txt: the script \"ks.txt\" cannot be read: the file is larger than 4 MiB"}},
        {"empty", Stands::FILE, "", true, 0, {}},
        {"cut mid-row", Stands::FILE, "RQ_A\tV\nRQ_B\t6 0", true, 2, {}},
        {"garbage",
         Stands::FILE,
         "\xA5\t\xA5\n",
         true,
         1,
         {"ks.txt(1): step \"\xA5\": \"\xA5\" is no button or direction; read as 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file layer's size limit is handed to PutDamaged along with how the name should
        // stand.
        ASSERT_TRUE(PutDamaged("ks.txt", c.stands, c.text, HGFile::MAX_TEXT_SIZE));
        std::vector<CommandRecord> commands;
        std::vector<CString> problems;
        // Only the missing, folder, pipe and huge cases fail the read; empty, cut and garbage
        // files still read true.
        EXPECT_EQ(LoadCommandScript("ks.txt", commands, problems), c.read);
        // A last row without its newline still counts, giving two commands; the garbage row gives
        // one command with its bad cell read as 0.
        EXPECT_EQ(commands.size(), c.commands);
        // Problems name the file, and the row number in parentheses when a row is at fault.
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(ScriptReaderTest, ProblemsPastTheLimitAreCountedInOneLastLine) {
    std::string text = "BeginStatus\tST_START\tMOT_START\n";
    for (size_t row = 0; row < ScriptReader::MAX_PROBLEMS + 50; ++row)
        text += "RQ_" + std::to_string(row) + "\tST_START\tSOMETIMES\n";
    std::vector<CString> problems;
    CStatusTable table;
    CInsertionLists insertions;
    LoadStatusScript("s.txt", table, insertions, problems, MemoryScripts({{"s.txt", text}}));
    // That is MAX_PROBLEMS lines plus the one line that counts the rest.
    ASSERT_THAT(problems, SizeIs(ScriptReader::MAX_PROBLEMS + 1));
    // The header is row 1, so the first faulty row is row 2.
    EXPECT_EQ(problems.front(), "s.txt(2): unknown kind \"SOMETIMES\" reads as REJECT");
    EXPECT_EQ(problems.back(), "... and 50 more problems");
    // Capping the problems does not cap the rows: every request is still kept, its kind read as
    // REJECT.
    EXPECT_EQ(table.at("ST_START").m_Requests.size(), ScriptReader::MAX_PROBLEMS + 50);
}

TEST(ScriptReaderTest, AByteOrderMarkIsNoPartOfTheFirstCell) {
    for (const ScriptFormat& format : kScriptFormats) {
        SCOPED_TRACE(format.name);
        std::vector<CString> problems;
        size_t taken = 0;
        const std::string text = std::string(format.header) + format.row;
        // The three byte order mark bytes come before the header; if they were not dropped they
        // would join the first cell and raise a problem.
        EXPECT_TRUE(format.load("s.txt", MemoryScripts({{"s.txt", "\xEF\xBB\xBF" + text}}),
                                problems, taken));
        // Exactly the one row is taken.
        EXPECT_EQ(taken, 1u);
        EXPECT_THAT(problems, IsEmpty());
    }
}

TEST(ScriptReaderTest, OnlyAScriptThatCannotBeReadItselfFailsTheRead) {
    for (const ScriptFormat& format : kScriptFormats) {
        SCOPED_TRACE(format.name);
        std::vector<CString> problems;
        size_t taken = 0;
        const auto source = MemoryScripts(
            {{"s.txt", std::string(format.header) + "INCLUDE\tgone.txt\n" + format.row}});
        // A missing include is only a problem, and the including script still reads.
        EXPECT_TRUE(format.load("s.txt", source, problems, taken));
        EXPECT_THAT(problems, ElementsAre(HasSubstr("gone.txt")));
        // The list is cleared so the next load's problems stand alone.
        problems.clear();
        // When the named script is itself the one that cannot be read, the read fails.
        EXPECT_FALSE(format.load("gone.txt", source, problems, taken));
        EXPECT_THAT(problems, ElementsAre(HasSubstr("gone.txt")));
    }
}

} // namespace
