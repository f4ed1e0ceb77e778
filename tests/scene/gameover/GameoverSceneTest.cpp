/*
 * Runs the game over scene from a prepared session and checks how the continue question comes in,
 * how it answers left, right and button 2, and where it hands over. Start fills the session and
 * stands in for the pre-fight and the title, so that the hand-over the scene makes is recorded in
 * m_handOver and not run. Answer and Fading read the motion names of the question and of the
 * fader. Heard mixes what the sound device plays, so each check of it sees only sound played since
 * the one before.
 */
#include "engine/sound/HGSoundDevice.h"
#include "scene/gameover/CGameoverScene.h"
#include "scene/gameover/GameoverData.h"
#include "tests/scene/SceneRun.h"

#include <algorithm>

namespace {

using namespace GameoverData;

class GameoverRunTest : public SceneRunTest {
protected:
    // The game starts at the game over after the human side of the play mode lost a match,
    // with the stage's ambience and music still playing when asked for; the pre-fight and the
    // title are stood in for.
    void Start(int playMode, int score0, int score1, bool stageSounds = false) {
        // Fighters 4 and 7, stage 3 and the two scores are the values the hand-over checks compare
        // against. The stage sounds start only when asked, so that the yes test can see them
        // stopped at the hand-over.
        StartAt<CGameoverScene>(playMode, [score0, score1, stageSounds](CGameSession& s) {
            s.m_nFighter[0] = 4;
            s.m_nFighter[1] = 7;
            s.m_nStage = 3;
            s.m_nScore[0] = score0;
            s.m_nScore[1] = score1;
            if (!stageSounds)
                return;
            HGSoundContainer* sounds = s.m_pResources->GetSoundContainer();
            s.m_hAmbience = sounds->Play("wav\\gion_amm.wav", 1);
            s.m_hMusic = sounds->Play("wav\\gion_bgm.wav", 1);
        });
        // With both next scenes stood in for, a test reads which one the game over chose, PreFight
        // after yes and Title after no, from m_handOver alone.
        StandIn(SceneKind::PreFight);
        StandIn(SceneKind::Title);
    }

    static CGameoverScene* Gameover() { return Current<CGameoverScene>(); }
    // The question's current motion is the answer: SHOW_MOTION while it comes in, then YES_MOTION
    // or NO_MOTION.
    static CString Answer() { return Gameover()->GetQuestion().GetMotionName(); }
    static bool Fading() { return Gameover()->GetFader().GetMotionName() == BLACKOUT_MOTION; }
    // Mixes a moment of what the sound device plays; whether anything was heard. What was
    // playing has then been heard, and a sound played once is over.
    static bool Heard() {
        // The buffer holds 2205 frames of two int16 samples each, and any nonzero sample counts as
        // heard.
        std::vector<int16_t> out(size_t(2205) * 2);
        DSoundRender(g_pSoundDevice->GetDirectSound(), out.data(), 2205);
        return std::any_of(out.begin(), out.end(), [](int16_t sample) { return sample != 0; });
    }
    // Steps that wait for the question to offer its answers.
    static Step UntilAsked() {
        // Ends on the first frame the question shows either answer, that is once it has finished
        // coming in.
        return Until([] { return Answer() == YES_MOTION || Answer() == NO_MOTION; });
    }
};

} // namespace

TEST(GameoverSceneTest, AContinueCountsInTheScoresLastDigitWhichStopsAtNine) {
    const struct {
        int score, after;
    } cases[] = {{0, 1}, {1230, 1231}, {1238, 1239}, {1239, 1239}, {9, 9}, {45671, 45672}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameoverScene::CountContinue(c.score), c.after) << c.score;
}

TEST_F(GameoverRunTest, TheQuestionComesInAndWaitsOnYesAndButton2SkipsItComingIn) {
    // Each run starts over from Start. The count of frames still on SHOW_MOTION tells a skipped
    // entrance (under 10) from a full one (over 10).
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "left alone");
        Start(PLAYMODE_ARCADE_SIDE0, 0, 0);
        int shows = 0;
        EXPECT_EQ(Play(Steps({
                      Do([] { EXPECT_EQ(Answer(), SHOW_MOTION); }),
                      skip ? Press({kPlayerKeys[1].button2}) : Wait(0),
                      Until([&] {
                          shows += Answer() == SHOW_MOTION;
                          return Answer() != SHOW_MOTION;
                      }),
                      Do([] {
                          EXPECT_EQ(Answer(), YES_MOTION);
                          EXPECT_FALSE(Fading());
                      }),
                      // Nothing is decided by waiting.
                      Wait(600),
                      Do([] {
                          EXPECT_EQ(Answer(), YES_MOTION);
                          EXPECT_FALSE(Fading());
                      }),
                  })),
                  0);
        if (skip)
            EXPECT_LT(shows, 10);
        else
            EXPECT_GT(shows, 10);
        EXPECT_FALSE(m_handOver);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameoverRunTest,
       YesCountsTheContinueOfTheHumanSideAndAfterTheBlackoutFightsTheSameOpponent) {
    const struct {
        int playMode, score[2], after[2];
    } cases[] = {
        {PLAYMODE_ARCADE_SIDE0, {1230, 500}, {1231, 500}},
        {PLAYMODE_ARCADE_SIDE1, {500, 1239}, {500, 1239}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playMode);
        Start(c.playMode, c.score[0], c.score[1], true);
        int decidedAt = 0;
        // Only the human side's button 2 is pressed. In the side 1 case the score 1239 stays 1239,
        // because its last digit is already nine.
        const int player = c.playMode == PLAYMODE_ARCADE_SIDE0 ? 0 : 1;
        EXPECT_EQ(Play(Steps({
                      UntilAsked(),
                      Press({kPlayerKeys[player].button2}),
                      Do([&] {
                          // One is taken off the probe's frame count, so that the hand-over frame
                          // checked below is this frame plus the 29 further blackout frames.
                          decidedAt = m_probe.frames - 1;
                          EXPECT_TRUE(Fading());
                          EXPECT_EQ(Session().m_nScore[0], c.after[0]);
                          EXPECT_EQ(Session().m_nScore[1], c.after[1]);
                      }),
                      Until([] { return false; }),
                  })),
                  0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, SceneKind::PreFight);
        // The blackout's 30 frames are the step that started it and 29 more.
        EXPECT_EQ(m_handOver->frame, decidedAt + 29);
        EXPECT_EQ(m_handOver->fighter[0], 4);
        EXPECT_EQ(m_handOver->fighter[1], 7);
        EXPECT_EQ(m_handOver->stage, 3);
        EXPECT_EQ(m_handOver->score[0], c.after[0]);
        EXPECT_EQ(m_handOver->score[1], c.after[1]);
        // Music and ambience handles of -1, with no music playing, show that the sounds started in
        // Start were stopped before the pre-fight.
        EXPECT_EQ(m_handOver->music, -1);
        EXPECT_EQ(m_handOver->ambience, -1);
        EXPECT_FALSE(m_handOver->musicPlaying);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameoverRunTest, LeftAndRightMoveTheCursorWithATickButOnlyTickWhileItComesInOrFades) {
    // The decision is no, so the score of 70 reaches the title unchanged.
    Start(PLAYMODE_ARCADE_SIDE0, 70, 0);
    const auto ticks = [](const char* answer) {
        return Do([answer] {
            EXPECT_TRUE(Heard());
            EXPECT_EQ(Answer(), answer);
        });
    };
    // The first Heard drains any earlier sound. Left while the question comes in ticks but leaves
    // SHOW. Once asked, left gives NO, player 2's right gives YES and player 2's left gives NO
    // again. Button 2 on NO starts the fade, and the presses after it tick without moving the
    // answer.
    EXPECT_EQ(Play(Steps({
                  Do([] { Heard(); }),
                  Press({kPlayerKeys[0].left}),
                  ticks(SHOW_MOTION),
                  UntilAsked(),
                  Press({kPlayerKeys[0].left}),
                  ticks(NO_MOTION),
                  Press({kPlayerKeys[1].right}),
                  ticks(YES_MOTION),
                  Press({kPlayerKeys[1].left}),
                  ticks(NO_MOTION),
                  Press({kPlayerKeys[0].button2}),
                  Do([] {
                      EXPECT_TRUE(Fading());
                      EXPECT_TRUE(Heard());
                  }),
                  Press({kPlayerKeys[0].right}),
                  ticks(NO_MOTION),
                  Press({kPlayerKeys[1].left}),
                  ticks(NO_MOTION),
                  // Up and down do nothing.
                  Press({kPlayerKeys[0].up}),
                  Do([] { EXPECT_FALSE(Heard()); }),
                  Until([] { return false; }),
              })),
              0);
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::Title);
    EXPECT_EQ(m_handOver->score[0], 70);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameoverRunTest, BothPlayersInOneFramePlayer1FirstAndNothingMovesOnceTheBlackoutStarted) {
    const struct {
        const char* name;
        SDL_Scancode first, second; // player 1's and player 2's presses
        SceneKind next;
        int score;
    } cases[] = {
        // Player 2's left comes after the decision: it does not turn the answer to no.
        {"yes and left", kPlayerKeys[0].button2, kPlayerKeys[1].left, SceneKind::PreFight, 1231},
        // Two decisions count one continue.
        {"yes twice", kPlayerKeys[0].button2, kPlayerKeys[1].button2, SceneKind::PreFight, 1231},
        // Player 1's right turns the answer first, and player 2 decides it.
        {"right and yes", kPlayerKeys[0].right, kPlayerKeys[1].button2, SceneKind::Title, 1230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both presses land in the same frame, and player 1's is taken first. The score 1230
        // becomes 1231 only when yes is decided, and only once.
        Start(PLAYMODE_ARCADE_SIDE0, 1230, 0);
        EXPECT_EQ(
            Play(Steps({UntilAsked(), Press({c.first, c.second}), Until([] { return false; })})),
            0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, c.next);
        EXPECT_EQ(m_handOver->score[0], c.score);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}
