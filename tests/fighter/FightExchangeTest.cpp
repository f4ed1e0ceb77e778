// Two fighters of the test model trade blows frame by frame under a stand-in for the stage,
// which runs the guard upkeep and the judges in the stage's order: one punches, the other
// holds back and guards, or stands and is hit, twice in a chain.
#include "Below.h"
#include "CombatFixture.h"
#include "StageStandIn.h"
#include "fighter/CGuardEffect.h"
#include "fighter/CHitEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string Sphere(const char* when, const char* instance, const char* lifetime, const char* frame,
                   const char* scale, const char* translation,
                   std::vector<std::string> sphereLines) {
    std::vector<std::string> lines = {"CBoundingSphereAttachment",
                                      when,
                                      instance,
                                      lifetime,
                                      "",
                                      frame,
                                      "1",
                                      scale,
                                      "0 0 0",
                                      translation};
    lines.insert(lines.end(), sphereLines.begin(), sphereLines.end());
    return Block(lines);
}

// Every motion keeps the body hittable by height while it plays.
const std::string kBody =
    Sphere("#0", "Head", "M", "Head", "0.6 0.6 0.6", "0 0 0", {"DAMAGE", "HIGH"}) +
    Sphere("#0", "Body", "M", "Spine", "1 1 1", "0 0 0", {"DAMAGE", "MID"}) +
    Sphere("#0", "Legs", "M", "Hip", "1 1 1", "0 -0.5 0", {"DAMAGE", "LOW"});

// The punch warns from its start for eight frames and strikes 1.5 ahead of the chest from frame
// 6 for three; a hit opens the punch again for a chain. The motion ends at frame 15.
const std::string kMotions =
    Motion("MOT_START", 0, kBody) +
    Motion("MOT_PUNCH", 0,
           kBody + Sphere("0", "Warn", "8", "Spine", "3 3 3", "0 0 1", {"ALERT", "MID"}) +
               Sphere("6", "Fist", "3", "Spine", "0.6 0.6 0.6", "0 0.3 1.5",
                      {"ATTACK", "MID", "1", "12", "40", "NORMAL", "0", "ExecutableStatusChange",
                       "RQ_PUNCH", "", ""}) +
               Message("15", "StatusChange", "EX_END"),
           20) +
    Motion("MOT_GUARD", 0,
           kBody + Sphere("#0", "Guard", "M", "Spine", "1.2 1.2 1.2", "0 0 0.4",
                          {"GUARD", "LOW MID HIGH"})) +
    Motion("MOT_FUNBARI", 0, kBody + Message("6", "StatusChange", "EX_END")) +
    Motion("MOT_DAMAGE", 0, kBody + Message("10", "StatusChange", "EX_END"), 12);

const std::vector<std::string> kScript = {
    "BeginStatus|ST_START|MOT_START", "RQ_PUNCH|ST_PUNCH|REALTIME",
    "EX_GUARD|ST_GUARD|REJECT",       "EX_DAMAGE1|ST_DAMAGE|REALTIME",
    "EX_DAMAGE3|ST_DAMAGE|REALTIME",  "BeginStatus|ST_PUNCH|MOT_PUNCH",
    "EX_END|ST_START|REALTIME",       "RQ_PUNCH|ST_PUNCH|REJECT",
    "EX_DAMAGE1|ST_DAMAGE|REALTIME",  "BeginStatus|ST_GUARD|MOT_GUARD",
    "EX_GUARDEND|ST_START|REALTIME",  "EX_FUNBARI|ST_FUNBARI|REALTIME",
    "EX_DAMAGE1|ST_DAMAGE|REALTIME",  "BeginStatus|ST_FUNBARI|MOT_FUNBARI",
    "EX_END|ST_START|REALTIME",       "BeginStatus|ST_DAMAGE|MOT_DAMAGE",
    "EX_END|ST_START|REALTIME",       "EX_DAMAGE1|ST_DAMAGE|REALTIME",
};

class FightExchangeTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        m_attacker = &MakeFighter(0, kMotions, kScript);
        m_defender = &MakeFighter(1, kMotions, kScript);
        m_stage = std::make_unique<StageStandIn>(*m_attacker, *m_defender);
    }
    void TearDown() override {
        m_stage.reset();
        CombatTest::TearDown();
        EXPECT_TRUE(HitRecordRegistry::GetRecords().empty());
        EXPECT_THAT(m_boxes.texts, IsEmpty());
    }

    // Runs the frames; before each, the controllers' requests of that frame (counted from 1).
    void Fight(int frames, const std::function<void(int frame)>& controllers) {
        m_stage->Run(frames, controllers, [&] {
            m_sparks = std::max(m_sparks, Below<CHitEffect>(*m_attacker).size());
            m_guardSparks = std::max(m_guardSparks, Below<CGuardEffect>(*m_defender).size());
        });
    }

    CFighter* m_attacker = nullptr;
    CFighter* m_defender = nullptr;
    std::unique_ptr<StageStandIn> m_stage;
    size_t m_sparks = 0, m_guardSparks = 0;
};

// Holding back, the defender is warned into its guard, braces against the punch and goes back
// to standing; neither loses vital, both gain gauge.
TEST_F(FightExchangeTest, APunchIntoAGuardIsStopped) {
    Fight(40, [&](int frame) {
        if (frame == 1)
            Request(*m_attacker, "RQ_PUNCH");
        Request(*m_defender, "RQ_BACKWARD");
    });
    EXPECT_THAT(m_stage->Statuses(0), ElementsAre("ST_PUNCH", "ST_START"));
    // Warned in the first frame.
    EXPECT_THAT(m_stage->Statuses(1), ElementsAre("ST_GUARD", "ST_FUNBARI", "ST_START"));
    EXPECT_THAT(m_stages[0].m_vecReports, ElementsAre("AddExgage 3"));
    EXPECT_THAT(m_stages[1].m_vecReports, ElementsAre("StopMotion 8", "AddExgage 2"));
    EXPECT_EQ(m_defender->GetState().m_nVital, 700);
    EXPECT_EQ(m_attacker->GetComboCount(), 0);
    EXPECT_EQ(m_guardSparks, 1u);
    EXPECT_EQ(m_sparks, 0u);
    // The spark played its thirty frames and ended; only the bodies are left to judge.
    EXPECT_EQ(Below<CFighterEffect>(*m_defender).size(), 0u);
    EXPECT_EQ(HitRecordRegistry::GetRecords().size(), 6u);
    EXPECT_EQ(Playing("wav\\hit.wav"), 0);
}

// Standing, the defender is hit; the hit opens the punch again, and a second punch in the chain
// hits while the defender still reels, starting the combo display.
TEST_F(FightExchangeTest, TwoPunchesInAChainHitTheStandingDefender) {
    int firstHit = 0;
    Fight(40, [&](int frame) {
        if (frame == 1)
            Request(*m_attacker, "RQ_PUNCH");
        if (!firstHit && m_attacker->GetComboCount() == 1) {
            firstHit = frame;
            EXPECT_EQ(m_attacker->GetComboModel().GetMotionName(), "");
            EXPECT_EQ(m_defender->GetState().m_nVital, 660);
            Request(*m_attacker, "RQ_PUNCH");
        }
    });
    EXPECT_GT(firstHit, 6);
    EXPECT_THAT(m_stage->Statuses(0), ElementsAre("ST_PUNCH", "ST_START"));
    EXPECT_THAT(m_stage->Statuses(1), ElementsAre("", "ST_DAMAGE", "ST_START"));
    EXPECT_THAT(m_stages[0].m_vecReports,
                ElementsAre("AddScore 400", "AddExgage 2", "AddScore 400", "AddExgage 2"));
    EXPECT_THAT(m_stages[1].m_vecReports, ElementsAre("StopMotion 8", "StopMotion 8"));
    EXPECT_EQ(m_defender->GetState().m_nVital, 620);
    EXPECT_EQ(m_attacker->GetComboCount(), 2);
    EXPECT_EQ(m_attacker->GetComboModel().GetMotionName(), "MOT_DEFAULT");
    // The second hit came while the first spark still glowed.
    EXPECT_EQ(m_sparks, 2u);
    EXPECT_EQ(m_guardSparks, 0u);
    EXPECT_EQ(Below<CFighterEffect>(*m_attacker).size(), 0u);
    EXPECT_EQ(HitRecordRegistry::GetRecords().size(), 6u);
}

} // namespace
