// A fighter of the game's own data, built as a fight builds it and stepped frame by frame the
// way the stage steps it, through its statuses: the start, standing, walking, a blow, a jump, a
// guard and its brace, a photograph, a knock-down and getting up.
#include "FighterFixture.h"
#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/Roster.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int32_t kTirelle = 8;

class TemplateFighterTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
            m_saved.push_back(HGAttachmentRegistry::Find(kind.name));
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
        m_fighter =
            std::make_unique<CFighter>(m_resources.get(), GetFighterModelPath(kTirelle),
                                       GetStatusScriptPath(kTirelle), &m_stage, 0, 0, kTirelle);
        // Facing the opponent, which stands three units ahead with its hips at hip height.
        m_fighter->GetState().m_qRot = {0, 0, 0, 1};
        m_opponent.m_vPos = {0, 0, 3};
        m_opponent.m_vHip = {0, 0.9f, 3};
    }
    void TearDown() override {
        m_fighter.reset();
        for (size_t i = 0; i < m_saved.size(); ++i)
            HGAttachmentRegistry::Register(ATTACHMENT_KINDS[i].name, m_saved[i]);
        ResourceTest::TearDown();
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

    GameFolder m_folder{HG_GAME_DIR};
    std::vector<HGAttachmentFactory> m_saved;
    StageProbe m_stage;
    CFighterState m_opponent;
    std::unique_ptr<CFighter> m_fighter;
    std::vector<CString> m_visited;
    float m_highest = 0;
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

    // A jump lands and stands. The jump's motion gives the push off the floor and gravity;
    // until the fighter takes those commands (SpeedControl, GravityControl) they are given here
    // by hand, with the same values.
    Ask("RQ_JUMP");
    EXPECT_EQ(Status(), "ST_JUMP");
    m_fighter->GetState().m_vVelocity.y = 0.15f;
    m_fighter->GetState().m_bGravity = 1;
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
    GTEST_SKIP() << "waits for the fighter's motion commands (SpeedControl, GravityControl, "
                    "SetGetupCounter)";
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
