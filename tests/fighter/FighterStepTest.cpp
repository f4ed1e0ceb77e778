/*
 * Tests one update step of a fighter: frame counting, draining pending damage, pushing apart and
 * pulling back, gravity and landing, the get-up countdown, the throw window and turning toward the
 * opponent. Each test builds fighters with the fixture's Make, writes state fields directly, sends
 * one or more updates and checks the state or the requests the fighter raised. A fighter sees its
 * opponent only through SetOpponentState, so a test that cares about the opponent sets that state
 * before stepping.
 */
#include "FighterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A script of one row: the fighter begins in ST_START with MOT_START and has no requests, so
// anything that changes in a step comes from the step itself.
const std::vector<std::string> kStill = {"BeginStatus|ST_START|MOT_START"};

// One update event with argument 0 is one frame for every count in these tests.
void Step(CFighter& fighter) {
    fighter.HandleEvent(EVT_UPDATE, 0);
}

// Each fighter sees the other as it was at the start of the frame, as the stage hands them
// over.
void StepBoth(CFighter& a, CFighter& b) {
    // Both states are copied before either fighter steps; otherwise b would see a's position after
    // a's step and be pushed from the wrong place.
    const CFighterState stateA = a.GetState(), stateB = b.GetState();
    a.SetOpponentState(stateB);
    b.SetOpponentState(stateA);
    Step(a);
    Step(b);
}

// For a rotation about y alone, q = (0, sin(θ/2), 0, cos(θ/2)), so 2·atan2(y, w) gives θ back; for
// example q = {0, 1, 0, 0} gives π.
float Yaw(const D3DXQUATERNION& q) {
    return 2 * std::atan2(q.y, q.w);
}

// Angle 0 is straight ahead on +z and π/2 is on +x, the same turn that a yaw of π/2 applies to a
// forward velocity.
D3DXVECTOR3 AtAngle(float angle, float distance) {
    return {std::sin(angle) * distance, 0, std::cos(angle) * distance};
}

int Count(const std::vector<CString>& requests, const char* name) {
    return static_cast<int>(std::count(requests.begin(), requests.end(), name));
}

} // namespace

// Side 0 is made at x = -1 and side 1 at x = +1, each already turned so the angle to the other is
// zero.
TEST_F(FighterTest, BothSidesStartFacingTheCentre) {
    auto left = Make(kStill, 0);
    auto right = Make(kStill, 1);
    EXPECT_TRUE(left->GetState().m_vPos == D3DXVECTOR3(-1, 0, 0));
    EXPECT_TRUE(right->GetState().m_vPos == D3DXVECTOR3(1, 0, 0));
    left->SetOpponentState(right->GetState());
    right->SetOpponentState(left->GetState());
    EXPECT_NEAR(left->AngleToOpponent(), 0, 1e-6);
    EXPECT_NEAR(right->AngleToOpponent(), 0, 1e-6);
    EXPECT_EQ(left->GetSide(), 0);
    EXPECT_EQ(right->GetSide(), 1);
}

TEST_F(FighterTest, TheStepCountsTheStatusFramesClearsFrameFlagsAndDrainsPendingDamage) {
    // Pending damage drains by 0.2 a step and stops at zero: 1.0 gives 0.8, while 0.2 and 0.1 both
    // give 0, not -0.1.
    const struct { float pending, after; } cases[] = {{1.0f, 0.8f}, {0.2f, 0}, {0.1f, 0}, {0, 0}};
    for (const auto& c : cases) {
        auto fighter = Make(kStill);
        CFighterState& state = fighter->GetState();
        state.m_fPendingDamage = c.pending;
        // Both flags start at 1 to show the step clears them; the status frame count goes from 4
        // to 5.
        state.m_bMuboubi = state.m_bShutterChance = 1;
        state.m_nStatusFrames = 4;
        Step(*fighter);
        EXPECT_NEAR(state.m_fPendingDamage, c.after, 1e-6) << c.pending;
        EXPECT_EQ(state.m_bMuboubi, 0);
        EXPECT_EQ(state.m_bShutterChance, 0);
        EXPECT_EQ(state.m_nStatusFrames, 5);
    }
}

// Overlapping fighters each move away by a third of the overlap; at distance zero each goes
// back toward its own starting side.
TEST_F(FighterTest, FightersTooCloseArePushedApart) {
    // Fighters closer than 0.7 on the floor are pushed. At 0.5 apart the overlap is 0.2, so each
    // moves 0.2/3 and they end 0.633 apart. A height difference of 1.5 still counts, but 3 does
    // not.
    const struct {
        const char* name;
        D3DXVECTOR3 left, right;
        float distanceAfter;
    } cases[] = {
        {"0.5 apart", {-0.25f, 0, 0}, {0.25f, 0, 0}, 0.5f + 2 * 0.2f / 3},
        {"0.7 apart", {-0.35f, 0, 0}, {0.35f, 0, 0}, 0.7f},
        {"one above the other's head", {0, 3, 0}, {0.3f, 0, 0}, 0.3f},
        {"spans touching", {0, 1.5f, 0}, {0.3f, 0, 0}, 0.3f + 2 * 0.4f / 3},
        {"on one spot", {0, 0, 1}, {0, 0, 1}, 2 * 0.7f / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto left = Make(kStill, 0);
        auto right = Make(kStill, 1);
        left->GetState().m_vPos = c.left;
        right->GetState().m_vPos = c.right;
        StepBoth(*left, *right);
        const D3DXVECTOR3 apart = right->GetState().m_vPos - left->GetState().m_vPos;
        EXPECT_NEAR(std::hypot(apart.x, apart.z), c.distanceAfter, 1e-5);
        // The "on one spot" case has no direction between the fighters, so this checks the push
        // gave no NaN.
        EXPECT_TRUE(std::isfinite(left->GetState().m_vPos.x));
        // Heights are never pushed.
        EXPECT_EQ(left->GetState().m_vPos.y, c.left.y);
    }
}

// The point (3, 2, 8) lies about 8.54 from the centre on the floor; it is scaled back to 5 along
// the same line, so x/z stays 3/8 and y stays 2.
TEST_F(FighterTest, AFighterTooFarAwayIsPulledBackToFive) {
    auto fighter = Make(kStill);
    Place(*fighter, {3, 2, 8}, {0, 0, 0});
    Step(*fighter);
    const D3DXVECTOR3& pos = fighter->GetState().m_vPos;
    EXPECT_NEAR(std::hypot(pos.x, pos.z), 5, 1e-5);
    EXPECT_NEAR(pos.x / pos.z, 3.0f / 8.0f, 1e-5);
    EXPECT_EQ(pos.y, 2);
}

// Gravity pulls only off the floor; landing needs a fall onto it and raises "EX_LAND".
TEST_F(FighterTest, GravityAndLanding) {
    // Gravity takes 0.01 from the rising speed before the fighter moves. In "falls onto the
    // floor", vy goes to -0.02 and y to -0.005; y is then held at 0 and vy cleared, which raises
    // one landing.
    const struct {
        const char* name;
        int gravity;
        float y, vy;
        int steps;
        float yAfter, vyAfter;
        int landings;
    } cases[] = {
        {"falls onto the floor", 1, 0.015f, -0.01f, 1, 0, 0, 1},
        {"starts to fall", 1, 1, 0, 2, 1 - 0.01f - 0.02f, -0.02f, 0},
        {"rises for ever without gravity", 0, 1, 0.1f, 10, 2, 0.1f, 0},
        {"no gravity on the floor", 1, 0, 0, 3, 0, 0, 0},
        {"standing on the floor is no landing", 0, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fighter = Make(kStill);
        // The opponent stands 2 straight ahead, far from the push distance and needing no turn.
        Place(*fighter, {0, c.y, 0}, {0, 0, 2});
        fighter->GetState().m_bGravity = c.gravity;
        fighter->GetState().m_vVelocity.y = c.vy;
        for (int i = 0; i < c.steps; ++i)
            Step(*fighter);
        EXPECT_NEAR(fighter->GetState().m_vPos.y, c.yAfter, 1e-5);
        EXPECT_NEAR(fighter->GetState().m_vVelocity.y, c.vyAfter, 1e-6);
        EXPECT_EQ(Count(fighter->m_vecRequests, "EX_LAND"), c.landings);
    }

    // The velocity is the fighter's own: forward is where it looks.
    auto fighter = Make(kStill);
    Place(*fighter, {0, 0, 0}, {0, 0, 2});
    // A yaw of π/2 with following off keeps the turn, so the forward speed of 0.5 on z moves the
    // fighter 0.5 along x.
    D3DXQuaternionRotationYawPitchRoll(&fighter->GetState().m_qRot, D3DX_PI / 2, 0, 0);
    fighter->GetState().m_bFollow = 0;
    fighter->GetState().m_vVelocity = {0, 0, 0.5f};
    Step(*fighter);
    EXPECT_NEAR(fighter->GetState().m_vPos.x, 0.5f, 1e-6);
    EXPECT_NEAR(fighter->GetState().m_vPos.z, 0, 1e-6);
}

// "EX_GETUP" is raised whenever the counter stands at 0 after counting down, while the
// fighter has vital left.
TEST_F(FighterTest, TheGetUpCountdown) {
    // With vital above zero, a counter at 0 raises an event every step. A counter of 60 reaches 0
    // on step 60, and steps 61 and 62 raise two more. With vital 0 or below, nothing is raised and
    // a counter of 10 stays 10.
    const struct {
        int vital, counter, steps;
        int events, counterAfter;
    } cases[] = {
        {700, 0, 3, 3, 0},   {700, 60, 59, 0, 1}, {700, 60, 60, 1, 0},
        {700, 60, 62, 3, 0}, {0, 0, 3, 0, 0},     {-5, 10, 3, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vital << " " << c.counter << " " << c.steps);
        auto fighter = Make(kStill);
        fighter->GetState().m_nVital = c.vital;
        fighter->GetState().m_nGetupCounter = c.counter;
        for (int i = 0; i < c.steps; ++i)
            Step(*fighter);
        EXPECT_EQ(Count(fighter->m_vecRequests, "EX_GETUP"), c.events);
        EXPECT_EQ(fighter->GetState().m_nGetupCounter, c.counterAfter);
    }
}

// A throw is within reach only while both stand on the floor at most 1.2 apart; out of reach
// a waiting throw is dropped.
TEST_F(FighterTest, TheThrowWindow) {
    // A distance of 1.2 is still in reach and 1.21 is not; either fighter 0.001 off the floor is
    // out of reach.
    const struct {
        float ownY, otherY, distance;
        bool inReach;
    } cases[] = {
        {0, 0, 1.2f, true},    {0, 0, 0.8f, true},    {0, 0, 1.21f, false},
        {0.001f, 0, 1, false}, {0, 0.001f, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownY << " " << c.otherY << " " << c.distance);
        // The script makes RQ_BEHIND REJECT, yet in reach both requests become EXECUTE, so the
        // step sets their kinds from the reach whatever the script says.
        auto fighter = Make({"BeginStatus|ST_START|MOT_START", "RQ_THROW|ST_THROW|EXECUTE",
                             "RQ_BEHIND|ST_THROW|REJECT", "BeginStatus|ST_THROW|MOT_THROW"});
        Place(*fighter, {0, c.ownY, 0}, {0, c.otherY, c.distance});
        Step(*fighter);
        const RequestKind kind = c.inReach ? RequestKind::EXECUTE : RequestKind::REJECT;
        EXPECT_EQ(fighter->GetRequests().at("RQ_THROW").m_Kind, kind);
        EXPECT_EQ(fighter->GetRequests().at("RQ_BEHIND").m_Kind, kind);

        auto thrower = Make({"BeginStatus|ST_START|MOT_START", "RQ_THROW|ST_THROW|EXECUTE",
                             "BeginStatus|ST_THROW|MOT_THROW"});
        Place(*thrower, {0, c.ownY, 0}, {0, c.otherY, c.distance});
        // The throw is asked for before the step; the buffer is empty afterwards both in and out
        // of reach, so no throw waits for later.
        Request(*thrower, "RQ_THROW");
        Step(*thrower);
        EXPECT_EQ(thrower->GetState().m_Status, c.inReach ? "ST_THROW" : "");
        EXPECT_EQ(thrower->GetBuffered(), "");
    }
}

// The fighter turns 40 % of the way toward an opponent in front of it each frame, and toward
// one anywhere while it refollows, until the opponent is in front.
TEST_F(FighterTest, FollowingAndTheBehindFlag) {
    // Behind, at 120°, nothing turns. Refollowing turns 40 %, 48°, leaving the opponent 72° off,
    // so refollow ends. At 170° the turn is 68°, leaving it 102° off, so refollow stays.
    const float pi = D3DX_PI;
    const struct {
        const char* name;
        int follow, refollow;
        float angle, distance;
        float yaw;
        int refollowAfter, behind;
    } cases[] = {
        {"in front", 1, 0, pi / 4, 2, 0.4f * pi / 4, 0, 0},
        {"in front, following off", 0, 0, pi / 4, 2, 0, 0, 0},
        {"too close to turn to", 1, 0, pi / 4, 0.15f, 0, 0, 0},
        {"behind", 1, 0, 2 * pi / 3, 2, 0, 0, 1},
        {"behind, refollowing into view", 0, 1, 2 * pi / 3, 2, 0.4f * 2 * pi / 3, 0, 0},
        {"behind, refollowing still behind", 1, 1, 17 * pi / 18, 2, 0.4f * 17 * pi / 18, 1, 0},
        {"refollowing on the opponent's spot", 0, 1, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fighter = Make(kStill);
        Place(*fighter, {0, 0, 0}, AtAngle(c.angle, c.distance));
        CFighterState other = fighter->GetOpponentState();
        // Raising the opponent out of the push keeps the 0.15 distance unchanged through the step.
        other.m_vPos.y = 3; // out of the push
        fighter->SetOpponentState(other);
        fighter->GetState().m_bFollow = c.follow;
        fighter->GetState().m_bRefollow = c.refollow;
        Step(*fighter);
        const CFighterState& state = fighter->GetState();
        EXPECT_NEAR(Yaw(state.m_qRot), c.yaw, 1e-5);
        EXPECT_EQ(state.m_bRefollow, c.refollowAfter);
        EXPECT_EQ(state.m_bBehind, c.behind);
        // The case on the opponent's spot has no direction to turn toward, so this checks the
        // rotation did not become NaN.
        EXPECT_TRUE(std::isfinite(state.m_qRot.w));
    }
}
