// Whole matches in the game: a player chooses arcade or versus at the title, the players choose
// their fighters (and in versus the stage) at the character select, the pre-fight leads to the
// rounds, every round is won by a knock-out the test forces once the fight has begun, and the
// victory leads on as the run stands: to the next opponent, back to the character select, or
// to what follows a lost match or the last opponent.
#include "scene/charasel/CCharaSelScene.h"
#include "scene/prefight/CPreFightScene.h"
#include "scene/stage/CStageScene.h"
#include "scene/victory/CVictoryScene.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/scene/title/TitleRun.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Sel = CCharaSelScene;

// How a match is played.
struct MatchPlan {
    const char* name;
    // Who chooses which item of the title's menu (0 arcade, 1 versus).
    int player, item;
    // The fighter and picture each human player chooses.
    int fighter[2], picture[2];
    // Versus: the stage the players choose.
    int stage;
    // The side that wins every round.
    int winner;
    // Arcade: the run stands at its last opponent when the match begins.
    bool lastOpponent;
    // Button 2 cuts the pre-fight and the victory short; else they run their time.
    bool skip;
};

class MatchRunTest : public TitleRunTest {
protected:
    // Plays the match to the first scene after its victory; the scenes in the order they ran.
    std::vector<HandOver> PlayMatch(const MatchPlan& plan);

    // One frame of the players' part: their presses, and the knock-outs.
    void Drive(const MatchPlan& plan);
    void ChooseAtTheSelect(const MatchPlan& plan, Sel& select);
    void Fight(const MatchPlan& plan, CStageScene& stage);

    std::vector<HandOver> m_seen;
    const CScene* m_pLastScene = nullptr;
    std::vector<SDL_Scancode> m_keys; // to be tapped in this frame
    // The character select's draws: the arcade's opponents come in the order of these keys.
    std::optional<ScriptedRand> m_draws;
};

std::vector<HandOver> MatchRunTest::PlayMatch(const MatchPlan& plan) {
    m_seen.clear();
    m_pLastScene = nullptr;
    EXPECT_EQ(Play([&](int) { Drive(plan); }), 0);
    m_draws.reset();
    for (const std::string& text : m_boxes.texts)
        ADD_FAILURE() << text;
    m_boxes.texts.clear();
    return m_seen;
}

void MatchRunTest::Drive(const MatchPlan& plan) {
    if (g_pCurrentScene != m_pLastScene) {
        m_pLastScene = g_pCurrentScene;
        m_seen.push_back(Snapshot(g_pCurrentScene->GetKind(), Session()));
        m_draws.reset();
        if (m_seen.back().kind == SceneKind::CharaSel)
            m_draws.emplace(std::vector<int>{5, 3, 7, 1, 6, 2, 4, 8});
        // The match is over: what follows the victory has begun.
        if (m_seen.size() >= 2 && m_seen[m_seen.size() - 2].kind == SceneKind::Victory) {
            PressEscape();
            return;
        }
        if (m_seen.back().kind == SceneKind::PreFight && plan.lastOpponent) {
            CGameSession& session = Session();
            session.m_nArcadeIndex = static_cast<int>(session.m_ArcadeOrder.size()) - 1;
            session.m_nFighter[1 - plan.winner] = session.m_ArcadeOrder.back();
        }
    }
    if (Tapping())
        return;
    m_keys.clear();
    const SDL_Scancode button2 = kPlayerKeys[plan.winner].button2;
    if (Opening() || Title())
        Choose(plan.player, plan.item)(0);
    else if (Sel* select = Current<Sel>())
        ChooseAtTheSelect(plan, *select);
    else if (CPreFightScene* preFight = Current<CPreFightScene>())
        plan.skip ? m_keys.push_back(button2) : preFight->FastForward(2 * preFight->TAUNT_FRAMES);
    else if (CStageScene* stage = Current<CStageScene>())
        Fight(plan, *stage);
    else if (CVictoryScene* victory = Current<CVictoryScene>())
        plan.skip ? m_keys.push_back(button2) : victory->FastForward(victory->SHOW_FRAMES);
    for (SDL_Scancode key : m_keys)
        Tap(key);
}

void MatchRunTest::ChooseAtTheSelect(const MatchPlan& plan, Sel& select) {
    for (int player = 0; player < 2; ++player) {
        const PlayerKeys& keys = kPlayerKeys[player];
        const int cursor = Session().m_nFighter[player];
        switch (select.GetSelState(player)) {
        case Sel::SEL_FIGHTER:
            // Along the cursor's row to the fighter, through the other row if it lies there.
            if (cursor != plan.fighter[player])
                m_keys.push_back((cursor < 4) == (plan.fighter[player] < 4) ? keys.right
                                                                            : keys.down);
            else
                m_keys.push_back(keys.button2);
            break;
        case Sel::SEL_PICTURE:
            m_keys.push_back(select.GetPictureIndex(player) < plan.picture[player] ? keys.right
                                                                                   : keys.button2);
            break;
        default:
            break;
        }
    }
    const bool done =
        select.GetSelState(0) == Sel::SEL_DONE && select.GetSelState(1) == Sel::SEL_DONE;
    if (done && Session().m_nPlayMode == PLAYMODE_VERSUS &&
        select.GetSparkleModel().GetMotionName().empty())
        m_keys.push_back(Session().m_nStage < plan.stage ? kPlayerKeys[1].right
                                                         : kPlayerKeys[0].button2);
}

void MatchRunTest::Fight(const MatchPlan& plan, CStageScene& stage) {
    if (stage.IsRoundOver()) {
        stage.FastForward(CStageScene::ROUND_END_FRAMES);
        return;
    }
    // Once both sides fight, the winner's player throws a punch and the loser falls.
    if (!stage.GetController(0)->IsEnabled() || !stage.GetController(1)->IsEnabled())
        return;
    if (Session().IsHumanSide(plan.winner))
        m_keys.push_back(kPlayerKeys[plan.winner].button1);
    stage.GetFighter(1 - plan.winner)->GetState().m_nVital = 0;
}

std::vector<SceneKind> Kinds(const std::vector<HandOver>& seen) {
    std::vector<SceneKind> kinds;
    for (const HandOver& scene : seen)
        kinds.push_back(scene.kind);
    return kinds;
}

} // namespace

TEST_F(MatchRunTest, AnArcadeWinGoesOnToTheNextOpponentOnAnotherStage) {
    using enum SceneKind;
    const MatchPlan plan = {"player 1's arcade", 0, 0, {6, 0}, {1, 0}, 0, 0, false, true};
    const std::vector<HandOver> seen = PlayMatch(plan);
    ASSERT_EQ(Kinds(seen), (std::vector<SceneKind>{Opening, Title, CharaSel, PreFight, Stage, Stage,
                                                   Victory, PreFight}));
    const HandOver& first = seen[3];
    const HandOver& next = seen.back();
    const std::vector<int>& order = next.order;
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(first.playMode, PLAYMODE_ARCADE_SIDE0);
    EXPECT_EQ(first.fighter[0], 6);
    EXPECT_EQ(first.fighter[1], order[0]);
    EXPECT_EQ(first.arcadeIndex, 0);
    EXPECT_EQ(first.pants[0], 1);
    // The second round is the same match; the victory follows the second win.
    EXPECT_EQ(seen[5].wins[0], 1);
    EXPECT_EQ(seen[6].wins[0], 2);
    EXPECT_EQ(next.fighter[0], 6);
    EXPECT_EQ(next.fighter[1], order[1]);
    EXPECT_EQ(next.arcadeIndex, 1);
    EXPECT_NE(next.stage, first.stage);
    EXPECT_EQ(next.wins[0] + next.wins[1], 0);
    EXPECT_GT(next.fightFrames, 0);
}

TEST_F(MatchRunTest, EveryMatchEndsWhereTheRunStands) {
    using enum SceneKind;
    const struct {
        MatchPlan plan;
        SceneKind after;
    } cases[] = {
        // Chosen by player 1 and played by player 2 in versus, who wins; back to the select.
        {{"versus", 0, 1, {2, 7}, {0, 1}, 3, 1, false, false}, CharaSel},
        // Player 2's arcade lost: the offer to fight on.
        {{"player 2's arcade lost", 1, 0, {0, 5}, {0, 0}, 0, 0, false, true}, Gameover},
        // Player 1 beats the last opponent: the run's score.
        {{"player 1's last opponent", 0, 0, {8, 0}, {0, 0}, 0, 0, true, false}, TotalScore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan.name);
        const std::vector<HandOver> seen = PlayMatch(c.plan);
        ASSERT_EQ(Kinds(seen), (std::vector<SceneKind>{Opening, Title, CharaSel, PreFight, Stage,
                                                       Stage, Victory, c.after}));
        const HandOver& match = seen[3];
        for (int side = 0; side < 2; ++side) {
            if (match.playMode == PLAYMODE_VERSUS || match.playMode == side) {
                EXPECT_EQ(match.fighter[side], c.plan.fighter[side]) << side;
            }
        }
        if (match.playMode == PLAYMODE_VERSUS) {
            EXPECT_EQ(match.stage, c.plan.stage);
        }
        EXPECT_EQ(seen[6].wins[c.plan.winner], 2);
    }
}
