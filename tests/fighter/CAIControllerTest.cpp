/*
 * Checks how the computer player scores motives and picks one. Motive builds a single motive row
 * through LoadAiMotiveScript, and Score is checked against the fighter states given by SetStates.
 * Make writes a whole script, then builds and enables a controller. Decide runs one decision with
 * ScriptedRand feeding the draws: the window size, a number that may flip it, and the pick among
 * equal scores, in that order. Requests reach FakeFighter and are collected by Take, so every
 * check compares what one decision sent.
 */
#include "fighter/CAIController.h"

#include "tests/engine/core/ScriptedRand.h"
#include "tests/fighter/ControllerFixtures.h"
#include "tests/fighter/FighterFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A motive row from the cells given by index; the others are empty.
std::string Row(std::map<int, std::string> cells) {
    std::string row;
    // The map must hold at least one cell, since rbegin gives the highest index; Motive always
    // sets cells 0 and 1.
    const int last = cells.rbegin()->first;
    for (int i = 0; i <= last; ++i)
        row += (i ? "\t" : "") + cells[i];
    return row + "\n";
}

CAiMotive Motive(std::map<int, std::string> cells) {
    // Cell 0 is the motive's label and cell 1 its request, set here so each case gives only its
    // scoring cells.
    cells[0] = "m";
    cells[1] = "RQ_M";
    AiMotiveTables tables;
    AiMotiveMerges merges;
    std::vector<CString> problems;
    // The script is served from memory under the table S, so no file is written; any load problem
    // fails the test before the motive is returned.
    LoadAiMotiveScript("ai.txt", tables, merges, problems,
                       MemoryScripts({{"ai.txt", "BeginAiMotive\tS\n" + Row(cells)}}));
    EXPECT_THAT(problems, IsEmpty());
    return tables["S"]["m"];
}

class AIControllerTest : public ::testing::Test {
protected:
    // A controller over the motive script, enabled as in a running round.
    CAIController& Make(const std::string& script, int32_t difficulty = 1,
                        int32_t opponentIndex = 0) {
        WriteGameFile("ai.txt", script);
        // The controller asks the fighter's CanExecute whether a request would be taken;
        // difficulty and opponentIndex feed the level term checked in the second test.
        m_pController = std::make_unique<CAIController>(&m_Fighter, m_Fighter.CanExecute(),
                                                        difficulty, opponentIndex, "ai.txt");
        // A new controller is disabled, as the last test shows, so without this Decide would send
        // nothing.
        m_pController->SetEnabled(1);
        return *m_pController;
    }

    // The requests one decision sends with the random generator giving these numbers.
    std::vector<CString> Decide(std::vector<int> random) {
        // The draws of this one decision come from the listed numbers, in order.
        ScriptedRand rand(std::move(random));
        m_pController->Decide();
        // Take gives the requests sent since its last call, so each Decide sees only its own.
        return m_Fighter.Take();
    }

    ScratchFolder m_Scratch{"aicontroller"};
    FakeFighter m_Fighter;
    std::unique_ptr<CAIController> m_pController;
};

// An empty weight counts 0. A test that holds adds the first number of its term cell, and one that
// fails adds the second. A lone number n reads as n and -n, and an empty term cell adds 100 when
// its test holds: "default terms" gives 10 + 100 = 110. Three terms of INT32_MAX stop at INT32_MAX
// rather than wrapping.
TEST_F(AIControllerTest, EachTestAddsItsFirstTermWhenItHoldsAndItsSecondWhenNot) {
    CAIController& controller = Make("");
    using States = std::function<void(CFighterState & own, CFighterState & enemy)>;
    const struct {
        const char* name;
        std::map<int, std::string> cells;
        States states;
        int32_t score;
    } cases[] = {
        {"weight alone", {{2, "10"}}, [](auto&, auto&) {}, 10},
        {"own behind",
         {{2, "10"}, {5, "1"}, {6, "30"}},
         [](auto& o, auto&) { o.m_bBehind = 1; },
         40},
        {"own not behind", {{2, "10"}, {5, "1"}, {6, "30"}}, [](auto&, auto&) {}, -20},
        {"default terms", {{2, "10"}, {7, "0"}}, [](auto&, auto&) {}, 110},
        {"opponent behind", {{7, "0"}, {8, "5 7"}}, [](auto&, auto& e) { e.m_bBehind = 1; }, 7},
        {"warned in the middle",
         {{9, "L M"}, {10, "50 -5"}},
         [](auto& o, auto&) { o.m_nAlertHeights = 2; },
         50},
        {"warned high only",
         {{9, "L M"}, {10, "50 -5"}},
         [](auto& o, auto&) { o.m_nAlertHeights = 4; },
         -5},
        {"mask N never holds",
         {{9, "N"}, {10, "50 -5"}},
         [](auto& o, auto&) { o.m_nAlertHeights = 7; },
         -5},
        {"distance in range, height ignored",
         {{11, "1.5 3"}, {12, "20"}},
         [](auto& o, auto& e) {
             // The heights differ by 5, but only x and z count: (1,1) to (1,4) is 3, inside 1.5 to
             // 3 with both ends included.
             o.m_vPos = {1, 5, 1};
             e.m_vPos = {1, 0, 4};
         },
         20},
        {"distance out of range",
         {{11, "1.5 3"}, {12, "20"}},
         [](auto&, auto& e) {
             // With own position at its default origin, the distance is sqrt(9 + 1), about 3.16,
             // just above 3.
             e.m_vPos = {3, 0, 1};
         },
         -20},
        {"opponent below",
         {{13, "N -0.5"}, {14, "8"}},
         [](auto& o, auto&) {
             // The opponent's height less its own is 0 - 1 = -1, inside N to -0.5, where N leaves
             // the lower end open.
             o.m_vPos = {0, 1, 0};
         },
         8},
        {"own status frames",
         {{15, "10 N"}, {16, "9"}},
         [](auto& o, auto&) { o.m_nStatusFrames = 10; },
         9},
        {"opponent status",
         {{17, "ST_PUNCH"}, {18, "60 -1"}},
         [](auto&, auto& e) { e.m_Status = "ST_PUNCH"; },
         60},
        {"other opponent status",
         {{17, "ST_PUNCH 0 5"}, {18, "60 -1"}},
         [](auto&, auto& e) { e.m_Status = "ST_KICK"; },
         -1},
        {"opponent status early",
         {{17, "ST_PUNCH 0 5"}, {18, "60 -1"}},
         [](auto&, auto& e) {
             // Five frames falls inside 0 to 5; the next case's six does not, so the range
             // includes its ends.
             e.m_Status = "ST_PUNCH";
             e.m_nStatusFrames = 5;
         },
         60},
        {"opponent status late",
         {{17, "ST_PUNCH 0 5"}, {18, "60 -1"}},
         [](auto&, auto& e) {
             e.m_Status = "ST_PUNCH";
             e.m_nStatusFrames = 6;
         },
         -1},
        {"shutter chance, whatever the cell",
         {{19, "0"}, {20, "70"}},
         [](auto&, auto& e) { e.m_bShutterChance = 1; },
         70},
        {"no shutter chance", {{19, "1"}, {20, "70"}}, [](auto&, auto&) {}, -70},
        {"defenceless", {{21, "1"}, {22, "3 4"}}, [](auto&, auto& e) { e.m_bMuboubi = 1; }, 3},
        {"cells 23 and 24 count nothing",
         {{23, "1"}, {24, "500"}},
         [](auto&, auto& e) { e.m_bMuboubi = 1; },
         0},
        {"opponent down",
         {{25, "1"}, {26, "11 12"}},
         [](auto&, auto& e) { e.m_Status = "ST_DOWN"; },
         11},
        {"opponent down on the back",
         {{25, "1"}, {26, "11 12"}},
         [](auto&, auto& e) { e.m_Status = "ST_DOWNBACK"; },
         11},
        {"opponent up",
         {{25, "1"}, {26, "11 12"}},
         [](auto&, auto& e) { e.m_Status = "ST_DOWNED"; },
         12},
        {"pending damage",
         {{27, "10 N"}, {28, "25"}},
         [](auto&, auto& e) { e.m_fPendingDamage = 12.5f; },
         25},
        {"terms add up",
         {{2, "1"}, {5, "0"}, {6, "10"}, {7, "0"}, {8, "100"}, {27, "N 1"}},
         [](auto&, auto&) {},
         1 + 10 + 100 + 100},
        {"extreme weights saturate",
         {{2, "2147483647"}, {5, "0"}, {6, "2147483647"}, {7, "0"}, {8, "2147483647"}},
         [](auto&, auto&) {},
         INT32_MAX},
    };
    // Motive reads the row anew for every case, and SetStates replaces both states, so nothing
    // carries from one case to the next.
    for (const auto& c : cases) {
        CFighterState own, enemy;
        c.states(own, enemy);
        controller.SetStates(own, enemy, 0);
        EXPECT_EQ(controller.Score(Motive(c.cells)), c.score) << c.name;
    }
}

// With cell 4 set, the level term joins the weight: 105 at difficulty 0, 80 less per step up to 3,
// then 160 less at 4. Seven opponents beaten count as one step, since difficulty 1 with 7 and
// difficulty 2 with 0 both give -55. Fractions truncate toward zero, so difficulty 3 with 1
// opponent gives -146. Without cell 4, only the weight counts.
TEST_F(AIControllerTest, TheLevelTermFallsWithDifficultyAndTheOpponentsBeaten) {
    const struct {
        int32_t difficulty, opponentIndex;
        const char* weight;
        int32_t score;
    } cases[] = {
        {0, 0, "0", 105},  {1, 0, "0", 25},   {2, 0, "0", -55},  {3, 0, "0", -135},
        {4, 0, "0", -295}, {1, 1, "0", 13},   {1, 7, "0", -55},  {3, 1, "0", -146},
        {4, 3, "0", -329}, {2, 1, "100", 33}, {1, 0, "-30", -5},
    };
    for (const auto& c : cases) {
        // Make builds a new controller each case, so the difficulty and opponent index apply to
        // that case alone.
        const CAIController& controller = Make("", c.difficulty, c.opponentIndex);
        EXPECT_EQ(controller.Score(Motive({{2, c.weight}, {4, "1"}})), c.score)
            << "difficulty " << c.difficulty << ", opponent " << c.opponentIndex;
        EXPECT_EQ(controller.Score(Motive({{2, c.weight}})), std::atoi(c.weight));
    }
}

// With scores 120, 100 and 40, a window of 15 keeps only a, above 105. A window of 30 lets b in,
// 90 lets c in, and the lowest score kept is sent. A window of 20 puts the bound at exactly 100
// and leaves b out, so a score must lie strictly above best minus window. A window of 0 therefore
// sends nothing.
TEST_F(AIControllerTest, TheLowestScoreInsideTheRandomWindowBelowTheBestIsSent) {
    Make("BeginAiMotive\tST_DEFAULT\n"
         "a\tRQ_A\t120\nb\tRQ_B\t100\nc\tRQ_C\t40\n");
    // RandomInt(500) draws the window and then keeps it (second number 0) or, with the
    // second number 49 and a first of 480, flips it to 500 - 480 = 20.
    const struct {
        std::vector<int> random;
        std::vector<CString> sent;
    } cases[] = {
        {{15, 0, 0}, {"RQ_A"}}, {{30, 0, 0}, {"RQ_B"}},   {{90, 0, 0}, {"RQ_C"}},
        {{0, 0, 0}, {}},        {{480, 49, 0}, {"RQ_A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decide(c.random), c.sent) << c.random[0];
}

// The best starts at 0, so with -10 and -50 a window of 45 bounds at -45 and keeps only a. A
// window of 55 adds b, and 5 keeps nothing.
TEST_F(AIControllerTest, TheBestIsZeroWhenEveryScoreIsBelowIt) {
    Make("BeginAiMotive\tST_DEFAULT\na\tRQ_A\t-10\nb\tRQ_B\t-50\n");
    EXPECT_THAT(Decide({45, 0, 0}), ElementsAre("RQ_A"));
    EXPECT_THAT(Decide({55, 0, 0}), ElementsAre("RQ_B"));
    EXPECT_THAT(Decide({5, 0, 0}), IsEmpty());
}

// A window of 40 bounds at 90, and the lowest kept are the three motives tied at 100. Ordered a,
// m, z, they are picked by the third number's remainder over three, so 5 gives z and 32767 gives
// m.
TEST_F(AIControllerTest, EqualScoresArePickedByTheGeneratorAmongThemInLabelOrder) {
    Make("BeginAiMotive\tST_DEFAULT\n"
         "z\tRQ_Z\t100\nm\tRQ_M\t100\nbest\tRQ_BEST\t130\na\tRQ_A\t100\n");
    EXPECT_THAT(Decide({40, 0, 0}), ElementsAre("RQ_A"));
    EXPECT_THAT(Decide({40, 0, 1}), ElementsAre("RQ_M"));
    EXPECT_THAT(Decide({40, 0, 5}), ElementsAre("RQ_Z"));
    EXPECT_THAT(Decide({40, 0, 32767}), ElementsAre("RQ_M"));
}

// The fighter refuses both RQ_REFUSED and RQ_FORCED. Forced has 1 in cell 3 and stays a candidate;
// refused drops out, and its 100 does not set the best. A window of 1 under a best of 50 sends
// forced, and a window of 100 reaches taken at 10.
TEST_F(AIControllerTest, CandidatesAreTheMotivesTheFighterTakesOrThatSkipTheQuestion) {
    Make("BeginAiMotive\tST_DEFAULT\n"
         "refused\tRQ_REFUSED\t100\n"
         "forced\tRQ_FORCED\t50\t1\n"
         "taken\tRQ_TAKEN\t10\n");
    m_Fighter.refused = {"RQ_REFUSED", "RQ_FORCED"};
    EXPECT_THAT(Decide({1, 0, 0}), ElementsAre("RQ_FORCED"));
    EXPECT_THAT(Decide({100, 0, 0}), ElementsAre("RQ_TAKEN"));
}

// ST_START has no table and falls back to ST_DEFAULT. ST_WALK's INSERT pulls in ST_NEUTRAL's
// motives even though that table comes later in the script.
TEST_F(AIControllerTest, TheTableIsTheOwnStatussElseTheDefaultElseNothingIsSent) {
    CAIController& controller = Make("BeginAiMotive\tST_DEFAULT\ngo\tRQ_NEUTRAL\t10\n"
                                     "BeginAiMotive\tST_WALK\nINSERT\tST_NEUTRAL\n"
                                     "BeginAiMotive\tST_NEUTRAL\nwalk\tRQ_FORWARD\t10\n");
    CFighterState own;
    const struct {
        const char* status;
        const char* sent;
    } cases[] = {{"", "RQ_NEUTRAL"},
                 {"ST_START", "RQ_NEUTRAL"},
                 {"ST_NEUTRAL", "RQ_FORWARD"},
                 {"ST_WALK", "RQ_FORWARD"}};
    for (const auto& c : cases) {
        own.m_Status = c.status;
        controller.SetStates(own, CFighterState(), 0);
        EXPECT_THAT(Decide({1, 0, 0}), ElementsAre(c.sent)) << c.status;
    }

    // There is no ST_DEFAULT and no status has been set, so no table applies and nothing is sent.
    Make("BeginAiMotive\tST_NEUTRAL\nwalk\tRQ_FORWARD\t10\n");
    EXPECT_THAT(Decide({1, 0, 0}), IsEmpty());
}

// The self-include is skipped and cell 3's 2 is read as 0. Both are reported together on standard
// error with no message box, and the rest of the script still decides.
TEST_F(AIControllerTest, TheScriptsProblemsGoToStandardErrorAndAMissingScriptIsShown) {
    MessageBoxRecorder boxes;
    testing::internal::CaptureStderr();
    Make("BeginAiMotive\tST_DEFAULT\nINCLUDE\tai.txt\ngo\tRQ_GO\t10\t2\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The script ai.txt has problems:\n"
              "ai.txt(2): \"ai.txt\" includes itself; not read again\n"
              "ai.txt(3): motive \"go\", cell 3: \"2\" is neither empty, 0 nor 1; read as 0\n");
    EXPECT_THAT(boxes.texts, IsEmpty());
    EXPECT_THAT(Decide({1, 0, 0}), ElementsAre("RQ_GO"));

    // A missing script raises exactly one message box and leaves the controller nothing to send.
    m_pController =
        std::make_unique<CAIController>(&m_Fighter, m_Fighter.CanExecute(), 1, 0, "none.txt");
    m_pController->SetEnabled(1);
    EXPECT_THAT(Decide({1, 0, 0}), IsEmpty());
    EXPECT_EQ(boxes.texts.size(), 1u);
}

// Only EVT_UPDATE runs a decision; EVT_DRAW and a disabled controller send nothing, and a
// controller fresh from its constructor is disabled.
TEST_F(AIControllerTest, TheUpdateEventDecidesAndAWithheldControllerSendsNothing) {
    CAIController& controller = Make("BeginAiMotive\tST_DEFAULT\ngo\tRQ_NEUTRAL\t10\n");
    ScriptedRand rand({1, 0, 0});
    controller.Receive(EVT_DRAW, 0);
    EXPECT_THAT(m_Fighter.Take(), IsEmpty());
    controller.Receive(EVT_UPDATE, 0);
    EXPECT_THAT(m_Fighter.Take(), ElementsAre("RQ_NEUTRAL"));
    controller.SetEnabled(0);
    controller.Receive(EVT_UPDATE, 0);
    EXPECT_THAT(m_Fighter.Take(), IsEmpty());
    const CAIController fresh(&m_Fighter, m_Fighter.CanExecute(), 1, 0, "ai.txt");
    EXPECT_EQ(fresh.IsEnabled(), 0u);
}

} // namespace
