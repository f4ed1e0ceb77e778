/*
 * Tests the victory scene by playing it from a session set up as a finished match: how long the
 * winner shows and which button 2 presses end it, what is posed and heard, and where the game goes
 * next with which session values. In arcade modes the next opponent comes from kOrder, and a new
 * stage is drawn from a ScriptedRand until it differs from the one just played; versus has no
 * order and goes back to the select. Start can begin at the stage before the victory, which shifts
 * each victory step one frame later.
 */
#include "scene/victory/CVictoryScene.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/scene/SceneRun.h"

#include <optional>
#include <string>

namespace {

// The session as the stage leaves it when a match is over.
struct MatchEnd {
    // playMode chooses between versus and the two arcade sides; wins decide the winner.
    int playMode;
    int wins[2];
    // Index into kOrder of the opponent just fought.
    int arcadeIndex = 0;
    int fighter[2] = {4, 2};
    int stage = 3;
};

// The arcade opponents in order; the cases treat index 7 as the last, since beating it leads to
// the total score.
const std::vector<int> kOrder = {5, 1, 2, 3, 0, 6, 7, 8};

class VictoryRunTest : public SceneRunTest {
protected:
    static CVictoryScene* Victory() { return Current<CVictoryScene>(); }
    // The match ended so in round 3, with scores, gauges and statistics of the run. The run
    // starts at the victory or, with leadIn, at the end of the stage before it: the victory's
    // first step then comes in the second frame.
    void Start(const MatchEnd& end, bool leadIn = false) {
        // Captures the match end by value because the session is prepared only when the scene
        // starts.
        const auto prepare = [end](CGameSession& s) {
            s.m_nWins[0] = end.wins[0];
            s.m_nWins[1] = end.wins[1];
            s.m_nFighter[0] = end.fighter[0];
            s.m_nFighter[1] = end.fighter[1];
            // Versus runs have no arcade order.
            s.m_ArcadeOrder = end.playMode == PLAYMODE_VERSUS ? std::vector<int>{} : kOrder;
            s.m_nArcadeIndex = end.arcadeIndex;
            s.m_nStage = end.stage;
            // These counters are fixed so the hand-over checks can tell which values are reset and
            // which are kept.
            s.m_nRoundsPlayed = 3;
            s.m_nScore[0] = 1200;
            s.m_nScore[1] = 300;
            s.m_nExgage[0] = 150;
            s.m_nExgage[1] = 280;
            s.m_nFightFrames = 9000;
            s.m_nDamage = 640;
        };
        if (leadIn)
            StartAfter<CVictoryScene>(SceneKind::Stage, SceneKind::Victory, end.playMode, prepare);
        else
            StartAt<CVictoryScene>(end.playMode, prepare);
    }
    // Runs the match's end, pressing button 2 in the first step.
    int PlayPressingAtOnce(const MatchEnd& end) {
        Start(end, true);
        // A tap in frame 1 is seen by the victory's first step, which comes in frame 2.
        return Play([this](int frame) {
            if (frame == 1)
                Tap(kPlayerKeys[0].button2);
        });
    }
};

} // namespace

// Player 2 wins 2 to 1. The cases show that a tap in frame 0 is not taken, so the scene runs its
// full 300 steps; either player's tap in frame n from 1 on ends it at step n, and the hand-over
// comes in frame n + 1.
TEST_F(VictoryRunTest, TheWinnerShowsFor300StepsOrUntilEitherPlayersButton2) {
    StandIn(SceneKind::CharaSel);
    const struct {
        int pressStep, player, endsAt;
    } cases[] = {{0, 0, 300}, {1, 1, 1}, {1, 0, 1}, {150, 0, 150}, {300, 1, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressStep);
        // After the lead-in, step n comes in frame n + 1 and sees a key tapped in frame n.
        Start({PLAYMODE_VERSUS, {1, 2}}, true);
        int winner = -1;
        EXPECT_EQ(Play([&](int frame) {
                      // Frame 2 is the victory's first step after the lead-in.
                      if (frame == 2)
                          winner = Victory()->GetWinner();
                      if (frame == c.pressStep)
                          Tap(kPlayerKeys[c.player].button2);
                  }),
                  0);
        EXPECT_EQ(winner, 1);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->frame, c.endsAt + 1);
    }
}

TEST_F(VictoryRunTest, TheWinnerPosesUnderItsOwnCameraWithTheBannerAndNoSoundStarts) {
    StandIn(SceneKind::CharaSel);
    for (int winner = 0; winner < 2; ++winner) {
        SCOPED_TRACE(winner);
        // Winner 0 wins 2 to 0 and winner 1 wins 2 to 1; with no lead-in, frames 30 and 250 both
        // fall within the 300 steps.
        Start({PLAYMODE_VERSUS, {winner == 0 ? 2 : 1, winner == 1 ? 2 : 0}});
        bool seen = false;
        EXPECT_EQ(Play([&](int frame) {
                      if (frame != 30 && frame != 250)
                          return;
                      seen = true;
                      EXPECT_EQ(Victory()->GetWinner(), winner);
                      EXPECT_EQ(Victory()->GetWinnerModel().GetMotionName(), "MOT_VICTORY");
                      EXPECT_EQ(Victory()->GetBanner().GetMotionName(), "MOT_DEFAULT");
                      // The camera looks out of the winner's camera frame at the winner.
                      EXPECT_TRUE(ScreenCameraFrames({0, 1.2f, 0}, 0.5f, 8)) << frame;
                      // Both handles stay -1 throughout the victory.
                      EXPECT_EQ(Session().m_hMusic, -1);
                      EXPECT_EQ(Session().m_hAmbience, -1);
                  }),
                  0);
        EXPECT_TRUE(seen);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

// Each case ends the match with button 2 at once and checks the hand-over. In arcade, a human win
// puts the next opponent from kOrder into the computer's slot: index 2 to 3 gives fighter 3, and
// index 0 to 1 gives fighter 1. A loss keeps the index and fighters and goes to game over. Beating
// index 7 goes to the total score with stage 3 kept.
TEST_F(VictoryRunTest, VersusGoesBackToTheSelectAndArcadeOnToTheNextOpponentOnAnotherStage) {
    for (SceneKind kind :
         {SceneKind::CharaSel, SceneKind::PreFight, SceneKind::Gameover, SceneKind::TotalScore})
        StandIn(kind);
    const struct {
        const char* name;
        MatchEnd end;
        SceneKind next;
        int arcadeIndex;
        int fighter[2];
        int stage;
    } cases[] = {
        {"versus", {PLAYMODE_VERSUS, {2, 1}}, SceneKind::CharaSel, 0, {4, 2}, 3},
        {"player 1 wins",
         {PLAYMODE_ARCADE_SIDE0, {2, 0}, 2, {4, 2}},
         SceneKind::PreFight,
         3,
         {4, 3},
         4},
        {"player 1 loses",
         {PLAYMODE_ARCADE_SIDE0, {1, 2}, 2, {4, 2}},
         SceneKind::Gameover,
         2,
         {4, 2},
         4},
        {"player 2 wins",
         {PLAYMODE_ARCADE_SIDE1, {0, 2}, 0, {5, 4}},
         SceneKind::PreFight,
         1,
         {1, 4},
         4},
        {"player 2 loses",
         {PLAYMODE_ARCADE_SIDE1, {2, 1}, 4, {0, 4}},
         SceneKind::Gameover,
         4,
         {0, 4},
         4},
        {"player 1 beats the last",
         {PLAYMODE_ARCADE_SIDE0, {2, 1}, 7, {4, 8}},
         SceneKind::TotalScore,
         8,
         {4, 8},
         3},
        {"player 1 loses to the last",
         {PLAYMODE_ARCADE_SIDE0, {0, 2}, 7, {4, 8}},
         SceneKind::Gameover,
         7,
         {4, 8},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The generator gives the stage that was played first, and again, before another.
        const ScriptedRand rand({3, 8, 9, 1});
        EXPECT_EQ(PlayPressingAtOnce(c.end), 0);
        ASSERT_TRUE(m_handOver);
        const HandOver& h = *m_handOver;
        EXPECT_EQ(h.kind, c.next);
        EXPECT_EQ(h.arcadeIndex, c.arcadeIndex);
        EXPECT_EQ(h.fighter[0], c.fighter[0]);
        EXPECT_EQ(h.fighter[1], c.fighter[1]);
        EXPECT_EQ(h.stage, c.stage);
        // A next match starts afresh; otherwise the match stays as it ended.
        const bool nextMatch = c.next == SceneKind::PreFight || c.next == SceneKind::Gameover;
        EXPECT_EQ(h.roundsPlayed, nextMatch ? 0 : 3);
        EXPECT_EQ(h.wins[0], nextMatch ? 0 : c.end.wins[0]);
        EXPECT_EQ(h.wins[1], nextMatch ? 0 : c.end.wins[1]);
        EXPECT_EQ(h.exgage[0], nextMatch ? 0 : 150);
        EXPECT_EQ(h.exgage[1], nextMatch ? 0 : 280);
        // The run goes on.
        EXPECT_EQ(h.score[0], 1200);
        EXPECT_EQ(h.score[1], 300);
        EXPECT_EQ(h.fightFrames, 9000);
        EXPECT_EQ(h.damage, 640);
    }
}

// Each draw equal to the played stage modulo five is rejected, five in a row, until stage + 1
// arrives; for stage 4 that draw is 5, which gives stage 0.
TEST_F(VictoryRunTest, WhenTheStageDrawnAgainIsTheSameItIsDrawnUntilItDiffers) {
    StandIn(SceneKind::PreFight);
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        // The played stage five times over, then the one after it.
        const ScriptedRand rand({stage, stage + 5, stage + 10, stage + 15, stage + 20, stage + 1});
        EXPECT_EQ(PlayPressingAtOnce({PLAYMODE_ARCADE_SIDE0, {2, 1}, 0, {4, 2}, stage}), 0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->stage, (stage + 1) % 5);
    }
}

// Only the title and the opening are set up with StandIn here, so a lost run goes to the title and
// a beaten last opponent to the opening.
TEST_F(VictoryRunTest, WithoutGameOverAndTotalScoreAnArcadeRunEndsAtTheTitleOrTheOpening) {
    StandIn(SceneKind::Title);
    StandIn(SceneKind::Opening);
    const struct {
        const char* name;
        MatchEnd end;
        SceneKind next;
    } cases[] = {
        {"lost", {PLAYMODE_ARCADE_SIDE0, {1, 2}, 3}, SceneKind::Title},
        {"the last beaten", {PLAYMODE_ARCADE_SIDE1, {0, 2}, 7, {8, 4}}, SceneKind::Opening},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayPressingAtOnce(c.end), 0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->kind, c.next);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}
