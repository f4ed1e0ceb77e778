// The game left alone at its title plays a demonstration: two computer fighters fight a round
// on a stage until a knock-out, and button 2 or the demonstration's end leads on.
#include "fighter/SelfMovingMoves.h"
#include "scene/stage/CStageScene.h"
#include "stage/StageScenery.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/scene/title/TitleRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The first model that a fighter loads as it is built and that the generated data set does not
// have yet; empty when it has them all.
std::string MissingFighterModel() {
    for (std::string file : {CBarrec9milli::MODEL, CBarrecGrenade::MODEL}) {
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!std::filesystem::exists(std::filesystem::path(HG_GAME_DIR) / file))
            return file;
    }
    return {};
}

// What both fighters of a demonstration round did, side by side.
struct DemonstrationRound {
    struct Side {
        bool steered = false; // its controller was switched on
        bool moved = false, hit = false, wasHit = false, guarded = false;
    } sides[2];
    float closest = 1e9f; // the least distance between the fighters on the floor plan
    bool knockedOut = false;
    int frames = 0;
    bool toOpening = false;
};

// The game's mixed output (stereo, 22050 frames a second) through a demonstration round, and
// whether the stage's music was playing as each frame's sound was mixed.
struct DemonstrationMix {
    static constexpr int kRate = 22050;
    std::vector<int16_t> samples;
    std::vector<bool> musicPlaying; // a value per frame of the game
    // The frames of output in the game frame `frame` (from 0): a sixtieth of a second.
    static int FramesIn(int frame) { return (frame + 1) * kRate / 60 - frame * kRate / 60; }
};

class StageRunTest : public TitleRunTest {
protected:
    void SetUp() override {
        TitleRunTest::SetUp();
        RegisterScene<CStageScene>(SceneKind::Stage);
    }

    static CStageScene* Stage() { return dynamic_cast<CStageScene*>(g_pCurrentScene); }
    // Plays the title's demonstration on the stage to its end.
    DemonstrationRound PlayDemonstration(int stageId);

    // What the title draws for the next demonstration (the stage and the two fighters) and
    // what its stage draws (the fighters' pictures), in place of the random numbers; from the
    // demonstration's first frame on, the game draws at random again, from the seed.
    void ScriptDemonstration(int stage, int fighter0, int fighter1, unsigned seed) {
        m_draws.emplace(std::vector<int>{stage, fighter0, fighter1, 0, 1});
        m_seed = seed;
    }
    // Leads the game from the opening through the title to its demonstration: button 2 skips
    // the opening and the title's start; then the title's music ends and its wait passes at
    // once. The demonstration's stage once it is current, NULL before.
    CStageScene* ReachDemonstration() {
        if (CStageScene* stage = Stage()) {
            m_draws.reset();
            HGSrand(m_seed);
            return stage;
        }
        if (Tapping())
            return nullptr;
        if (Opening() || TitleMotion() == "MOT_START") {
            Tap(kPlayerKeys[0].button2);
        } else if (TitleMotion() == "MOT_PUSHBUTTON" &&
                   Title()->GetFrameCount() < CTitleScene::DEMO_WAIT_FRAMES) {
            EndTheMusic();
            Title()->FastForward(CTitleScene::DEMO_WAIT_FRAMES);
        }
        return nullptr;
    }

    std::optional<ScriptedRand> m_draws;
    unsigned m_seed = 1;
    // While set, each frame mixes a sixtieth of a second of the game's sound into it, so the
    // sound plays at the game's pace.
    DemonstrationMix* m_pMix = nullptr;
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
        ScriptDemonstration(STAGE_DOUJYOU, 1, 2, 1);
        EXPECT_EQ(Play([&](int) {
                      if (!demonstration && !(demonstration = ReachDemonstration()))
                          return;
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

// Plays the demonstration that the title starts on the stage, with fighters and pictures of
// the title's and the stage's choosing, to its end.
DemonstrationRound StageRunTest::PlayDemonstration(int stageId) {
    // Each fighter on a stage or two; then the fight takes its chances.
    ScriptDemonstration(stageId, 2 * stageId % 9, (2 * stageId + 1) % 9,
                        static_cast<unsigned>(1000 + stageId));
    const CStageScene* demonstration = nullptr;
    D3DXVECTOR3 start[2];
    DemonstrationRound round;
    EXPECT_EQ(Play([&](int) {
                  if (!demonstration) {
                      if (!(demonstration = ReachDemonstration()))
                          return;
                      EXPECT_EQ(g_pAppForm->m_Session.m_nStage, stageId);
                      for (int side = 0; side < 2; ++side)
                          start[side] = Stage()->GetFighter(side)->GetState().m_vPos;
                  }
                  if (Stage() != demonstration) {
                      round.toOpening = Opening() != nullptr;
                      PressEscape();
                      return;
                  }
                  if (m_pMix) {
                      const int frames = DemonstrationMix::FramesIn(round.frames);
                      m_pMix->samples.resize(m_pMix->samples.size() + size_t(frames) * 2);
                      m_pMix->musicPlaying.push_back(Sounds()->IsPlaying(Session().m_hMusic));
                      DSoundRender(g_pSoundDevice->GetDirectSound(),
                                   &m_pMix->samples[m_pMix->samples.size() - size_t(frames) * 2],
                                   DWORD(frames));
                  }
                  ++round.frames;
                  for (int side = 0; side < 2; ++side) {
                      CFighter& fighter = *Stage()->GetFighter(side);
                      const CFighterState& state = fighter.GetState();
                      DemonstrationRound::Side& seen = round.sides[side];
                      const D3DXVECTOR3 away = state.m_vPos - start[side];
                      seen.steered |= Stage()->GetController(side)->IsEnabled() != 0;
                      seen.moved |= D3DXVec3Length(&away) > 0.5f;
                      seen.hit |= fighter.GetComboCount() > 0;
                      seen.wasHit |= state.m_nVital < 700;
                      seen.guarded |= state.m_Status.Find("ST_GUARD") == 0;
                  }
                  const D3DXVECTOR3 apart = Stage()->GetFighter(0)->GetState().m_vPos -
                                            Stage()->GetFighter(1)->GetState().m_vPos;
                  round.closest = std::min(round.closest, std::hypot(apart.x, apart.z));
                  round.knockedOut |= Stage()->IsRoundOver();
              }),
              0);
    EXPECT_NE(demonstration, nullptr);
    for (const std::string& text : m_boxes.texts)
        ADD_FAILURE() << text;
    m_boxes.texts.clear();
    return round;
}

// On every stage the placard switches the computer controllers on, and the two computer
// fighters close in, land blows on each other and guard until one of them is knocked out;
// 360 frames later the demonstration goes on to the opening.
TEST_F(StageRunTest, OnEveryStageTwoComputerFightersFightADemonstrationRoundToAKnockOut) {
    if (const std::string missing = MissingFighterModel(); !missing.empty())
        GTEST_SKIP() << "waits for the fighters' special-move models: the data set has no "
                     << missing << " yet";
    for (int stageId = 0; stageId < STAGE_COUNT; ++stageId) {
        SCOPED_TRACE(stageId);
        const DemonstrationRound round = PlayDemonstration(stageId);
        EXPECT_TRUE(round.knockedOut) << round.frames << " frames";
        EXPECT_TRUE(round.toOpening);
        EXPECT_LT(round.closest, 1.2f);
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side);
            EXPECT_TRUE(round.sides[side].steered);
            EXPECT_TRUE(round.sides[side].moved);
            EXPECT_TRUE(round.sides[side].hit);
            EXPECT_TRUE(round.sides[side].wasHit);
        }
        EXPECT_TRUE(round.sides[0].guarded || round.sides[1].guarded);
    }
}

// On every stage the mix of a demonstration round, music, ambience, blows and explosions
// together, never saturates for three samples running (a click), and the stage's music is
// heard for as long as it plays: no quarter of a second of it falls silent.
TEST_F(StageRunTest, ADemonstrationRoundsMixNeverClipsAndItsMusicIsHeardThroughout) {
    if (const std::string missing = MissingFighterModel(); !missing.empty())
        GTEST_SKIP() << "waits for the fighters' special-move models: the data set has no "
                     << missing << " yet";
    for (int stageId = 0; stageId < STAGE_COUNT; ++stageId) {
        SCOPED_TRACE(stageId);
        DemonstrationMix mix;
        m_pMix = &mix;
        const DemonstrationRound round = PlayDemonstration(stageId);
        m_pMix = nullptr;
        EXPECT_TRUE(round.sides[0].hit || round.sides[1].hit);

        int clicks = 0, run[2] = {0, 0};
        for (size_t i = 0; i < mix.samples.size(); ++i) {
            int& saturated = run[i % 2];
            saturated = std::abs(int(mix.samples[i])) >= 32767 ? saturated + 1 : 0;
            clicks += saturated == 3;
        }
        EXPECT_EQ(clicks, 0);

        // Quarters of a second wholly within the music's play, each heard above -45 dBFS.
        constexpr int kQuarter = DemonstrationMix::kRate / 4;
        int heard = 0, silent = 0;
        size_t first = 0; // the first output frame of the game frame
        for (size_t frame = 0, quarterStart = 0; frame < mix.musicPlaying.size(); ++frame) {
            first += size_t(DemonstrationMix::FramesIn(int(frame)));
            if (!mix.musicPlaying[frame]) {
                quarterStart = first;
                continue;
            }
            if (first - quarterStart < size_t(kQuarter))
                continue;
            double sum = 0;
            for (size_t i = quarterStart * 2; i < first * 2; ++i)
                sum += double(mix.samples[i]) * mix.samples[i];
            const double rms = std::sqrt(sum / double((first - quarterStart) * 2)) / 32768;
            (rms > std::pow(10.0, -45.0 / 20) ? heard : silent) += 1;
            quarterStart = first;
        }
        EXPECT_GT(heard, 4 * 5) << "the music plays at least five seconds";
        EXPECT_EQ(silent, 0);
    }
}

} // namespace
