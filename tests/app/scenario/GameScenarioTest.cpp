// Whole games played through the program's own scenes with keys pushed as players press them:
// an arcade run through every opponent to its ending, a lost match continued and then given up,
// a versus match, and the demonstrations the title plays when left alone. Rounds are decided by
// knocking a fighter out at once, and the scenes' long waits are moved on, so that a whole run
// takes seconds; no frame is drawn.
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
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A match as it started: the fighters and the stage at its pre-fight, and the scores then.
struct Match {
    int fighter[2], stage, score[2];
};

class GameScenarioTest : public TitleRunTest {
protected:
    // Plays the game from its start as the players would: player 1 chooses the menu item at the
    // title; in a select every human player takes the fighter under the cursor in its first
    // picture (versus: and the stage shown); every wait is cut short with button 2. Each round
    // is lost at once by the side that is to lose the match: the human side in the matches
    // numbered in `losses` (from 0, by the victories before them), the computer side in the
    // others; in versus side 1. Each game over is answered from `continues` in turn, yes when
    // true. The game ends when `done` holds at the head of a frame.
    int PlayThrough(int menuItem, std::vector<int> losses, std::deque<bool> continues,
                    std::function<bool()> done) {
        auto choose = Choose(0, menuItem);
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
                    const bool humanLoses =
                        std::find(losses.begin(), losses.end(), m_victories) != losses.end();
                    const int human = Session().m_nPlayMode == PLAYMODE_ARCADE_SIDE1 ? 1 : 0;
                    const int loser = Session().m_nPlayMode == PLAYMODE_VERSUS ? 1
                                      : humanLoses                             ? human
                                                                               : 1 - human;
                    stage->GetFighter(loser)->GetState().m_nVital = 0;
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
                for (int player = 0; player < 2; ++player)
                    if (select->GetSelState(player) == CCharaSelScene::SEL_FIGHTER ||
                        select->GetSelState(player) == CCharaSelScene::SEL_PICTURE) {
                        Tap(kPlayerKeys[player].button2);
                        return;
                    }
                if (select->GetSparkleModel().GetMotionName().empty())
                    Tap(kPlayerKeys[0].button2); // the stage of a versus match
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

    // Every message box is a failure but the reports of a model that the data set does not
    // have yet (the fighters' special-move models are still to come): the file layer's report
    // followed by the one that names the model.
    void ExpectNoBoxesButMissingModels() const {
        const std::string opened =
            "C3DObject::Load failed. HGFile::CreateFileObject returned NULL.";
        const std::string named = "newMesh->Load failed. (";
        const std::vector<std::string>& texts = m_boxes.texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string& next = i + 1 < texts.size() ? texts[i + 1] : std::string();
            if (texts[i] == opened && next.rfind(named, 0) == 0) {
                std::string model = next.substr(named.size(), next.size() - named.size() - 1);
                std::replace(model.begin(), model.end(), '\\', '/');
                if (!std::filesystem::exists(std::filesystem::path(HG_GAME_DIR) / model)) {
                    ++i;
                    continue;
                }
            }
            ADD_FAILURE() << texts[i];
        }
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
    EXPECT_EQ(PlayThrough(CTitleScene::ITEM_ARCADE, {}, {},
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
    ExpectNoBoxesButMissingModels();
}

TEST_F(GameScenarioTest, ALostMatchContinuedFightsTheSameOpponentAgainAndGivenUpEndsAtTheTitle) {
    int arcadeIndex = -1;
    EXPECT_EQ(PlayThrough(CTitleScene::ITEM_ARCADE, {0, 1}, {true, false},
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
    ExpectNoBoxesButMissingModels();
}

TEST_F(GameScenarioTest, AVersusMatchLeadsBackToTheSelect) {
    int wins = -1, playMode = -1;
    EXPECT_EQ(PlayThrough(CTitleScene::ITEM_VERSUS, {}, {},
                          [&] {
                              wins = Session().m_nWins[0] + Session().m_nWins[1];
                              playMode = Session().m_nPlayMode;
                              return EndsWith({"victory", "character select"});
                          }),
              0);
    std::vector<std::string> expected = {"opening", "title", "character select"};
    for (const std::string& scene : TwoRounds())
        expected.push_back(scene);
    expected.push_back("character select");
    EXPECT_EQ(m_scenes, expected);
    ASSERT_EQ(m_matches.size(), 1u);
    EXPECT_EQ(m_matches[0].fighter[0], 0);
    EXPECT_EQ(m_matches[0].fighter[1], 1);
    // The select starts a new match.
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(playMode, PLAYMODE_VERSUS);
    ExpectNoBoxesButMissingModels();
}

TEST_F(GameScenarioTest, TheTitleLeftAlonePlaysDemonstrationsThatAKeyOrTheirEndLeaveForTheTitle) {
    int demonstrations = 0;
    const CScene* last = nullptr;
    EXPECT_EQ(Play([&](int) {
                  if (g_pCurrentScene != last) {
                      last = g_pCurrentScene;
                      m_scenes.push_back(Scene());
                      demonstrations += Current<CStageScene>() != nullptr;
                      EXPECT_TRUE(!Current<CStageScene>() ||
                                  Session().m_nPlayMode == PLAYMODE_DEMO);
                  }
                  if (m_scenes.size() == 7) {
                      PressEscape();
                  } else if (Tapping()) {
                  } else if (Opening() || TitleMotion() == "MOT_START") {
                      Tap(kPlayerKeys[0].button2);
                  } else if (Title() && Title()->GetFrameCount() < CTitleScene::DEMO_WAIT_FRAMES) {
                      EndTheMusic();
                      Title()->FastForward(CTitleScene::DEMO_WAIT_FRAMES);
                  } else if (CStageScene* stage = Current<CStageScene>()) {
                      // The first is left with player 2's button 2, the second runs its time.
                      if (demonstrations == 1)
                          Tap(kPlayerKeys[1].button2);
                      else
                          stage->FastForward(int(CStageScene::DEMO_FRAMES));
                  }
              }),
              0);
    EXPECT_EQ(m_scenes, (std::vector<std::string>{"opening", "title", "stage", "title", "stage",
                                                  "opening", "title"}));
    ExpectNoBoxesButMissingModels();
}
