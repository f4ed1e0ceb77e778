/*
 * Plays the character select scene frame by frame from scripted key presses and checks what it
 * shows and what it leaves in the session: cursors, stand motions, the picture choice, the stage
 * choice, the idle drift of the faces, and what is handed on when the scene closes. Each test
 * starts the scene with StartAt, builds a list of steps that Play runs against the frames, and
 * expects Play to return 0 and no message box to have been raised. Tests that read m_handOver
 * first call StandIn(SceneKind::PreFight) and check the record once Play returns.
 */
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/core/HGScrambledSetting.h"
#include "fighter/Roster.h"
#include "scene/charasel/CCharaSelScene.h"
#include "scene/title/CTitleScene.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/engine/core/SeededRand.h"
#include "tests/scene/SceneRun.h"
#include "tests/support/BlockBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace {

using Sel = CCharaSelScene;

// Fixture whose static helpers read the running scene and the session, so that lambdas inside
// steps can call them without capturing the fixture.
class CharaSelRunTest : public SceneRunTest {
protected:
    // Current<Sel>() is dereferenced unchecked by the helpers below, so they may only run while
    // the character select is the current scene.
    static Sel* Select() { return Current<Sel>(); }
    // The session's fighter for that side; in arcade the side no human plays reads -1, as the
    // first test expects.
    static int Cursor(int player) { return Session().m_nFighter[player]; }
    // The motion name carries the side and the fighter plus one, with 0 for no fighter: fighter 0
    // on side 1 is "MOT_1_1", fighter 7 "MOT_1_8", fighter 1 on side 2 "MOT_2_2".
    static CString StandMotion(int player) {
        return Select()->GetStandModel(player).GetMotionName();
    }
    // False both when the scene has no drawer for that part and when its drawer is hidden.
    static bool Shown(int player, Sel::PictureDrawer which) {
        const HGTextureDrawer* drawer = Select()->GetPictureDrawer(player, which);
        return drawer && drawer->IsVisible();
    }
    // Steps that move the player's cursor to the fighter's row with down and along it with
    // right.
    Step MoveTo(int player, int fighter) {
        // The step returns true once the cursor stands on the fighter and false after each tap, so
        // it keeps tapping frame after frame until it arrives.
        return [this, player, fighter] {
            if (Cursor(player) == fighter)
                return true;
            // Fighters below 4 make one row and the rest the other: from 0 to fighter 5 the rows
            // differ, so it taps down first and then right along the row until the cursor reaches
            // 5.
            const bool sameRow = (Cursor(player) < 4) == (fighter < 4);
            Tap(sameRow ? kPlayerKeys[player].right : kPlayerKeys[player].down);
            return false;
        };
    }
    // Steps that decide the fighter under the cursor and then picture `picture`.
    std::vector<Step> Decide(int player, int picture = 0) {
        // The first button 2 decides the fighter; the rights then move the picture number from 0,
        // so Decide(p, 1) leaves picture 1, which is what later lands in pants.
        std::vector<Step> steps = {Press({kPlayerKeys[player].button2})};
        for (int i = 0; i < picture; ++i)
            steps.push_back(Press({kPlayerKeys[player].right}));
        // The second button 2 decides the picture shown.
        steps.push_back(Press({kPlayerKeys[player].button2}));
        return steps;
    }
    // Concatenates the step lists in the order given.
    static std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
        std::vector<Step> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The fighter's count of unlocked pictures in the game's settings.ini.
    static void UnlockPictures(int fighter, int count) {
        // Written before StartAt, so the count is already in settings.ini when the scene starts;
        // the scene then offers that many pictures, as GetPictureTotal shows.
        WriteScrambledSetting(GetFighterName(fighter).c_str(), "Pants", uint32_t(count),
                              GetSettingsPath());
    }
};

} // namespace

// Each case dirties the session as a finished match would and checks at frame 2 that the scene has
// cleared it and set up the sides that are played by humans.
TEST_F(CharaSelRunTest, StartsANewMatchWithTheHumanSidesChoosingAndTheSelectMusicPlaying) {
    const struct {
        int playMode;
        int fighter[2], selState[2];
        const char* stand[2];
    } cases[] = {
        {PLAYMODE_ARCADE_SIDE0, {0, -1}, {Sel::SEL_FIGHTER, Sel::SEL_DONE}, {"MOT_1_1", "MOT_2_0"}},
        {PLAYMODE_ARCADE_SIDE1, {-1, 1}, {Sel::SEL_DONE, Sel::SEL_FIGHTER}, {"MOT_1_0", "MOT_2_2"}},
        {PLAYMODE_VERSUS, {0, 1}, {Sel::SEL_FIGHTER, Sel::SEL_FIGHTER}, {"MOT_1_1", "MOT_2_2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playMode);
        // Every value set here must read back as zero at frame 2, apart from the fighters, which
        // become the side's start cursor or -1.
        StartAt<Sel>(c.playMode, [](CGameSession& s) {
            // What the last match left.
            s.m_nFighter[0] = s.m_nFighter[1] = 7;
            s.m_nRoundsPlayed = 2;
            s.m_nWins[0] = s.m_nWins[1] = 1;
            s.m_nScore[0] = s.m_nScore[1] = 5000;
            s.m_nStage = 3;
            s.m_nArcadeIndex = 4;
            s.m_nFightFrames = s.m_nDamage = 100;
            s.m_nGreatCount = s.m_nGoodCount = s.m_nBadCount = 2;
            s.m_nExgage[0] = 250;
        });
        bool seen = false;
        // The callback runs every frame; PressEscape ends the run once frame 2 is checked, and
        // Play's result is the program's exit code.
        EXPECT_EQ(Play([&](int frame) {
                      if (frame != 2)
                          return;
                      seen = true;
                      const CGameSession& s = Session();
                      for (int side = 0; side < 2; ++side) {
                          EXPECT_EQ(s.m_nFighter[side], c.fighter[side]);
                          EXPECT_EQ(Select()->GetSelState(side), c.selState[side]);
                          EXPECT_EQ(StandMotion(side), c.stand[side]);
                          EXPECT_EQ(s.m_nWins[side], 0);
                          EXPECT_EQ(s.m_nScore[side], 0);
                          // The picture choice waits hidden.
                          EXPECT_FALSE(Shown(side, Sel::PT_LABEL));
                          EXPECT_FALSE(Shown(side, Sel::PT_NUMBER));
                          // The arrow drawers exist from the start even though they stay hidden
                          // until a picture is chosen.
                          EXPECT_NE(Select()->GetPictureDrawer(side, Sel::PT_LEFT_ARROW), nullptr);
                      }
                      EXPECT_EQ(s.m_nRoundsPlayed, 0);
                      EXPECT_EQ(s.m_nStage, 0);
                      EXPECT_EQ(s.m_nArcadeIndex, 0);
                      EXPECT_EQ(s.m_nFightFrames + s.m_nDamage, 0);
                      EXPECT_EQ(s.m_nGreatCount + s.m_nGoodCount + s.m_nBadCount, 0);
                      EXPECT_TRUE(Sounds()->IsPlaying(s.m_hMusic));
                      // No stage motion plays until both sides are done.
                      EXPECT_EQ(Select()->GetStageModel().GetMotionName(), "");
                      PressEscape();
                  }),
                  0);
        // Guards against the run ending before frame 2, when none of the checks would have run.
        EXPECT_TRUE(seen);
    }
    // No message box was raised in any of the runs.
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(CharaSelRunTest, CursorsMoveFirstPressedDirectionFirstAndSkipEachOther) {
    StartAt<Sel>(PLAYMODE_VERSUS);
    EXPECT_EQ(Play(Steps({
                  // Right onto player 2's cursor on 1: on to 2.
                  Press({kPlayerKeys[0].right}),
                  Do([] {
                      // Player 2's cursor sits on 1, so player 1's right from 0 skips over it to
                      // 2, and the stand shows "MOT_1_3".
                      EXPECT_EQ(Cursor(0), 2);
                      EXPECT_EQ(StandMotion(0), "MOT_1_3");
                  }),
                  // Player 2 left onto 2 and player 1 down and up: 0, and up (first of up
                  // and down) from 2 to 7.
                  Press({kPlayerKeys[1].left, kPlayerKeys[0].down, kPlayerKeys[0].up}),
                  Do([] {
                      // Up from 2 in the first row wraps round to 7 in the other; the stands
                      // follow with "MOT_1_8" and "MOT_2_1".
                      EXPECT_EQ(Cursor(0), 7);
                      EXPECT_EQ(Cursor(1), 0);
                      EXPECT_EQ(StandMotion(0), "MOT_1_8");
                      EXPECT_EQ(StandMotion(1), "MOT_2_1");
                  }),
                  // Player 2 down and left: left comes first, round the row from 0 to 3.
                  Press({kPlayerKeys[1].down, kPlayerKeys[1].left}),
                  Do([] { EXPECT_EQ(Cursor(1), 3); }),
              })),
              0);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Button 2 is taken and button 3 is dropped: the state moves to the picture choice while the fader
// stays idle and the music keeps playing.
TEST_F(CharaSelRunTest, Button2AndButton3InOneFrameDecideTheFighterAndCancelNothing) {
    StartAt<Sel>(PLAYMODE_VERSUS);
    EXPECT_EQ(Play(Steps({
                  Press({kPlayerKeys[0].button2, kPlayerKeys[0].button3}),
                  Do([] {
                      EXPECT_EQ(Select()->GetSelState(0), Sel::SEL_PICTURE);
                      EXPECT_EQ(Select()->GetDecideModel(0).GetMotionName(), "MOT_DECIDE");
                      EXPECT_EQ(Select()->GetFader().GetMotionName(), "");
                      EXPECT_TRUE(Sounds()->IsPlaying(Session().m_hMusic));
                  }),
                  // Button 3 does nothing once the fighter is decided.
                  Press({kPlayerKeys[0].button3}),
                  Do([] { EXPECT_EQ(Select()->GetFader().GetMotionName(), ""); }),
              })),
              0);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Button 3 starts a 30-frame blackout, clears the session's music handle and stops that music, and
// the title follows once the fade ends.
TEST_F(CharaSelRunTest, Button3FadesToBlackWithoutMusicAndThenLeadsToTheTitle) {
    const struct {
        int playMode, player;
    } cases[] = {{PLAYMODE_ARCADE_SIDE1, 1}, {PLAYMODE_VERSUS, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playMode);
        StartAt<Sel>(c.playMode);
        // The handle is kept before the press, because by frame 7 the session's handle already
        // reads -1.
        HGSoundHandle music = -1;
        int titleAt = 0;
        EXPECT_EQ(Play([&](int frame) {
                      if (frame == 5) {
                          music = Session().m_hMusic;
                          Tap(kPlayerKeys[c.player].button3);
                      }
                      if (frame == 7) {
                          EXPECT_EQ(Select()->GetFader().GetMotionName(), "MOT_BLACKOUT30");
                          EXPECT_EQ(Session().m_hMusic, -1);
                          EXPECT_FALSE(Sounds()->IsPlaying(music));
                      }
                      // Presses during the fade change nothing.
                      if (frame == 10)
                          Tap(kPlayerKeys[c.player].right);
                      if (frame == 12) {
                          // The right tapped at frame 10 was ignored, so the cursor is still at
                          // its start, which is the player's own index in both cases.
                          EXPECT_EQ(Cursor(c.player), c.player);
                      }
                      // Only the first frame with the title current is recorded, and that run is
                      // then ended.
                      if (Current<CTitleScene>() && !titleAt) {
                          titleAt = frame;
                          PressEscape();
                      }
                  }),
                  0);
        // The press is seen in frame 6, whose step starts the fade; its 30 frames make up
        // steps 6 to 35, and the last of them makes the title.
        EXPECT_EQ(titleAt, 36);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

// The number is clamped to 0 and unlocked - 1 without wrapping: with 5 unlocked, five rights from
// 0 give 1, 2, 3, 4, 4, and the left after that gives 3.
TEST_F(CharaSelRunTest, ThePictureNumberStaysWithinTheUnlockedPicturesWithArrowsWhereItCanGo) {
    const struct {
        int unlocked;
        std::vector<int> presses; // +1 right, -1 left
        std::vector<int> numbers; // after each press
    } cases[] = {
        {2, {+1, +1, -1, -1, +1}, {1, 1, 0, 0, 1}},
        {5, {-1, +1, +1, +1, +1, +1, -1}, {0, 1, 2, 3, 4, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // Fighter 3 is the one the cursor is moved to below.
        UnlockPictures(3, c.unlocked);
        StartAt<Sel>(PLAYMODE_ARCADE_SIDE0);
        std::vector<Step> steps = {MoveTo(0, 3), Press({kPlayerKeys[0].button2}), Do([&] {
                                       EXPECT_EQ(Select()->GetPictureTotal(0), c.unlocked);
                                       EXPECT_EQ(Select()->GetPictureIndex(0), 0);
                                   })};
        for (size_t i = 0; i < c.presses.size(); ++i) {
            steps.push_back(Press({c.presses[i] > 0 ? kPlayerKeys[0].right : kPlayerKeys[0].left}));
            // i is captured by value because the steps only run later, inside Play, after the loop
            // has moved on.
            steps.push_back(Do([&, i] {
                const int number = c.numbers[i];
                EXPECT_EQ(Select()->GetPictureIndex(0), number) << i;
                // The cast assumes the number part is drawn by an HGNumberDrawer.
                const auto* shown = static_cast<const HGNumberDrawer*>(
                    Select()->GetPictureDrawer(0, Sel::PT_NUMBER));
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->GetValue(), number) << i;
                EXPECT_TRUE(Shown(0, Sel::PT_NUMBER));
                EXPECT_TRUE(Shown(0, Sel::PT_LABEL));
                // An arrow shows only where the number can still move: with 2 unlocked and number
                // 1 the left arrow shows and the right one is hidden.
                EXPECT_EQ(Shown(0, Sel::PT_LEFT_ARROW), number > 0) << i;
                EXPECT_EQ(Shown(0, Sel::PT_RIGHT_ARROW), number < c.unlocked - 1) << i;
                // Player 2's stays hidden.
                EXPECT_FALSE(Shown(1, Sel::PT_NUMBER));
            }));
        }
        const int chosen = c.numbers.back();
        steps.push_back(Press({kPlayerKeys[0].button2}));
        // Right after the deciding press the state is SEL_DECIDED, with the picture stored as the
        // side's pants index, both arrows hidden and the number still shown.
        steps.push_back(Do([&, chosen] {
            EXPECT_EQ(Select()->GetSelState(0), Sel::SEL_DECIDED);
            EXPECT_EQ(Session().m_nPantsIndex[0], chosen);
            EXPECT_FALSE(Shown(0, Sel::PT_LEFT_ARROW));
            EXPECT_FALSE(Shown(0, Sel::PT_RIGHT_ARROW));
            EXPECT_TRUE(Shown(0, Sel::PT_NUMBER));
        }));
        // One frame later the side reads SEL_DONE.
        steps.push_back(Do([] { EXPECT_EQ(Select()->GetSelState(0), Sel::SEL_DONE); }));
        StandIn(SceneKind::PreFight);
        EXPECT_EQ(Play(Steps(steps)), 0);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(CharaSelRunTest, InVersusBothPlayersMoveTheStageWithoutWrapAndEitherConfirmsIt) {
    StartAt<Sel>(PLAYMODE_VERSUS);
    StandIn(SceneKind::PreFight);
    // Empty until the stage is shown, then "MOT_<n>" for stage n.
    const auto stage = [] { return Select()->GetStageModel().GetMotionName(); };
    std::vector<Step> steps = Join({
        {MoveTo(0, 5), MoveTo(1, 8)},
        Decide(0, 1),
        // Player 1 is done and waits: its presses move no stage.
        {Press({kPlayerKeys[0].right}), Do([&] {
             // The press of a side that is done moves no stage while the other side is still
             // choosing.
             EXPECT_EQ(Session().m_nStage, 0);
             EXPECT_EQ(stage(), "");
         })},
        Decide(1),
        // The stage shows once both are done, a frame after the picture is decided.
        {Wait(1), Do([&] { EXPECT_EQ(stage(), "MOT_0"); }), Press({kPlayerKeys[0].left}),
         Do([&] { EXPECT_EQ(Session().m_nStage, 0); }), Press({kPlayerKeys[1].right}),
         Press({kPlayerKeys[0].right}), Press({kPlayerKeys[1].right}),
         Press({kPlayerKeys[0].right}), Press({kPlayerKeys[1].right}), Do([&] {
             EXPECT_EQ(Session().m_nStage, 4);
             EXPECT_EQ(stage(), "MOT_4");
         }),
         // Both in one frame: player 1 right (stays 4), player 2 left.
         Press({kPlayerKeys[0].right, kPlayerKeys[1].left}), Do([&] {
             EXPECT_EQ(Session().m_nStage, 3);
             EXPECT_EQ(stage(), "MOT_3");
             EXPECT_EQ(Select()->GetSparkleModel().GetMotionName(), "");
         }),
         Press({kPlayerKeys[1].button2}), Do([&] {
             EXPECT_EQ(Select()->GetSparkleModel().GetMotionName(), "MOT_DEFAULT");
             EXPECT_EQ(Session().m_hMusic, -1);
         }),
         // While the sparkle closes the scene the stage stays.
         Press({kPlayerKeys[0].left}), Until([] { return false; })},
    });
    EXPECT_EQ(Play(Steps(steps)), 0);
    // Versus hands on no arcade order and zero gauges, with pants 1 from Decide(0, 1) and 0 from
    // Decide(1).
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::PreFight);
    EXPECT_EQ(m_handOver->stage, 3);
    EXPECT_EQ(m_handOver->fighter[0], 5);
    EXPECT_EQ(m_handOver->fighter[1], 8);
    EXPECT_EQ(m_handOver->pants[0], 1);
    EXPECT_EQ(m_handOver->pants[1], 0);
    EXPECT_EQ(m_handOver->exgage[0] + m_handOver->exgage[1], 0);
    EXPECT_TRUE(m_handOver->order.empty());
    EXPECT_FALSE(m_handOver->musicPlaying);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// For each side and fighter, the arcade order handed on leaves out the player's own fighter, ends
// with fighter 8 unless the player is 8, and its first entry becomes the opponent.
TEST_F(CharaSelRunTest, InArcadeTheFirstOpponentIsNeverThePlayersOwnFighter) {
    const struct {
        int playMode, player, fighter;
    } cases[] = {
        {PLAYMODE_ARCADE_SIDE0, 0, 0},
        {PLAYMODE_ARCADE_SIDE0, 0, 8},
        {PLAYMODE_ARCADE_SIDE1, 1, 1},
        {PLAYMODE_ARCADE_SIDE1, 1, 6},
    };
    StandIn(SceneKind::PreFight);
    // Every start seeds the game's generator from the clock, so runs in the same second would
    // draw alike: one generator runs on through all the runs.
    const SeededRand rand(5);
    std::set<int> stages;
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.playMode) + " " + std::to_string(c.fighter));
            // Both gauges are set to 9 so that the zero sum checked below shows the scene cleared
            // them.
            StartAt<Sel>(c.playMode, [](CGameSession& s) { s.m_nExgage[0] = s.m_nExgage[1] = 9; });
            EXPECT_EQ(Play(Steps(Join({
                          {MoveTo(c.player, c.fighter)},
                          Decide(c.player, 1),
                          {Until([] { return false; })},
                      }))),
                      0);
            ASSERT_TRUE(m_handOver);
            const HandOver& h = *m_handOver;
            EXPECT_EQ(h.kind, SceneKind::PreFight);
            EXPECT_EQ(h.fighter[c.player], c.fighter);
            EXPECT_EQ(h.pants[c.player], 1);
            // The regular fighters 0 to 7 without the player's own.
            std::vector<int> expected;
            for (int id = 0; id < 8; ++id)
                if (id != c.fighter)
                    expected.push_back(id);
            std::vector<int> order = h.order;
            ASSERT_EQ(order.size(), 8u);
            // Fighter 0 leaves 1 to 7 plus 8 at the end, eight entries; fighter 8 leaves 0 to 7,
            // eight as well, with no 8 to take off.
            if (c.fighter != 8) {
                EXPECT_EQ(order.back(), 8);
                order.pop_back();
            }
            std::sort(order.begin(), order.end());
            EXPECT_EQ(order, expected);
            // The opponent is the first in the order, and the order never holds the player's
            // fighter.
            EXPECT_EQ(h.fighter[1 - c.player], h.order.front());
            EXPECT_EQ(h.arcadeIndex, 0);
            // The stage drawn lies in 0 to 4.
            EXPECT_GE(h.stage, 0);
            EXPECT_LT(h.stage, 5);
            stages.insert(h.stage);
            EXPECT_EQ(h.exgage[0] + h.exgage[1], 0);
            EXPECT_EQ(h.music, -1);
        }
    // Drawn at random: twelve runs see more than one stage.
    EXPECT_GT(stages.size(), 1u);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(CharaSelRunTest, LeftIdleFor600FramesTheFacesDriftAndThePressThatFollowsOnlyCallsThemHome) {
    StartAt<Sel>(PLAYMODE_ARCADE_SIDE0);
    // Counts the faces that are in the given state.
    const auto faces = [](int state) {
        int count = 0;
        for (int id = 0; id < Sel::FACE_COUNT; ++id)
            count += Select()->GetFace(id).GetState() == state ? 1 : 0;
        return count;
    };
    // The greatest distance of any face from its home along either axis, taken separately.
    const auto farthest = [] {
        float distance = 0;
        for (int id = 0; id < Sel::FACE_COUNT; ++id) {
            const CCharaSelFace& face = Select()->GetFace(id);
            distance = std::max({distance, std::abs(face.GetX() - face.GetHomeX()),
                                 std::abs(face.GetY() - face.GetHomeY())});
        }
        return distance;
    };
    // Each frame every face flies off (121 % 120 is 1) up and to the left at about 3 pixels a
    // frame, or rests again; called home, each goes along x first (121 & 1).
    std::optional<ScriptedRand> rand;
    EXPECT_EQ(Play(Steps({
                  Do([&] {
                      // Two frames short of 600 frames without input.
                      Select()->FastForward(Sel::IDLE_FRAMES - 2 - Select()->GetIdleFrames());
                      rand.emplace(std::vector<int>{121});
                  }),
                  Do([&] {
                      EXPECT_EQ(Select()->GetIdleFrames(), Sel::IDLE_FRAMES - 1);
                      EXPECT_EQ(faces(CCharaSelFace::AT_HOME), Sel::FACE_COUNT);
                  }),
                  Do([&] {
                      EXPECT_EQ(Select()->GetIdleFrames(), Sel::IDLE_FRAMES);
                      // At exactly IDLE_FRAMES every face has left home.
                      EXPECT_EQ(faces(CCharaSelFace::AT_HOME), 0);
                  }),
                  Until([&] { return farthest() > 150; }),
                  Press({kPlayerKeys[0].right}),
                  Do([&] {
                      EXPECT_EQ(faces(CCharaSelFace::RETURNING), Sel::FACE_COUNT);
                      EXPECT_EQ(Cursor(0), 0);
                      EXPECT_EQ(StandMotion(0), "MOT_1_1");
                      EXPECT_EQ(Select()->GetIdleFrames(), 0);
                  }),
                  // Presses while they return are ignored, button 2 too.
                  Press({kPlayerKeys[0].button2, kPlayerKeys[0].right}),
                  Do([&] {
                      EXPECT_GT(faces(CCharaSelFace::RETURNING), 0);
                      EXPECT_EQ(Select()->GetSelState(0), Sel::SEL_FIGHTER);
                      EXPECT_EQ(Cursor(0), 0);
                  }),
                  Until([&] { return faces(CCharaSelFace::AT_HOME) == Sel::FACE_COUNT; }),
                  Press({kPlayerKeys[0].right}),
                  Do([] { EXPECT_EQ(Cursor(0), 1); }),
              })),
              0);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// The picture choice is shown by attachments that the screen's models make: one of another kind
// under a picture-choice name is passed over, and once they have ended the scene goes on
// without them, keeping the picture number itself.
TEST_F(CharaSelRunTest, PictureChoiceAttachmentsOfAnotherKindOrEndedAreDoneWithout) {
    using Drawers = std::vector<const HGTextureDrawer*>;
    // Player 1's four picture drawers, in the order left arrow, right arrow, label, number.
    const auto drawers = [] {
        Drawers all;
        for (auto which : {Sel::PT_LEFT_ARROW, Sel::PT_RIGHT_ARROW, Sel::PT_LABEL, Sel::PT_NUMBER})
            all.push_back(Select()->GetPictureDrawer(0, which));
        return all;
    };
    // A second screen model made by the test, reporting to the scene.
    std::unique_ptr<HGMotionObject> screen;
    Drawers first, second;
    StartAt<Sel>(PLAYMODE_ARCADE_SIDE0);
    StandIn(SceneKind::PreFight);
    EXPECT_EQ(
        Play(Steps({
            Wait(2),
            Do([&] {
                first = drawers();
                for (const HGTextureDrawer* drawer : first)
                    ASSERT_NE(drawer, nullptr);
                // The scene is passed to the model so that attachments the model makes report to
                // it.
                screen = std::make_unique<HGMotionObject>();
                screen->LoadModel(Session().m_pResources.get(), "dat\\CharaSel\\charaSel.x",
                                  Select(), 1);
                // Under every name of player 1's picture choice, an attachment of another kind:
                // a sprite for the number, messages for the rest.
                for (const char* name : {"PtNumber1", "PtLeftArrow1", "PtRightArrow1", "Pt1"}) {
                    const bool number = std::string(name) == "PtNumber1";
                    const HGAttachmentBlock block =
                        MakeBlock({number ? "HGSpriteAttachment" : "HGMessageAttachment", "0", name,
                                   "", "", "Picture1", "1", "1 1 1", "0 0 0", "0 0 0", "PR_ALPHA",
                                   "", "dat\\CharaSel\\charaSel.png", "20"});
                    // The registry is looked up by the kind in the block's first line, and the
                    // factory it returns builds the attachment on the second screen.
                    HGAttachment* mistaken = HGAttachmentRegistry::Find(block.GetLine(0))(
                        screen.get(), Select(), &block);
                    ASSERT_NE(mistaken, nullptr);
                    // The creation message carries the block's address, as the scene would receive
                    // it, and the attachment is deleted straight after.
                    mistaken->Notify(HGMotionMessage::ATTACHMENT_CREATED,
                                     reinterpret_cast<uintptr_t>(&block));
                    mistaken->DeleteSelf();
                }
                // None of the wrongly typed attachments replaced a drawer.
                EXPECT_EQ(drawers(), first);
                // The second screen's own picture choice takes the place of the first's.
                screen->ChangeMotion("MOT_DEFAULT");
                second = drawers();
                for (size_t i = 0; i < second.size(); ++i) {
                    ASSERT_NE(second[i], nullptr);
                    EXPECT_NE(second[i], first[i]);
                    EXPECT_FALSE(second[i]->IsVisible());
                }
                // It ends, and its attachments with it.
                screen.reset();
                // Destroying the second screen ends its attachments, and the scene drops all four
                // drawers rather than keeping the first set.
                EXPECT_EQ(drawers(), Drawers(4, nullptr));
            }),
            MoveTo(0, 2),
            Press({kPlayerKeys[0].button2}),
            Press({kPlayerKeys[0].right}),
            Do([] {
                // The choice still counts to 1 with no drawer left to show it.
                EXPECT_EQ(Select()->GetPictureIndex(0), 1);
                EXPECT_EQ(Select()->GetPictureDrawer(0, Sel::PT_NUMBER), nullptr);
            }),
            Press({kPlayerKeys[0].button2}),
            Until([] { return false; }),
        })),
        0);
    // The pants index 1 is handed on even though no drawer showed it.
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->fighter[0], 2);
    EXPECT_EQ(m_handOver->pants[0], 1);
    EXPECT_TRUE(m_boxes.texts.empty());
}
