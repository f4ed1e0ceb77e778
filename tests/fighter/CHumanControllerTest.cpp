/*
 * Checks how a player's controller turns held keys into fighter requests. Held builds eight key
 * flags, and Step reads one update of them. The controller records stick and button changes in a
 * history of at most HISTORY_LENGTH events, matches the script's command steps against it, and
 * sends the result to FakeFighter, where Take collects it. Hold commands follow the stick
 * direction every update, and left and right swap with the facing. Runs within one test share the
 * controller, so history and pending commands carry over between Run calls.
 */
#include "fighter/CHumanController.h"

#include "engine/input/HGInputMgr.h"
#include "platform/win32/MainWindow.h"
#include "tests/fighter/ControllerFixtures.h"
#include "tests/fighter/FighterFixture.h"
#include "tests/platform/dinput/SdlInput.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The held inputs named by letters: L, U, R, D for the stick, V, C, X, Z for the buttons.
std::array<BYTE, 8> Held(const char* inputs) {
    // Indices 0 to 3 are the stick's left, up, right and down, and 4 to 7 the buttons V, C, X and
    // Z, so "RV" sets keys 2 and 4.
    static const char order[] = "LURDVCXZ";
    std::array<BYTE, 8> keys = {};
    for (const char* c = inputs; *c; ++c)
        keys[std::strchr(order, *c) - order] = 1;
    return keys;
}

class HumanControllerTest : public ::testing::Test {
protected:
    // A controller of player 0 over the command script, enabled as in a running round.
    void Make(const std::string& script) {
        WriteGameFile("ks.txt", script);
        // The side picks which player's keys EVT_UPDATE reads from the input manager, as the last
        // test shows.
        m_pController = std::make_unique<CHumanController>(&m_Fighter, m_Fighter.CanExecute(),
                                                           int16_t(0), "ks.txt");
        m_pController->SetEnabled(1);
    }

    // Runs one update per entry, each with the inputs it names held, and gives the requests
    // sent in each.
    std::vector<std::vector<CString>> Run(std::initializer_list<const char*> updates) {
        std::vector<std::vector<CString>> sent;
        for (const char* held : updates) {
            // Step is handed the keys directly, so no input device is needed here.
            m_pController->Step(Held(held));
            sent.push_back(m_Fighter.Take());
        }
        return sent;
    }

    // The requests of the last update of the run.
    std::vector<CString> Last(std::initializer_list<const char*> updates) {
        // The list must not be empty, since back is taken of the result.
        return Run(updates).back();
    }

    ScratchFolder m_Scratch{"humancontroller"};
    FakeFighter m_Fighter;
    std::unique_ptr<CHumanController> m_pController;
};

// Each line is a request with a single step of direction and qualifier: 0 neutral, 6 forward, 4
// backward, 2 squat.
const char kHolds[] = "RQ_NEUTRAL\t0 0\n"
                      "RQ_FORWARD\t0 6\n"
                      "RQ_BACKWARD\t0 4\n"
                      "RQ_SQUAT\t0 2\n";

// Directions follow the numeric pad: 4 left, 8 up, 6 right, 2 down, diagonals 7, 9, 3 and 1, and 0
// for none. Opposite keys do not cancel: left with right reads 4 and up with down reads 8, yet
// left, right and down together read 3. Mirroring swaps 1 with 3, 4 with 6 and 7 with 9, and
// leaves 0, 2, 5 and 8 alone.
TEST(HumanControllerDirections, TheStickTableResolvesEveryCombination) {
    const struct {
        bool left, up, right, down;
        int32_t direction;
    } cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 4}, {0, 1, 0, 0, 8}, {0, 0, 1, 0, 6},
        {0, 0, 0, 1, 2}, {1, 1, 0, 0, 7}, {0, 1, 1, 0, 9}, {0, 0, 1, 1, 3},
        {1, 0, 0, 1, 1}, {1, 0, 1, 0, 4}, {0, 1, 0, 1, 8}, {1, 1, 1, 0, 7},
        {1, 1, 0, 1, 7}, {1, 0, 1, 1, 3}, {0, 1, 1, 1, 9}, {1, 1, 1, 1, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHumanController::DirectionFromKeys(c.left, c.up, c.right, c.down), c.direction)
            << c.left << c.up << c.right << c.down;
    const int32_t mirrored[10] = {0, 3, 2, 1, 6, 5, 4, 9, 8, 7};
    for (int32_t direction = 0; direction < 10; ++direction)
        EXPECT_EQ(CHumanController::MirrorDirection(direction), mirrored[direction]);
}

// The stick's right is forward when the fighter both faces away and stands on the right, or does
// neither; down is squat in every case.
TEST_F(HumanControllerTest, LeftAndRightSwapWhenExactlyOneOfStandingRightAndFacingAwayHolds) {
    Make(kHolds);
    const struct {
        int32_t behind;
        uint32_t rightSide;
        const char* pushingRight;
    } cases[] = {
        {0, 0, "RQ_FORWARD"},
        {0, 1, "RQ_BACKWARD"},
        {1, 0, "RQ_BACKWARD"},
        {1, 1, "RQ_FORWARD"},
    };
    for (const auto& c : cases) {
        CFighterState own;
        own.m_bBehind = c.behind;
        m_pController->SetStates(own, CFighterState(), c.rightSide);
        EXPECT_THAT(Last({"R"}), ElementsAre(c.pushingRight)) << c.behind << c.rightSide;
        EXPECT_THAT(Last({"D"}), ElementsAre("RQ_SQUAT"));
    }
}

// Left with right reads as left, so "RL" sends backward; up has no hold command and sends nothing.
TEST_F(HumanControllerTest, HoldCommandsAreSentEveryUpdateWhileTheirDirectionIsHeld) {
    Make(kHolds);
    EXPECT_THAT(Run({"", "R", "R", "R", "RL", "U"}),
                ElementsAre(ElementsAre("RQ_NEUTRAL"), ElementsAre("RQ_FORWARD"),
                            ElementsAre("RQ_FORWARD"), ElementsAre("RQ_FORWARD"),
                            ElementsAre("RQ_BACKWARD"), IsEmpty()));
}

TEST_F(HumanControllerTest, TheLastStepsFramesAreTheWaitBeforeTheCommandIsSent) {
    // RQ_PUNCH's step gives no frames, while RQ_KICK's only step waits 5, which the second run
    // checks.
    Make(std::string(kHolds) + "RQ_PUNCH\tV\nRQ_KICK\tC 0 5\n");
    // Sent in the update of the press, in place of the hold command.
    EXPECT_THAT(Last({"R", "RV"}), ElementsAre("RQ_PUNCH"));
    // Five updates later; the hold commands go on meanwhile.
    EXPECT_THAT(Run({"C", "C", "", "", "", "R"}),
                ElementsAre(ElementsAre("RQ_NEUTRAL"), ElementsAre("RQ_NEUTRAL"),
                            ElementsAre("RQ_NEUTRAL"), ElementsAre("RQ_NEUTRAL"),
                            ElementsAre("RQ_NEUTRAL"), ElementsAre("RQ_KICK")));
}

TEST_F(HumanControllerTest, ADoubleTapCountsBecauseNeutralRecordsNoEvent) {
    // A step is direction, qualifier and frames; the first step's 12 frames are the gap allowed
    // before the next. Letting go records nothing, so R, neutral, R are two events of 6 and the
    // dash is sent.
    Make("RQ_DASH\t6 0 12\t6 0 0\n");
    EXPECT_THAT(Last({"R", "", "", "R"}), ElementsAre("RQ_DASH"));
    // Holding on is no further tap; a tap 13 frames after the last is too late, and one two
    // frames after that counts again.
    const auto sent = Run({"R", "R", "", "", "", "", "", "", "", "", "", "", "R", "", "R"});
    // The run's first R continues the R held at the end of the previous run and adds no event.
    // Index 12 comes 13 updates after that event, past the allowed 12, and index 14 comes two
    // after index 12.
    std::vector<std::vector<CString>> expected(15);
    expected[14] = {"RQ_DASH"};
    EXPECT_EQ(sent, expected);
}

// V and right change in one update. The button's event is recorded before the stick's, so the
// command starting with V matches and the one starting with 6 does not.
TEST_F(HumanControllerTest, AButtonPressedAsTheStickMovesComesFirstInTheSameFrame) {
    Make("RQ_BUTTONFIRST\tV\t6\nRQ_STICKFIRST\t6\tV\n");
    EXPECT_THAT(Last({"", "VR"}), ElementsAre("RQ_BUTTONFIRST"));
    const std::vector<InputEvent>& history = m_pController->GetHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].value, 10);
    EXPECT_EQ(history[1].value, 6);
    EXPECT_EQ(history[0].frame, history[1].frame);
    // The event of the button records the direction held with it.
    EXPECT_EQ(history[0].direction, 6);
}

TEST_F(HumanControllerTest, AFirstStepsQualifierIsTheDirectionHeldAtItsInput) {
    // X's qualifier 6 must be the direction held when X is pressed, in the fighter's terms. X
    // alone fails, X with right held matches, and once facing away, left becomes the forward that
    // matches.
    Make("RQ_THROW\tX 6 0\n");
    EXPECT_THAT(Last({"", "X"}), IsEmpty());
    EXPECT_THAT(Last({"", "R", "RX"}), ElementsAre("RQ_THROW"));
    CFighterState own;
    own.m_bBehind = 1; // the stick's right is backward now
    m_pController->SetStates(own, CFighterState(), 0);
    EXPECT_THAT(Last({"", "L", "LX"}), ElementsAre("RQ_THROW"));
}

TEST_F(HumanControllerTest, ALongerMatchTakesPrecedenceAndReplacesAPendingCommand) {
    // RQ_SPECIAL is down, down-forward, forward, then V, each within 10 frames. RQ_PUNCHKICK is V
    // then C within 3. RQ_PUNCH waits 2 frames after V.
    Make("RQ_PUNCH\tV 0 2\n"
         "RQ_SPECIAL\t2 0 10\t3 0 10\t6 0 10\tV 0 0\n"
         "RQ_PUNCHKICK\tV 0 3\tC 0 0\n");
    // Both complete in one update: the longer one is examined first and the shorter does
    // not replace it.
    EXPECT_THAT(Run({"", "D", "DR", "R", "RV"}).back(), ElementsAre("RQ_SPECIAL"));
    // The punch displaced by the special never comes out in the updates that follow.
    EXPECT_THAT(Run({"", "", ""}), ElementsAre(IsEmpty(), IsEmpty(), IsEmpty()));
    // The punch waits two frames, in which the second button completes the longer command.
    EXPECT_THAT(Run({"V", "C", "", "", ""}), ElementsAre(IsEmpty(), ElementsAre("RQ_PUNCHKICK"),
                                                         IsEmpty(), IsEmpty(), IsEmpty()));
    // Without it the punch goes out after its wait.
    EXPECT_THAT(Run({"V", "", ""}), ElementsAre(IsEmpty(), IsEmpty(), ElementsAre("RQ_PUNCH")));
}

TEST_F(HumanControllerTest, CommandsTheFighterRefusesAreNotMatched) {
    Make(std::string(kHolds) + "RQ_PUNCH\tV\n");
    // The refused punch makes pressing V match nothing; RQ_NEUTRAL is refused too but is still
    // sent.
    m_Fighter.refused = {"RQ_PUNCH", "RQ_NEUTRAL"};
    // The hold commands are sent without asking.
    EXPECT_THAT(Last({"", "V"}), ElementsAre("RQ_NEUTRAL"));
}

TEST_F(HumanControllerTest, TheHistoryHoldsTenEventsSoAnElevenStepCommandNeverMatches) {
    const std::string ten = "C 0 5\tV 0 5\tC 0 5\tV 0 5\tC 0 5\tV 0 5\tC 0 5\tV 0 5\tC 0 5\tV";
    // RQ_TEN is ten alternating steps ending on V; RQ_ELEVEN puts one more V before them.
    Make("RQ_TEN\t" + ten + "\nRQ_ELEVEN\tV 0 5\t" + ten + "\n");
    const auto sent = Run({"V", "C", "V", "C", "V", "C", "V", "C", "V", "C", "V", "C", "V"});
    std::vector<std::vector<CString>> expected(13);
    // Indices 1 to 10 complete the ten-step command on V, and indices 3 to 12 complete it again.
    // Eleven steps would need an eleventh event the history no longer holds.
    expected[10] = expected[12] = {"RQ_TEN"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(m_pController->GetHistory().size(), CHumanController::HISTORY_LENGTH);
}

TEST_F(HumanControllerTest, ADisabledControllerSendsNothingButKeepsReadingInput) {
    Make(std::string(kHolds) + "RQ_DASH\t6 0 12\t6 0 0\n");
    m_pController->SetEnabled(0);
    // While disabled, both R presses still enter the history, and neutral adds none.
    EXPECT_THAT(Run({"R", "", "R"}), ElementsAre(IsEmpty(), IsEmpty(), IsEmpty()));
    EXPECT_EQ(m_pController->GetHistory().size(), 2u);
    m_pController->SetEnabled(1);
    // R is still held from the last disabled update, so no new tap is seen and only the hold
    // command goes out.
    EXPECT_THAT(Last({"R"}), ElementsAre("RQ_FORWARD"));
}

// Until SetEnabled(1), Step sends nothing, even with a matching hold command.
TEST_F(HumanControllerTest, ANewControllerIsDisabledUntilTheRoundStarts) {
    WriteGameFile("ks.txt", kHolds);
    CHumanController controller(&m_Fighter, m_Fighter.CanExecute(), 0, "ks.txt");
    EXPECT_EQ(controller.IsEnabled(), 0u);
    controller.Step(Held("R"));
    EXPECT_THAT(m_Fighter.Take(), IsEmpty());
}

TEST_F(HumanControllerTest, TheScriptsProblemsGoToStandardErrorAndAMissingScriptIsShown) {
    MessageBoxRecorder boxes;
    testing::internal::CaptureStderr();
    // The command without steps is reported on standard error and skipped, while RQ_NEUTRAL still
    // loads.
    Make("RQ_EMPTY\nRQ_NEUTRAL\t0 0\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The script ks.txt has problems:\nks.txt(1): the command \"RQ_EMPTY\" has no steps "
              "and is skipped\n");
    EXPECT_THAT(boxes.texts, IsEmpty());
    EXPECT_THAT(Last({""}), ElementsAre("RQ_NEUTRAL"));

    // An unreadable path raises one message box naming it, and the controller sends nothing even
    // for a pressed button.
    CHumanController lost(&m_Fighter, m_Fighter.CanExecute(), 0, "dat\\none.txt");
    lost.SetEnabled(1);
    lost.Step(Held("V"));
    EXPECT_THAT(m_Fighter.Take(), IsEmpty());
    EXPECT_THAT(boxes.texts,
                ElementsAre("The script dat\\none.txt has problems:\ndat\\none.txt: "
                            "the script \"dat\\none.txt\" cannot be read: the file is missing"));
}

TEST_F(HumanControllerTest, TheUpdateEventReadsTheSidesHeldInputsFromTheInputManager) {
    SdlInput sdl;
    MessageBoxRecorder boxes;
    SetMainWindowHandle(sdl.Window());
    ASSERT_EQ(HGInputMgr::Init(), 1);
    HGInputMgr::Update();
    WriteGameFile("ks.txt", kHolds);
    // The controller is on side 1, so the right arrow, player 0's right, leaves it neutral, and
    // only keypad 6 moves it forward. HGInputMgr::Update runs after each push so the new state is
    // read, and EVT_DRAW adds nothing.
    CHumanController controller(&m_Fighter, m_Fighter.CanExecute(), 1, "ks.txt");
    controller.SetEnabled(1);

    PushKey(SDL_SCANCODE_RIGHT, true); // player 0's right
    HGInputMgr::Update();
    controller.Receive(EVT_UPDATE, 0);
    controller.Receive(EVT_DRAW, 0);
    EXPECT_THAT(m_Fighter.Take(), ElementsAre("RQ_NEUTRAL"));
    PushKey(SDL_SCANCODE_KP_6, true); // player 1's right
    HGInputMgr::Update();
    controller.Receive(EVT_UPDATE, 0);
    EXPECT_THAT(m_Fighter.Take(), ElementsAre("RQ_FORWARD"));

    // The manager and the window handle are reset so later tests start without them.
    HGInputMgr::Release();
    SetMainWindowHandle(nullptr);
    EXPECT_THAT(boxes.texts, IsEmpty());
}

} // namespace
