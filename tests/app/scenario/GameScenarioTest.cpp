// Whole arcade runs played through the program's own scenes with keys pushed as players press
// them: a run through every opponent to its ending, and a lost match continued and then given
// up. (A single match of each kind is played in tests/scene/match, the title's demonstrations
// in tests/scene/stage/run.) Rounds are decided by knocking a fighter out at once, and the
// scenes' long waits are cut short, so that a whole run takes a second; no frame is drawn.
#include "fighter/Roster.h"
#include "scene/allclear/CAllClearScene.h"
#include "scene/charasel/CCharaSelScene.h"
#include "scene/gameover/CGameoverScene.h"
#include "scene/prefight/CPreFightScene.h"
#include "scene/stage/CStageScene.h"
#include "scene/totalscore/CTotalScoreScene.h"
#include "scene/victory/CVictoryScene.h"
#include "tests/scene/title/TitleRun.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// A match as it started: the fighters and the stage at its pre-fight, and the scores then.
struct Match {
    int fighter[2], stage, score[2];
};

class GameScenarioTest : public TitleRunTest {
protected:
    // Plays the game from its start as player 1 would: arcade at the title, the fighter under
    // the cursor (0) in its first picture at the select, every wait cut short with button 2.
    // Each round is lost at once by the side that is to lose the match: player 1's in the
    // matches numbered in `losses` (from 0, by the victories before them), the computer's in
    // the others. Each game over is answered from `continues` in turn, yes when true. The game
    // ends when `done` holds at the head of a frame.
    int PlayThrough(std::vector<int> losses, std::deque<bool> continues,
                    std::function<bool()> done) {
        auto choose = Choose(0, CTitleScene::ITEM_ARCADE);
        const CScene* last = nullptr;
        int stageFrames = 0;
        return Play([=, this](int frame) mutable {
            if (g_pCurrentScene != last) {
                last = g_pCurrentScene;
                stageFrames = 0;
                m_scenes.push_back(Scene());
                if (Current<CPreFightScene>())
                    m_matches.push_back(NoteMatch());
                m_victories += Current<CVictoryScene>() != nullptr;
                if (Current<CGameoverScene>())
                    m_scoresAtGameover.push_back(Session().m_nScore[0]);
            }
            if (done()) {
                PressEscape();
                return;
            }
            if (CStageScene* stage = Current<CStageScene>()) {
                if (++stageFrames == 3) {
                    const bool lost =
                        std::find(losses.begin(), losses.end(), m_victories) != losses.end();
                    stage->GetFighter(lost ? 0 : 1)->GetState().m_nVital = 0;
                }
                if (stage->IsRoundOver())
                    stage->FastForward(CStageScene::ROUND_END_FRAMES);
                return;
            }
            if (Tapping())
                return;
            if (Opening() || Title()) {
                choose(frame);
            } else if (CCharaSelScene* select = Current<CCharaSelScene>()) {
                if (select->GetSelState(0) == CCharaSelScene::SEL_FIGHTER ||
                    select->GetSelState(0) == CCharaSelScene::SEL_PICTURE)
                    Tap(kPlayerKeys[0].button2);
            } else if (CGameoverScene* gameover = Current<CGameoverScene>()) {
                const CString answer = gameover->GetQuestion().GetMotionName();
                const bool yes = !continues.empty() && continues.front();
                if (answer == "MOT_NO" || (answer == "MOT_YES" && yes)) {
                    Tap(kPlayerKeys[0].button2);
                    if (!continues.empty())
                        continues.pop_front();
                } else {
                    Tap(answer == "MOT_YES" ? kPlayerKeys[0].left : kPlayerKeys[0].button2);
                }
            } else if (CTotalScoreScene* score = Current<CTotalScoreScene>()) {
                if (score->GetBoard().GetMotionName() == "MOT_JUDGE" &&
                    score->GetBoard().GetFrame() >= CTotalScoreScene::JUDGE_WAIT_FRAMES)
                    Tap(kPlayerKeys[1].button2);
            } else if (CAllClearScene* ending = Current<CAllClearScene>()) {
                if (ending->GetPicture().GetFrame() >= CAllClearScene::SKIP_FRAMES)
                    Tap(kPlayerKeys[1].button2);
            } else if (Current<CPreFightScene>() || Current<CVictoryScene>()) {
                Tap(kPlayerKeys[0].button2);
            }
        });
    }

    static std::string Scene() {
        return g_pCurrentScene ? SceneName(g_pCurrentScene->GetKind()) : "none";
    }
    static Match NoteMatch() {
        const CGameSession& s = Session();
        return {{s.m_nFighter[0], s.m_nFighter[1]}, s.m_nStage, {s.m_nScore[0], s.m_nScore[1]}};
    }
    // The scenes of a match won or lost in two rounds.
    static std::vector<std::string> TwoRounds() {
        return {"pre-fight", "stage", "stage", "victory"};
    }
    // Whether the scenes from the end of those seen are these.
    bool EndsWith(const std::vector<std::string>& scenes) const {
        return m_scenes.size() >= scenes.size() &&
               std::equal(scenes.rbegin(), scenes.rend(), m_scenes.rbegin());
    }

    // Every message box is a failure: the data set has every model the run needs.
    void ExpectNoBoxes() const {
        for (const std::string& text : m_boxes.texts)
            ADD_FAILURE() << text;
    }

    std::vector<std::string> m_scenes;
    std::vector<Match> m_matches;
    int m_victories = 0;
    std::vector<int> m_scoresAtGameover; // side 0's
};

} // namespace

TEST_F(GameScenarioTest,
       AnArcadeRunBeatsEveryOpponentAndEndsWithTheScoreTheEndingTheBonusAndTheOpening) {
    std::vector<int> order;
    int arcadeIndex = -1;
    EXPECT_EQ(PlayThrough({}, {},
                          [&] {
                              if (Current<CTotalScoreScene>() && arcadeIndex < 0) {
                                  order = Session().m_ArcadeOrder;
                                  arcadeIndex = Session().m_nArcadeIndex;
                              }
                              return EndsWith({"bonus", "opening"});
                          }),
              0);
    std::vector<std::string> expected = {"opening", "title", "character select"};
    for (int match = 0; match < 8; ++match)
        for (const std::string& scene : TwoRounds())
            expected.push_back(scene);
    for (const char* scene : {"total score", "all clear", "bonus", "opening"})
        expected.push_back(scene);
    EXPECT_EQ(m_scenes, expected);
    // Every opponent of the run's order once, in its order, each match on another stage than
    // the one before it.
    EXPECT_EQ(arcadeIndex, 8);
    ASSERT_EQ(order.size(), 8u);
    ASSERT_EQ(m_matches.size(), 8u);
    for (size_t match = 0; match < 8; ++match) {
        SCOPED_TRACE(match);
        EXPECT_EQ(m_matches[match].fighter[0], 0);
        EXPECT_EQ(m_matches[match].fighter[1], order[match]);
        if (match > 0) {
            EXPECT_NE(m_matches[match].stage, m_matches[match - 1].stage);
        }
    }
    // The run unlocked the fighter's third picture.
    EXPECT_EQ(GetPantsCount(0), 3);
    ExpectNoBoxes();
}

TEST_F(GameScenarioTest, ALostMatchContinuedFightsTheSameOpponentAgainAndGivenUpEndsAtTheTitle) {
    int arcadeIndex = -1;
    EXPECT_EQ(PlayThrough({0, 1}, {true, false},
                          [&] {
                              arcadeIndex = Session().m_nArcadeIndex;
                              return EndsWith({"game over", "title"});
                          }),
              0);
    std::vector<std::string> expected = {"opening", "title", "character select"};
    for (int match = 0; match < 2; ++match) {
        for (const std::string& scene : TwoRounds())
            expected.push_back(scene);
        expected.push_back("game over");
    }
    expected.push_back("title");
    EXPECT_EQ(m_scenes, expected);
    ASSERT_EQ(m_matches.size(), 2u);
    // The same opponent on another stage, the continue counted in the human side's score.
    EXPECT_EQ(m_matches[1].fighter[1], m_matches[0].fighter[1]);
    EXPECT_NE(m_matches[1].stage, m_matches[0].stage);
    ASSERT_EQ(m_scoresAtGameover.size(), 2u);
    EXPECT_EQ(m_matches[1].score[0], CGameoverScene::CountContinue(m_scoresAtGameover[0]));
    EXPECT_EQ(arcadeIndex, 0);
    ExpectNoBoxes();
}
