// The fighter's reactions to the judges' messages, delivered as the judges deliver them: from a
// record of the fighter's own side, about the other side's record.
#include "Below.h"
#include "FighterFixture.h"
#include "HitFixture.h"
#include "fighter/CGuardEffect.h"
#include "fighter/CHitEffect.h"
#include "tests/engine/core/ScriptedRand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::vector<std::string> kGuardScript = {
    "BeginStatus|ST_START|MOT_START",
    "EX_GUARD|ST_GUARD|REJECT",
    "RQ_SQUATBACKWARD|ST_START|REJECT",
    "BeginStatus|ST_GUARD|MOT_GUARD",
    "EX_GUARDEND|ST_START|REJECT",
    "EX_FUNBARI|ST_FUNBARI|REALTIME",
    "BeginStatus|ST_FUNBARI|MOT_FUNBARI",
    "EX_GUARDEND|ST_START|REJECT",
    "RQ_SQUATBACKWARD|ST_FUNBARISQUAT|REJECT",
    "BeginStatus|ST_FUNBARISQUAT|MOT_FUNBARISQUAT",
    "RQ_BACKWARD|ST_FUNBARI|REJECT",
};

using CombatReactionTest = FighterTest;

// The reaction follows the attack type; a blow from behind adds "BACK" and counts 1.5 times;
// a blow that leaves no vital knocks down whatever its type.
TEST_F(CombatReactionTest, DamageFollowsTheAttackAndCountsMoreFromBehind) {
    const struct {
        int32_t type, vital, behind, random;
        const char* request;
        float pending;
        int32_t vitalAfter;
    } cases[] = {
        {0, 700, 0, 0, "EX_DAMAGE1", 10, 680},
        {0, 700, 1, 0, "EX_DAMAGE1BACK", 15, 670},
        {1, 700, 0, 0, "EX_DAMAGE3", 10, 680},
        {1, 700, 0, 2, "EX_DAMAGE2", 10, 680},
        {1, 700, 1, 2, "EX_DAMAGE3BACK", 15, 670},
        {1, 700, 1, 3, "EX_DAMAGE2BACK", 15, 670},
        {2, 700, 0, 0, "EX_DAMAGE3", 10, 680},
        {3, 700, 0, 0, "EX_DAMAGESLASH", 10, 680},
        {4, 700, 1, 0, "EX_DAMAGETHROWBACK", 15, 670},
        {5, 700, 0, 0, "EX_DAMAGEKNOCKUP", 10, 680},
        {5, 21, 0, 0, "EX_DAMAGEKNOCKUP", 10, 1},
        {3, 20, 0, 0, "EX_DAMAGE3", 10, 0},
        {4, 20, 0, 0, "EX_DAMAGE3", 10, 0},
        {5, 30, 1, 0, "EX_DAMAGE3BACK", 15, 0},
        {0, 29, 1, 0, "EX_DAMAGE3BACK", 15, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        auto fighter = Make({"BeginStatus|ST_START|MOT_START"});
        fighter->GetState().m_nVital = c.vital;
        fighter->GetState().m_bBehind = c.behind;
        m_stage.m_vecReports.clear();
        ScriptedRand random({c.random});
        auto body = Record(CHitRecord::DAMAGE);
        auto blow = Record(CHitRecord::ATTACK, {}, 10, 20, c.type);
        Judge(*fighter, "Damaged", *body, *blow);
        EXPECT_THAT(fighter->m_vecRequests, ElementsAre(c.request));
        EXPECT_EQ(fighter->GetState().m_fPendingDamage, c.pending);
        EXPECT_EQ(fighter->GetState().m_nVital, c.vitalAfter);
        EXPECT_THAT(m_stage.m_vecReports, ElementsAre("StopMotion 8"));
    }
}

// The attacker scores B x 10 and gains A / 6 of the gauge; every hit shows a spark, bloody or
// not, and counts in the chain.
TEST_F(CombatReactionTest, AHitScoresFillsTheGaugeAndCountsInTheChain) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_START"});
    const struct {
        int32_t a, b, effect;
        const char* gauge;
        const char* score;
    } cases[] = {{5, 20, 0, "AddExgage 0", "AddScore 200"},
                 {12, 7, 1, "AddExgage 2", "AddScore 70"},
                 {-13, 0, 0, "AddExgage -2", "AddScore 0"}};
    int32_t hits = 0;
    for (const auto& c : cases) {
        m_stage.m_vecReports.clear();
        auto fist = Record(CHitRecord::ATTACK, {0, 1, 0}, c.a, c.b, 0, 0, c.effect);
        auto body = Record(CHitRecord::DAMAGE, {1, 2, 0});
        Judge(*fighter, "Attacked", *fist, *body);
        EXPECT_THAT(m_stage.m_vecReports, ElementsAre(c.score, c.gauge));
        EXPECT_EQ(fighter->GetComboCount(), ++hits);
        EXPECT_THAT(fighter->m_vecRequests, IsEmpty());
    }
    const std::vector<CHitEffect*> sparks = Below<CHitEffect>(*fighter);
    ASSERT_EQ(sparks.size(), 3u);
    // Halfway between the spheres, drawn at twice its size.
    EXPECT_TRUE(*sparks[0]->GetSpark().GetWorldMatrix() == SphereMatrix({0.5f, 1.5f, 0}, 1));
    EXPECT_EQ(sparks[0]->GetBloodModel().GetReceiver(), nullptr);
    EXPECT_EQ(sparks[1]->GetBloodModel().GetReceiver(), sparks[1]);
}

// The guard braces against the blow, a spark stands 0.2 in front of the fighter halfway up
// between the spheres; the attacker whose blow was guarded only gains gauge.
TEST_F(CombatReactionTest, AGuardedBlowBracesTheDefenderAndPaysTheAttacker) {
    auto defender = Make(kGuardScript);
    defender->GetState().m_vPos = {1, 0, 2};
    D3DXQuaternionRotationYawPitchRoll(&defender->GetState().m_qRot, -D3DX_PI / 2, 0, 0);
    auto guard = Record(CHitRecord::GUARD, {0.7f, 1.2f, 2});
    auto blow = Record(CHitRecord::ATTACK, {0.5f, 1.6f, 2}, 10, 20, 0, CHitRecord::MID);
    Judge(*defender, "Guarded", *guard, *blow);
    EXPECT_THAT(defender->m_vecRequests, ElementsAre("EX_FUNBARI"));
    EXPECT_THAT(m_stage.m_vecReports, ElementsAre("StopMotion 8", "AddExgage 2"));
    const std::vector<CGuardEffect*> sparks = Below<CGuardEffect>(*defender);
    ASSERT_EQ(sparks.size(), 1u);
    ExpectNear(*sparks[0]->GetModel().GetWorldMatrix(),
               MatrixRotationY(-D3DX_PI / 2) * MatrixTranslation(0.8f, 1.4f, 2));

    auto attacker = Make(kGuardScript);
    m_stage.m_vecReports.clear();
    Judge(*attacker, "Rejected", *blow, *guard);
    EXPECT_THAT(m_stage.m_vecReports, ElementsAre("AddExgage 3"));
    EXPECT_THAT(attacker->m_vecRequests, IsEmpty());
    EXPECT_EQ(attacker->GetState().m_Status, "");
    EXPECT_THAT(Below<CFighterEffect>(*attacker), IsEmpty());
}

// A warning keeps the guard up for the frame ("EX_GUARDEND" fails), raises the guard, lets a
// braced fighter change its guard height, and adds up its heights.
TEST_F(CombatReactionTest, AWarningRaisesAndHoldsTheGuard) {
    auto fighter = Make(kGuardScript);
    Place(*fighter, {0, 0, 0}, {0, 0, 2});
    Request(*fighter, "RQ_BACKWARD");
    auto body = Record(CHitRecord::DAMAGE);
    auto low = Record(CHitRecord::ALERT, {}, 0, 0, 0, CHitRecord::LOW);
    auto high = Record(CHitRecord::ALERT, {}, 0, 0, 0, CHitRecord::HIGH);

    fighter->UpdateGuard();
    Judge(*fighter, "Alerted", *body, *low);
    EXPECT_EQ(fighter->GetState().m_Status, "ST_GUARD");
    fighter->UpdateGuard();
    Judge(*fighter, "Alerted", *body, *low);
    Judge(*fighter, "Alerted", *body, *high);
    EXPECT_EQ(fighter->GetState().m_nAlertHeights, 5);
    fighter->ExecuteRequest("EX_GUARDEND");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_GUARD");

    // Braced, the fighter may squat while warned, and not once the warning is over.
    Request(*fighter, "EX_FUNBARI");
    fighter->UpdateGuard();
    EXPECT_EQ(fighter->GetState().m_nAlertHeights, 0);
    EXPECT_EQ(fighter->GetRequests().at("RQ_SQUATBACKWARD").m_Kind, RequestKind::REJECT);
    Judge(*fighter, "Alerted", *body, *high);
    EXPECT_EQ(fighter->GetRequests().at("RQ_SQUATBACKWARD").m_Kind, RequestKind::REALTIME);
    Request(*fighter, "RQ_SQUATBACKWARD");
    EXPECT_EQ(fighter->GetState().m_Status, "ST_FUNBARISQUAT");
    Judge(*fighter, "Alerted", *body, *high);
    EXPECT_EQ(fighter->GetRequests().at("RQ_BACKWARD").m_Kind, RequestKind::REALTIME);
    fighter->UpdateGuard();
    EXPECT_EQ(fighter->GetRequests().at("RQ_BACKWARD").m_Kind, RequestKind::REJECT);
}

// Only a judge's message is one: the same name from a sphere's custom message (a text
// argument) or from the opponent (no record) does nothing.
TEST_F(CombatReactionTest, OnlyTheJudgesMessagesAreReactedTo) {
    auto fighter = Make({"BeginStatus|ST_START|MOT_START"});
    auto body = Record(CHitRecord::DAMAGE);
    const CString text("EX_DAMAGE1"), damaged("Damaged");
    for (const char* message : {"Guarded", "Rejected", "Attacked", "Damaged", "Alerted"}) {
        const CString name(message);
        fighter->OnMessage(&name, reinterpret_cast<uintptr_t>(&text), body.get());
    }
    auto blow = Record(CHitRecord::ATTACK, {}, 10, 20);
    fighter->ReceiveFromEnemy(damaged, reinterpret_cast<uintptr_t>(blow.get()));
    EXPECT_EQ(fighter->GetState().m_nVital, 700);
    EXPECT_THAT(fighter->m_vecRequests, IsEmpty());
    EXPECT_THAT(m_stage.m_vecReports, IsEmpty());
    EXPECT_THAT(Below<CFighterEffect>(*fighter), IsEmpty());
}

} // namespace
