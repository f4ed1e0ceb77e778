#include "fighter/Roster.h"
#include "scene/prefight/CPreFightScene.h"
#include "stage/CLandscape.h"
#include "tests/scene/SceneRun.h"

#include <map>
#include <optional>

namespace {

class PreFightRunTest : public SceneRunTest {
protected:
    void SetUp() override {
        SceneRunTest::SetUp();
        StandIn(SceneKind::Stage);
    }
    static CPreFightScene* PreFight() { return Current<CPreFightScene>(); }
    // Fighters 3 and 6 on stage 1 in versus, from the first frame or, after a lead-in, from
    // the second.
    void Start(bool leadIn = false) {
        const auto prepare = [](CGameSession& s) {
            s.m_nFighter[0] = 3;
            s.m_nFighter[1] = 6;
            s.m_nStage = 1;
        };
        if (leadIn)
            StartAfter<CPreFightScene>(SceneKind::CharaSel, SceneKind::PreFight, PLAYMODE_VERSUS,
                                       prepare);
        else
            StartAt<CPreFightScene>(PLAYMODE_VERSUS, prepare);
    }
};

} // namespace

TEST_F(PreFightRunTest, WithoutAPressSide0TauntsThenSide1AndTheStageBeginsInThe480thStep) {
    Start();
    // The side shown in each frame's picture, by the steps done before it.
    std::map<int, int> shown;
    EXPECT_EQ(Play([&](int frame) {
                  if (PreFight())
                      shown[frame - 1] = PreFight()->GetShownSide();
              }),
              0);
    ASSERT_TRUE(m_handOver);
    EXPECT_EQ(m_handOver->kind, SceneKind::Stage);
    EXPECT_EQ(m_handOver->frame, 2 * CPreFightScene::TAUNT_FRAMES);
    ASSERT_EQ(shown.size(), 480u);
    for (const auto& [steps, side] : shown) {
        // Side 0 after steps 0 to 239 (its count reaches 0 in step 240), side 1 after 240 to 479.
        EXPECT_EQ(side, steps < 240 ? 0 : 1) << steps;
    }
    // The stage starts the music; the ambience plays on.
    EXPECT_EQ(m_handOver->music, -1);
    EXPECT_EQ(m_handOver->fighter[0], 3);
    EXPECT_EQ(m_handOver->fighter[1], 6);
    EXPECT_EQ(m_handOver->stage, 1);
}

TEST_F(PreFightRunTest, Button2OfEitherPlayerInAnyStepBeginsTheStageInThatStep) {
    const struct {
        int step, player;
    } cases[] = {{1, 0}, {1, 1}, {2, 1}, {100, 1}, {300, 0}, {479, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // After the lead-in, step n comes in frame n + 1 and sees a key tapped in frame n.
        Start(true);
        EXPECT_EQ(Play([&](int frame) {
                      if (frame == c.step)
                          Tap(kPlayerKeys[c.player].button2);
                  }),
                  0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->frame, c.step + 1);
    }
}

TEST_F(PreFightRunTest, FastForwardLeavesTheLastStepToTheScene) {
    const struct {
        int at, by, endsAt;
    } cases[] = {
        // From the counts (231, 240) after 9 steps: 100 fewer, and all but the last.
        {10, 100, 380},
        {10, 470, 10},
        // Well past the end.
        {300, 1000, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        Start();
        EXPECT_EQ(Play([&](int frame) {
                      if (frame == c.at)
                          PreFight()->FastForward(c.by);
                  }),
                  0);
        ASSERT_TRUE(m_handOver);
        EXPECT_EQ(m_handOver->frame, c.endsAt);
    }
}

TEST_F(PreFightRunTest, TheFightersTauntOnTheirStageUnderTheirOwnCameraWithTheAmbiencePlaying) {
    Start();
    EXPECT_EQ(Play([&](int frame) {
                  if (frame != 30 && frame != 300)
                      return;
                  // The camera looks out of the taunting fighter's camera frame at the fighter.
                  EXPECT_TRUE(ScreenCameraFrames({0, 1.2f, 0}, 0.5f, 8)) << frame;
                  EXPECT_TRUE(Sounds()->IsPlaying(Session().m_hAmbience)) << frame;
                  EXPECT_EQ(Session().m_hMusic, -1);
                  ASSERT_NE(PreFight()->GetLandscape(), nullptr);
                  if (frame == 300)
                      PressEscape();
              }),
              0);
    EXPECT_TRUE(m_boxes.texts.empty());
}
