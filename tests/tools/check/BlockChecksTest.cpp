// The data checker's reading of attachment blocks: each line by its field (hit spheres as the
// example), and the texts of the commands that motions send their fighter.
#include "tools/check/BlockFieldChecks.h"
#include "tools/check/CommandArgumentChecks.h"
#include "tools/check/DataChecker.h"

#include "HostFiles.h"
#include "tests/support/BlockBuilder.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const std::vector<CString> kSphere = {"CBoundingSphereAttachment",
                                      "5",
                                      "Fist",
                                      "4",
                                      "",
                                      "Hand_R",
                                      "1",
                                      "0.3 0.3 0.3",
                                      "0 0 0",
                                      "0 0.1 -0.02",
                                      "ATTACK",
                                      "LOW HIGH",
                                      "KNOCKUP",
                                      "12",
                                      "-40",
                                      "BLOOD",
                                      "1",
                                      "ToEnemy",
                                      "StatusChange EX_THROWN",
                                      "",
                                      ""};

// Every line of a hit sphere is read by its field: words of the field's own, whole numbers,
// numbers and triples; empty lines read as the defaults; the block has all 21 lines.
TEST(BlockFieldChecksTest, SphereBlocksAreReadLineByLine) {
    const AttachmentKindInfo& sphere = GetAttachmentKind(AttachmentKind::BoundingSphere);
    EXPECT_THAT(BlockFieldProblems(sphere, MakeBlock(kSphere)), IsEmpty());
    std::vector<CString> defaults = kSphere;
    // Blanking indices 10 to 20 still yields no problem. These run from the sphere word through
    // the flag to the two command lines, and each of those fields reads an empty line as its
    // default. Indices 0 to 9 stay filled.
    for (size_t line = 10; line < defaults.size(); ++line)
        defaults[line] = "";
    EXPECT_THAT(BlockFieldProblems(sphere, MakeBlock(defaults)), IsEmpty());

    // Each case replaces one entry of the good block and expects exactly one problem containing
    // the given text. The cases pin the reading: words are matched by case ("attack" fails where
    // "ATTACK" passes); "99999999999" fails though it is all digits, so whole numbers are
    // range-checked; "1.5" is no whole number; "LOW MIDDLE" reports only the unknown word; and a
    // triple needs exactly three numbers, nan not among them.
    const struct {
        size_t line;
        const char* text;
        const char* problem;
    } cases[] = {
        {10, "ATTAK", "sphere (line 10): \"ATTAK\" is not one of ATTACK, DAMAGE, GUARD, ALERT"},
        {10, "attack", "sphere (line 10): \"attack\" is not one of"},
        {11, "LOW MIDDLE", "heights (line 11): \"MIDDLE\" is not one of LOW, MID, HIGH"},
        {12, "4", "type (line 12): \"4\" is not one of 1, 2, 3, SLASH, THROW, KNOCKUP"},
        {13, "12x", "value_a (line 13): \"12x\" is not a whole number"},
        {14, "99999999999", "value_b (line 14): \"99999999999\" is not a whole number"},
        {14, "1.5", "value_b (line 14): \"1.5\" is not a whole number"},
        {15, "BLOD", "effect (line 15): \"BLOD\" is not one of NORMAL, BLOOD"},
        {16, "yes", "flag (line 16): \"yes\" is not a flag"},
        {6, "firm", "follow (line 6): \"firm\" is not a number"},
        {7, "0.3 0.3", "scale (line 7): \"0.3 0.3\" is not three numbers"},
        {9, "0 nan 0", "offset (line 9): \"0 nan 0\" is not three numbers"},
    };
    for (const auto& c : cases) {
        std::vector<CString> lines = kSphere;
        lines[c.line] = c.text;
        // ElementsAre with a single matcher demands exactly one problem, so one bad entry must not
        // also set off reports on the entries after it.
        EXPECT_THAT(BlockFieldProblems(sphere, MakeBlock(lines)), ElementsAre(HasSubstr(c.problem)))
            << c.text;
    }
    // A block cut to its first 15 entries yields only the count problem, matched word for word,
    // and no separate report for each missing entry.
    const std::vector<CString> cut(kSphere.begin(), kSphere.begin() + 15);
    EXPECT_THAT(BlockFieldProblems(sphere, MakeBlock(cut)),
                ElementsAre("the block has 15 lines; a CBoundingSphereAttachment block has 21"));
}

// Each command's text as the fighter reads it: "" where it reads as meant.
TEST(CommandArgumentChecksTest, EachCommandsTextIsReadAsTheFighterReadsIt) {
    // The first list acts as status names and the second as request names, as the cases show:
    // EX_END passes as a request, and ST_C fails as a status.
    const StatusScriptNames names = {{"ST_A", "ST_B"}, {"RQ_A", "EX_END"}};
    // An empty problem means the text must read as meant. Words split on runs of spaces ("RQ_A
    // EX_END" passes). ChangeDestStatus takes request-then-status pairs, so an odd count or a
    // status first fails. Numbers must be finite ("inf 0" fails). TRUE, FALSE and EXEFF must be
    // upper case. ToEnemy takes a command name and at most one word of its text, and it refuses
    // unknown commands and messages only the game sends.
    const struct {
        const char* command;
        const char* text;
        const char* problem;
    } cases[] = {
        {"StatusChange", "EX_END", ""},
        {"StatusChange", "RQ_X", "\"RQ_X\" is a request of no status script"},
        {"StatusChange", "RQ_A EX_END", "\"RQ_A EX_END\" is not one request"},
        {"StatusChange", "", "\"\" is not one request"},
        {"ExecutableStatusChange", "RQ_A  EX_END", ""},
        {"ExecutableStatusChange", "RQ_A rq_a", "\"rq_a\" is a request of no status script"},
        {"ExecutableStatusChange", "", "names no request"},
        {"ChangeDestStatus", "RQ_A ST_B EX_END ST_A", ""},
        {"ChangeDestStatus", "RQ_A ST_B EX_END", "is not pairs of a request and a status"},
        {"ChangeDestStatus", "RQ_A ST_C", "\"ST_C\" is a status of no status script"},
        {"ChangeDestStatus", "ST_A RQ_A", "\"ST_A\" is a request of no status script"},
        {"HeightControl", "1.5 0", ""},
        {"HeightControl", "1.5", "\"1.5\" is not 2 numbers"},
        {"HeightControl", "1.5 0 0", "is not 2 numbers"},
        {"HeightControl", "1.5 low", "is not 2 numbers"},
        {"HeightControl", "inf 0", "is not 2 numbers"},
        {"SpeedControl", "0 X -0.02", ""},
        {"SpeedControl", "0 X", "\"0 X\" is not 3 words, each a number or \"X\""},
        {"SpeedControl", "0 x 0", "is not 3 words"},
        {"RotControl", "-1.57", ""},
        {"RotControl", "", "\"\" is not a number"},
        {"RotControl", "left", "is not a number"},
        {"GravityControl", "TRUE", ""},
        {"FollowControl", "FALSE", ""},
        {"GravityControl", "true", "\"true\" is neither TRUE nor FALSE"},
        {"AddExgage", "100", ""},
        {"SubtructExgage", "-5", ""},
        {"AddExgage", "1.5", "\"1.5\" is not a whole number"},
        {"SubtructExgage", "", "is not a whole number"},
        {"CreateStopAndPlay", "EXEFF", ""},
        {"CreateStopAndPlay", "exeff", "\"exeff\" is not EXEFF"},
        {"ToEnemy", "StatusChange RQ_A", ""},
        {"ToEnemy", "ChainBreaked x", ""},
        {"ToEnemy", "Muboubi", ""},
        {"ToEnemy", "StatusChange RQ_X", "StatusChange \"RQ_X\" is a request of no status"},
        {"ToEnemy", "SpeedControl 0", "SpeedControl \"0\" is not 3 words"},
        {"ToEnemy", "StatusChange RQ_A RQ_A", "is not a command and one word of its text"},
        {"ToEnemy", "", "is not a command and one word of its text"},
        {"ToEnemy", "Teleport x", "\"Teleport\" is no command of the fighter"},
        {"ToEnemy", "DeleteDeviceObjects", "only the game itself sends this message"},
        {"Shot", "now", ""},
        {"PosNote", "0 1 0", "only the game itself sends this message"},
        {"Attacked", "", "only the game itself sends this message"},
        {"CreateGrenade", "anything", ""},
    };
    for (const auto& c : cases) {
        const std::string problem = CommandProblem(c.command, c.text, names);
        // An empty expectation is checked for equality, because HasSubstr("") would match any
        // problem and let a wrongly refused text pass.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.command << " '" << c.text << "'";
        else
            EXPECT_THAT(problem, HasSubstr(c.problem)) << c.command << " '" << c.text << "'";
    }
}

// In the game's data set, a hit sphere and a command that read other than meant are found
// where they stand.
TEST(CommandArgumentChecksTest, TheDataSetsSpheresAndCommandsAreChecked) {
    ScratchFolder scratch("blockchecks");
    const fs::path game = fs::absolute("game");
    // The edits go to this copy, so the built data set stays as it is for the other tests.
    fs::copy(HG_GAME_DIR, game, fs::copy_options::recursive);
    const fs::path motions = game / "dat/Fighter/Tirelle/tirelle.mot";
    // The motion file holds entries as "NN$text" separated by CRLF; matching the entry before as
    // well narrows each edit. The three edits misspell a height, name a request no status script
    // knows, and drop the third word of a speed triple.
    Edit(motions, "10$DAMAGE\r\n11$HIGH", "10$DAMAGE\r\n11$HIHG");
    Edit(motions, "05$StatusChange\r\n06$EX_END", "05$StatusChange\r\n06$EX_ED");
    Edit(motions, "07$0 X 0\r\n", "07$0 X\r\n");
    // Contains lets other problems stand beside the three; on failure every reported problem is
    // printed, so the mismatch can be seen.
    const std::vector<std::string> problems = CheckDataSet(game);
    for (const char* problem : {"heights (line 11): \"HIHG\" is not one of LOW, MID, HIGH",
                                "StatusChange \"EX_ED\" is a request of no status script",
                                "SpeedControl \"0 X\" is not 3 words, each a number or \"X\""})
        EXPECT_THAT(problems, Contains(HasSubstr(problem))) << ::testing::PrintToString(problems);
}

} // namespace
