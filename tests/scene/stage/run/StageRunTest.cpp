// The game left alone at its title plays a demonstration: two computer fighters fight a round
// on a stage until a knock-out, and button 2 or the demonstration's end leads on.
#include "fighter/Roster.h"
#include "scene/stage/CStageScene.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/scene/title/TitleRun.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The first file a demonstration needs that the generated data set does not have yet; empty
// when it has them all.
std::string MissingGameData() {
    std::vector<std::string> needed = {"dat\\Stage\\placard.x", "dat\\Stage\\stageCameraMotion.x",
                                       "dat\\Stage\\indicator.x", "dat\\Fighter\\Kyotsu\\combo.x"};
    for (int id = 0; id < FIGHTER_COUNT; ++id)
        needed.push_back(GetFighterModelPath(id));
    for (std::string file : needed) {
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!std::filesystem::exists(std::filesystem::path(HG_GAME_DIR) / file))
            return file;
    }
    return {};
}

class StageRunTest : public TitleRunTest {
protected:
    void SetUp() override {
        const std::string missing = MissingGameData();
        if (!missing.empty())
            GTEST_SKIP() << "The data set has no " << missing << " yet.";
        TitleRunTest::SetUp();
        RegisterScene<CStageScene>(SceneKind::Stage);
    }

    static CStageScene* Stage() { return dynamic_cast<CStageScene*>(g_pCurrentScene); }

    // From the opening through the title to its demonstration: button 2 skips the opening
    // and the title's start; then the title's music ends and its wait passes at once.
    void TowardsDemonstration() {
        if (Tapping())
            return;
        if (Opening() || TitleMotion() == "MOT_START") {
            Tap(kPlayerKeys[0].button2);
        } else if (TitleMotion() == "MOT_PUSHBUTTON" &&
                   Title()->GetFrameCount() < CTitleScene::DEMO_WAIT_FRAMES) {
            EndTheMusic();
            Title()->FastForward(CTitleScene::DEMO_WAIT_FRAMES);
        }
    }
};

TEST_F(StageRunTest, Button2LeavesADemonstrationForTheTitleAndItsEndLeadsToTheOpening) {
    const struct {
        const char* name;
        int player; // whose button 2 is pressed; -1: none, the demonstration runs its time
        bool toTitle;
    } cases[] = {
        {"player 1's button 2", 0, true},
        {"player 2's button 2", 1, true},
        {"left alone", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CStageScene* demonstration = nullptr;
        int stageFrames = 0;
        bool toTitle = false, toOpening = false;
        HGSoundHandle stageMusic = -1;
        EXPECT_EQ(Play([&](int) {
                      if (!demonstration) {
                          demonstration = Stage();
                          TowardsDemonstration();
                          return;
                      }
                      if (Stage() == demonstration) {
                          stageMusic = g_pAppForm->m_Session.m_hMusic;
                          if (++stageFrames != 200)
                              return;
                          if (c.player >= 0)
                              Tap(kPlayerKeys[c.player].button2);
                          else
                              Stage()->FastForward(int(CStageScene::DEMO_FRAMES));
                          return;
                      }
                      toTitle = Title() != nullptr;
                      toOpening = Opening() != nullptr;
                      EXPECT_FALSE(Sounds()->IsPlaying(stageMusic));
                      PressEscape();
                  }),
                  0);
        ASSERT_NE(demonstration, nullptr);
        EXPECT_EQ(toTitle, c.toTitle);
        EXPECT_EQ(toOpening, !c.toTitle);
        EXPECT_NE(stageMusic, -1);
    }
    for (const std::string& text : m_boxes.texts)
        ADD_FAILURE() << text;
}

TEST_F(StageRunTest, EveryStageHostsAWholeDemonstrationRoundBetweenTwoComputerFightersToAKnockOut) {
    for (int stageId = 0; stageId < 5; ++stageId) {
        SCOPED_TRACE(stageId);
        // The title draws the stage and the two fighters, the stage the fighters' pictures;
        // then the fight takes its chances.
        std::optional<ScriptedRand> draws(
            std::in_place, std::vector<int>{stageId, 2 * stageId % 9, (2 * stageId + 1) % 9, 0, 1});
        const CStageScene* demonstration = nullptr;
        struct Side {
            D3DXVECTOR3 start;
            bool moved = false, hit = false, wasHit = false;
        } sides[2];
        bool knockedOut = false;
        int frames = 0;
        EXPECT_EQ(Play([&](int) {
                      if (!demonstration) {
                          demonstration = Stage();
                          if (!demonstration) {
                              TowardsDemonstration();
                              return;
                          }
                          draws.reset();
                          HGSrand(static_cast<unsigned>(1000 + stageId));
                          EXPECT_EQ(g_pAppForm->m_Session.m_nStage, stageId);
                          for (int side = 0; side < 2; ++side)
                              sides[side].start = Stage()->GetFighter(side)->GetState().m_vPos;
                      }
                      if (Stage() != demonstration) {
                          PressEscape();
                          return;
                      }
                      ++frames;
                      for (int side = 0; side < 2; ++side) {
                          CFighter& fighter = *Stage()->GetFighter(side);
                          const D3DXVECTOR3 away = fighter.GetState().m_vPos - sides[side].start;
                          sides[side].moved |= D3DXVec3Length(&away) > 0.5f;
                          sides[side].hit |= fighter.GetComboCount() > 0;
                          sides[side].wasHit |= fighter.GetState().m_nVital < 700;
                      }
                      knockedOut |= Stage()->IsRoundOver();
                  }),
                  0);
        ASSERT_NE(demonstration, nullptr);
        EXPECT_TRUE(knockedOut) << frames << " frames";
        for (int side = 0; side < 2; ++side) {
            EXPECT_TRUE(sides[side].moved) << side;
            EXPECT_TRUE(sides[side].hit) << side;
            EXPECT_TRUE(sides[side].wasHit) << side;
        }
    }
    for (const std::string& text : m_boxes.texts)
        ADD_FAILURE() << text;
}

} // namespace
