// Fighters of the game's own data, built as a fight builds them and stepped frame by frame the
// way the stage steps them: one through its statuses (the start, standing, walking, a blow, a
// jump, a guard and its brace, a photograph, a knock-down and getting up), and two trading a
// punch, landed or guarded.
#include "FighterFixture.h"
#include "GameFighterFixture.h"
#include "PhotoProbes.h"
#include "StageStandIn.h"
#include "engine/render/HGRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int32_t kTirelle = 8, kQuessa = 7;

// One fighter facing its opponent, which stands three units ahead with its hips at hip height.
class TemplateFighterTest : public GameFighterTest {
protected:
    void SetUp() override {
        GameFighterTest::SetUp();
        m_fighter = &Make(kTirelle, 0);
        m_fighter->GetState().m_qRot = {0, 0, 0, 1};
        m_opponent.m_vPos = {0, 0, 3};
        m_opponent.m_vHip = {0, 0.9f, 3};
    }

    // One fight frame as the stage runs it for this fighter: the guard upkeep, the end of a
    // guard that nothing threatens, the opponent's state, then the fighter's step.
    void Step() {
        m_fighter->UpdateGuard();
        m_fighter->ExecuteRequest("EX_GUARDEND");
        m_fighter->SetOpponentState(m_opponent);
        m_fighter->HandleEvent(EVT_UPDATE, 0);
        const CString& status = m_fighter->GetState().m_Status;
        if (m_visited.empty() || m_visited.back() != status)
            m_visited.push_back(status);
        m_highest = std::max(m_highest, m_fighter->GetState().m_vPos.y);
    }

    // Steps until the fighter is in the status; the frames that took, or -1 after `most`.
    int StepUntil(const char* status, int most) {
        for (int frames = 1; frames <= most; ++frames) {
            Step();
            if (m_fighter->GetState().m_Status == status)
                return frames;
        }
        return -1;
    }

    // Sends the request and steps once, as a controller's request is met in the next step.
    void Ask(const char* request) {
        m_visited.clear();
        Request(*m_fighter, request);
        Step();
    }

    const CString& Status() const { return m_fighter->GetState().m_Status; }

    CFighterState m_opponent;
    CFighter* m_fighter = nullptr;
    std::vector<CString> m_visited;
    float m_highest = 0;
};

// Two fighters standing 0.9 apart (within a punch's reach) facing each other, in their stance.
class TemplateFightTest : public GameFighterTest {
protected:
    void SetUp() override {
        GameFighterTest::SetUp();
        Make(kTirelle, 0).GetState().m_vPos = {-0.45f, 0, 0};
        Make(kQuessa, 1).GetState().m_vPos = {0.45f, 0, 0};
        m_stages[0].m_pOpponent = m_fighters[1].get();
        m_stages[1].m_pOpponent = m_fighters[0].get();
        m_stage = std::make_unique<StageStandIn>(*m_fighters[0], *m_fighters[1]);
        m_stage->Run(70, [](int) {});
        m_stage->Forget();
    }
    void TearDown() override {
        m_stage.reset();
        GameFighterTest::TearDown();
    }

    CFighter& Attacker() { return *m_fighters[0]; }
    CFighter& Defender() { return *m_fighters[1]; }

    std::unique_ptr<StageStandIn> m_stage;
};

// Two fighters as in a fight, drawn by the renderer into their photographs' views: the first
// photographs the second, placed ahead of it.
class TemplatePhotoTest : public GameFighterTest {
protected:
    void SetUp() override {
        GameFighterTest::SetUp();
        m_renderer.RegisterName("Renderer");
        Root.Subscribe(&m_renderer, EVT_DRAW, 0);
        for (int16_t side = 0; side < 2; ++side)
            m_renderer.Subscribe(&Make(side == 0 ? kTirelle : kQuessa, side), EVT_DRAW, 0);
        m_stages[0].m_pOpponent = m_fighters[1].get();
        m_stages[1].m_pOpponent = m_fighters[0].get();
        m_stage = std::make_unique<StageStandIn>(*m_fighters[0], *m_fighters[1]);
    }
    void TearDown() override {
        m_stage.reset();
        m_fighters.clear();
        Root.Unsubscribe(&m_renderer, EVT_DRAW);
        m_renderer.UnregisterName();
        GameFighterTest::TearDown();
    }

    CFighter& Photographer() { return *m_fighters[0]; }

    // The photographer at the origin looking along +z, the subject that far ahead, both
    // standing; then "RQ_SHOT" and the frames until the photograph is judged. Returns the
    // judgement the photographer's stage is told.
    std::string Photograph(float ahead) {
        Photographer().GetState().m_vPos = {0, 0, 0};
        Photographer().GetState().m_qRot = {0, 0, 0, 1};
        m_fighters[1]->GetState().m_vPos = {0, 0, ahead};
        m_stage->Run(60, [](int) {});
        m_stages[0].m_vecMessages.clear();
        m_stage->Run(60, [&](int frame) {
            if (frame == 1)
                Request(Photographer(), "RQ_SHOT");
        });
        return JudgementTold(m_stages[0].m_vecMessages);
    }
    HGRenderer m_renderer{EVT_DRAW};
    std::unique_ptr<StageStandIn> m_stage;
};

} // namespace

TEST_F(TemplateFighterTest, StepsFromTheStartThroughItsStatuses) {
    ASSERT_THAT(m_boxes.texts, IsEmpty());
    EXPECT_EQ(m_fighter->GetCurrentMotion(), "MOT_START");
    EXPECT_EQ(m_fighter->GetModel().GetMotionName(), "MOT_START");

    // The start ends by itself in the stance; the motions note the hip and the eye.
    const int start = StepUntil("ST_NEUTRAL", 120);
    EXPECT_GE(start, 30);
    EXPECT_EQ(m_fighter->GetModel().GetMotionName(), "MOT_NEUTRAL");
    const float hip = m_fighter->GetState().m_vHip.y, eye = m_fighter->GetEye().y;
    EXPECT_GT(hip, 0.6f);
    EXPECT_LT(hip, 1.1f);
    EXPECT_GT(eye, hip + 0.4f);
    EXPECT_LT(eye, 1.9f);

    // Walking while forward is held, standing again when it is let go.
    Ask("RQ_FORWARD");
    EXPECT_EQ(Status(), "ST_WALK");
    for (int frame = 0; frame < 20; ++frame) {
        Request(*m_fighter, "RQ_FORWARD");
        Step();
    }
    EXPECT_EQ(Status(), "ST_WALK");
    Ask("RQ_NEUTRAL");
    EXPECT_EQ(Status(), "ST_NEUTRAL");

    // A punch plays out and ends in the stance.
    Ask("RQ_PUNCH");
    EXPECT_EQ(Status(), "ST_PUNCH");
    const int punch = StepUntil("ST_NEUTRAL", 60);
    EXPECT_GE(punch, 12);

    // A jump lands and stands: its motion pushes off the floor and lets gravity act.
    Ask("RQ_JUMP");
    EXPECT_EQ(Status(), "ST_JUMP");
    EXPECT_GT(StepUntil("ST_NEUTRAL", 120), 20);
    EXPECT_GT(m_highest, 0.8f);
    EXPECT_EQ(m_fighter->GetState().m_vPos.y, 0);
    EXPECT_NE(std::find(m_visited.begin(), m_visited.end(), "ST_LAND"), m_visited.end());

    // Holding back walks back and arms the guard; the alert's "EX_GUARD" raises it, a guarded
    // blow braces it, and with nothing threatening the stage ends it.
    Ask("RQ_BACKWARD");
    EXPECT_EQ(Status(), "ST_WALKBACK");
    Request(*m_fighter, "RQ_BACKWARD");
    Request(*m_fighter, "EX_GUARD");
    EXPECT_EQ(Status(), "ST_GUARD");
    Request(*m_fighter, "EX_FUNBARI");
    EXPECT_EQ(Status(), "ST_FUNBARI");
    m_visited.clear();
    EXPECT_GT(StepUntil("ST_NEUTRAL", 60), 0);
    EXPECT_THAT(m_visited, ElementsAre("ST_FUNBARI", "ST_GUARD", "ST_NEUTRAL"));

    // A photograph of the opponent's hips at about the eye's height.
    Ask("RQ_SHOT");
    EXPECT_EQ(Status(), "ST_SHOT3");
    EXPECT_GT(StepUntil("ST_NEUTRAL", 60), 20);

    // Knocked down, the fighter lies, gets up and stands.
    Request(*m_fighter, "EX_DAMAGE3");
    EXPECT_EQ(Status(), "ST_DOWN");
    m_visited = {"ST_DOWN"};
    EXPECT_GT(StepUntil("ST_NEUTRAL", 200), 0);
    EXPECT_THAT(m_visited, ElementsAre("ST_DOWN", "ST_GETUP", "ST_NEUTRAL"));
    EXPECT_THAT(m_boxes.texts, IsEmpty());
}

// What the motions do to the fighter through its movement commands.
TEST_F(TemplateFighterTest, MotionsMoveTheFighter) {
    ASSERT_GT(StepUntil("ST_NEUTRAL", 120), 0);

    // Walking forward carries the fighter towards the opponent.
    for (int frame = 0; frame < 30; ++frame) {
        Request(*m_fighter, "RQ_FORWARD");
        Step();
    }
    EXPECT_GT(m_fighter->GetState().m_vPos.z, 0.5f);
    Ask("RQ_NEUTRAL");

    // A jump leaves the floor by itself and comes down within a second.
    Ask("RQ_JUMP");
    EXPECT_GT(StepUntil("ST_LAND", 60), 20);
    EXPECT_GT(m_highest, 0.8f);

    // A knock-down lies for about a second before the fighter gets up.
    ASSERT_GT(StepUntil("ST_NEUTRAL", 60), 0);
    Request(*m_fighter, "EX_DAMAGE3");
    EXPECT_GE(StepUntil("ST_GETUP", 120), 55);
}

// Standing, the defender takes the punch in the face and recovers; the attacker scores, and
// its chain of hits ends as the defender recovers.
TEST_F(TemplateFightTest, APunchLandsOnAFighterStandingWithinReach) {
    ASSERT_EQ(Defender().GetState().m_Status, "ST_NEUTRAL");
    int32_t chain = 0;
    m_stage->Run(
        40,
        [&](int frame) {
            if (frame == 1)
                Request(Attacker(), "RQ_PUNCH");
        },
        [&] { chain = std::max(chain, Attacker().GetComboCount()); });
    EXPECT_THAT(m_stage->Statuses(0), ElementsAre("ST_PUNCH", "ST_NEUTRAL"));
    EXPECT_THAT(m_stage->Statuses(1), ElementsAre("ST_NEUTRAL", "ST_DAMAGE1", "ST_NEUTRAL"));
    EXPECT_LT(Defender().GetState().m_nVital, 700);
    EXPECT_GT(Defender().GetState().m_nVital, 650);
    EXPECT_EQ(chain, 1);
    EXPECT_EQ(Attacker().GetComboCount(), 0);
    EXPECT_THAT(m_stages[1].m_vecReports, ElementsAre("StopMotion 8", "ToEnemy ChainBreaked 'x'"));
}

// Every blow reaches a fighter standing within a punch's reach and gets the reaction its type
// calls for; a throw's victim is told by the thrower, through the stage, that it is thrown.
TEST_F(TemplateFightTest, EveryBlowLandsOnAFighterStandingWithinReach) {
    const struct {
        const char* request;
        std::vector<std::string> reactions; // any of them
    } blows[] = {
        {"RQ_KICK", {"ST_DAMAGE2", "ST_DOWN"}},
        {"RQ_LOWKICK", {"ST_DAMAGE1"}},
        {"RQ_SPECIAL", {"ST_DAMAGEKNOCKUP"}},
        {"RQ_THROW", {"ST_THROWN"}},
    };
    m_stages[0].m_dwBars = 3;
    for (const auto& blow : blows) {
        SCOPED_TRACE(blow.request);
        // Both in their stance again, where they started; the blow is asked for once a step
        // has seen them there (a throw needs that).
        m_fighters[0]->GetState().m_vPos = {-0.45f, 0, 0};
        m_fighters[1]->GetState().m_vPos = {0.45f, 0, 0};
        m_stage->Run(1, [](int) {});
        m_stage->Forget();
        const int32_t vital = Defender().GetState().m_nVital;
        m_stage->Run(30, [&](int frame) {
            if (frame == 1)
                Request(Attacker(), blow.request);
        });
        ASSERT_GE(m_stage->Statuses(1).size(), 2u);
        EXPECT_THAT(blow.reactions, ::testing::Contains(std::string(m_stage->Statuses(1)[1])));
        EXPECT_LT(Defender().GetState().m_nVital, vital);
        m_stage->Run(200, [](int) {});
        ASSERT_EQ(Defender().GetState().m_Status, "ST_NEUTRAL");
        ASSERT_EQ(Attacker().GetState().m_Status, "ST_NEUTRAL");
    }
}

// Holding back, the defender is warned into its guard, braces against the punch and loses
// nothing.
TEST_F(TemplateFightTest, AFighterHoldingBackGuardsThePunch) {
    m_stage->Run(40, [&](int frame) {
        if (frame == 1)
            Request(Attacker(), "RQ_PUNCH");
        Request(Defender(), "RQ_BACKWARD");
    });
    EXPECT_THAT(m_stage->Statuses(0), ElementsAre("ST_PUNCH", "ST_NEUTRAL"));
    const std::vector<CString>& defender = m_stage->Statuses(1);
    const auto guard = std::find(defender.begin(), defender.end(), "ST_GUARD");
    ASSERT_NE(guard, defender.end());
    EXPECT_EQ(*std::next(guard), "ST_FUNBARI");
    EXPECT_EQ(Defender().GetState().m_nVital, 700);
    EXPECT_EQ(Attacker().GetComboCount(), 0);
}

// A fighter of the game photographs another: near, its trunks fill much of the frame; at the
// farthest two fighters stand apart, a little of it; behind the photographer, none. The
// viewfinder shows the photograph and its rank.
TEST_F(TemplatePhotoTest, APhotographIsJudgedByTheOpponentsTrunks) {
    const struct {
        float ahead;
        const char* told;
        int16_t rankCell;
    } cases[] = {{1, "AddGreatCount", 30}, {5, "AddGoodCount", 31}, {-3, "AddBadCount", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(Photograph(c.ahead), c.told);
        HGTextureDrawer* photo = DrawerOf(Photographer().GetFinderModel(), "Photo");
        HGTextureDrawer* rank = DrawerOf(Photographer().GetFinderModel(), "PhotoRank");
        ASSERT_TRUE(photo && rank);
        EXPECT_EQ(photo->GetTextureRecord(), Photographer().GetPhotoSlot());
        EXPECT_EQ(rank->GetCell(), c.rankCell);
    }
}
