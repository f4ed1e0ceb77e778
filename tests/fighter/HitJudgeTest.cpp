// The two judges over records placed by hand. Side "A" attacks, side "D" defends; every record
// is named by its value A in the log.
#include "HitFixture.h"
#include "fighter/HitJudges.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Records = std::vector<std::unique_ptr<CHitRecord>>;
constexpr uint32_t kAllHeights = CHitRecord::LOW | CHitRecord::MID | CHitRecord::HIGH;

class HitJudgeTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(HitRecordRegistry::GetRecords().empty()); }

    std::vector<std::string> m_log;
    SideLog m_attacker{"A", m_log}, m_defender{"D", m_log};
    // Attack ids: the motion objects that made the spheres.
    HGMotionObject m_punch, m_kick, m_body, m_defenderMove;
};

TEST_F(HitJudgeTest, SpheresMeetUpToTheSumOfTheirRadii) {
    const struct {
        float x;
        bool meet;
    } cases[] = {{1.5f, true}, {2.0f, true}, {2.0001f, false}};
    for (const auto& c : cases) {
        m_log.clear();
        auto body =
            MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 2), {0, 1, 0}, 1);
        auto fist =
            MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::ATTACK, 0, 1), {c.x, 1, 0}, 1);
        EXPECT_EQ(body->GetRadius(), 1.0f);
        EXPECT_EQ(body->Meets(*fist), c.meet) << c.x;
        JudgeHits();
        EXPECT_EQ(m_log.size(), c.meet ? 2u : 0u) << c.x;
    }
}

// A guard stops only attacks that share one of its heights; others pass it and may hit.
TEST_F(HitJudgeTest, GuardsStopAttacksThatShareAHeight) {
    const struct {
        uint32_t attack, guard;
        bool guarded;
    } cases[] = {
        {CHitRecord::HIGH, CHitRecord::LOW | CHitRecord::MID, false},
        {CHitRecord::MID, CHitRecord::LOW | CHitRecord::MID, true},
        {CHitRecord::LOW | CHitRecord::HIGH, CHitRecord::HIGH, true},
        {0, kAllHeights, false},
    };
    for (const auto& c : cases) {
        m_log.clear();
        auto guard =
            MakeRecord(m_defender, m_body, HitValues(CHitRecord::GUARD, c.guard, 3), {0.3f, 1, 0});
        auto body = MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 2), {0, 1, 0});
        auto fist = MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::ATTACK, c.attack, 1),
                               {0.6f, 1, 0});
        JudgeHits();
        if (c.guarded)
            EXPECT_THAT(m_log, ElementsAre("D Guarded 1", "A Rejected 3")) << c.attack;
        else
            EXPECT_THAT(m_log, ElementsAre("A Attacked 2", "D Damaged 1")) << c.attack;
        EXPECT_EQ(fist->IsActive(), 0u);
    }
}

// All spheres of one motion object are one attack: one result a frame, from the first of them
// in the registry's order, and once it has hit or been guarded its spheres stay off; a sphere
// the same motion object makes later can hit again.
TEST_F(HitJudgeTest, AnAttackGivesOneResultAndIsThenSwitchedOff) {
    for (const int32_t guardHeights : {0, static_cast<int32_t>(kAllHeights)}) {
        SCOPED_TRACE(guardHeights ? "guarded" : "hit");
        m_log.clear();
        auto guard = MakeRecord(m_defender, m_defenderMove,
                                HitValues(CHitRecord::GUARD, guardHeights, 20), {0.5f, 1, 0});
        auto body = MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 10), {0, 1, 0});
        auto head =
            MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 11), {0, 1.2f, 0});
        Records fists;
        for (int32_t a : {1, 2})
            fists.push_back(MakeRecord(
                m_attacker, m_punch, HitValues(CHitRecord::ATTACK, kAllHeights, a), {0.4f, 1, 0}));
        JudgeHits();
        if (guardHeights)
            EXPECT_THAT(m_log, ElementsAre("D Guarded 1", "A Rejected 20"));
        else
            EXPECT_THAT(m_log, ElementsAre("A Attacked 10", "D Damaged 1"));
        for (const auto& fist : fists)
            EXPECT_EQ(fist->IsActive(), 0u);

        m_log.clear();
        JudgeHits();
        EXPECT_THAT(m_log, IsEmpty());

        auto later = MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::ATTACK, kAllHeights, 3),
                                {0.4f, 1, 0});
        JudgeHits();
        EXPECT_EQ(m_log.size(), 2u);
    }
}

// Spheres of one owner never meet, whoever made them: a special-move object's claimed spheres
// belong to its fighter.
TEST_F(HitJudgeTest, SpheresOfOneOwnerNeverMeet) {
    auto body = MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 1), {0, 1, 0});
    auto guard =
        MakeRecord(m_defender, m_body, HitValues(CHitRecord::GUARD, kAllHeights, 2), {0, 1, 0});
    auto own =
        MakeRecord(m_defender, m_body, HitValues(CHitRecord::ATTACK, kAllHeights, 3), {0, 1, 0});
    auto warning =
        MakeRecord(m_defender, m_body, HitValues(CHitRecord::ALERT, kAllHeights, 4), {0, 1, 0});
    SideLog projectile("P", m_log);
    auto claimed =
        MakeRecord(projectile, m_kick, HitValues(CHitRecord::ATTACK, kAllHeights, 5), {0, 1, 0});
    claimed->SetOwner(&m_defender);
    JudgeAlert();
    JudgeHits();
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_EQ(own->IsActive(), 1u);
}

// Guards first, then their attacks' rejections, then hits, then damage, each with the custom
// message its kind sends (an empty name too).
TEST_F(HitJudgeTest, MessagesGoOutInTheirOrderWithTheCustomMessages) {
    m_attacker.m_bCustomToo = m_defender.m_bCustomToo = true;
    auto guard = MakeRecord(
        m_defender, m_body,
        HitValues(CHitRecord::GUARD, kAllHeights, 20, {"GuardMsg", "g1", "Unsent", "g2"}),
        {0, 1, 0});
    auto body = MakeRecord(m_defender, m_body,
                           HitValues(CHitRecord::DAMAGE, 0, 10, {"BodyMsg", "d1", "Unsent", "d2"}),
                           {0, 3, 0});
    auto punch = MakeRecord(
        m_attacker, m_punch,
        HitValues(CHitRecord::ATTACK, kAllHeights, 1, {"Unsent", "a1", "Cancel", "RQ_X"}),
        {0, 1, 0});
    auto kick = MakeRecord(
        m_attacker, m_kick,
        HitValues(CHitRecord::ATTACK, CHitRecord::LOW, 2, {"", "RQ_Y", "Unsent", "a2"}), {0, 3, 0});
    JudgeHits();
    EXPECT_THAT(m_log,
                ElementsAre("D Guarded 1", "D GuardMsg 'g1'", "A Rejected 20", "A Cancel 'RQ_X'",
                            "A Attacked 10", "A  'RQ_Y'", "D Damaged 2", "D BodyMsg 'd1'"));
}

// A warning is judged without heights and sends nothing more; every warning zone of an attack
// warns, so their heights add up.
TEST_F(HitJudgeTest, EveryWarningZoneOfAnAttackWarns) {
    auto body =
        MakeRecord(m_defender, m_body,
                   HitValues(CHitRecord::DAMAGE, 0, 10, {"BodyMsg", "d1", "", ""}), {0, 1, 0});
    auto low = MakeRecord(
        m_attacker, m_punch,
        HitValues(CHitRecord::ALERT, CHitRecord::LOW, 1, {"AlertMsg", "x", "", ""}), {0.5f, 1, 0});
    auto high = MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::ALERT, CHitRecord::HIGH, 2),
                           {0.5f, 1, 0});
    auto far =
        MakeRecord(m_attacker, m_kick, HitValues(CHitRecord::ALERT, kAllHeights, 3), {5, 1, 0});
    JudgeAlert();
    EXPECT_THAT(m_log, ElementsAre("D Alerted 1", "D Alerted 2"));
    EXPECT_EQ(low->IsActive(), 1u);
}

// Two fighters that warn each other in one frame: only the one met first is warned.
TEST_F(HitJudgeTest, OfTwoFightersWarningEachOtherOnlyTheFirstMetIsWarned) {
    static_assert(!ALERT_ONCE_PER_ATTACK);
    auto attackerBody =
        MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::DAMAGE, 0, 10), {-0.5f, 1, 0});
    auto defenderBody =
        MakeRecord(m_defender, m_body, HitValues(CHitRecord::DAMAGE, 0, 20), {0.5f, 1, 0});
    auto attackerWarning =
        MakeRecord(m_attacker, m_punch, HitValues(CHitRecord::ALERT, kAllHeights, 1), {0, 1, 0}, 1);
    auto defenderWarning =
        MakeRecord(m_defender, m_body, HitValues(CHitRecord::ALERT, kAllHeights, 2), {0, 1, 0}, 1);
    JudgeAlert();
    EXPECT_THAT(m_log, ElementsAre("D Alerted 1"));
}

} // namespace
