// The moves at the opponent: Gastrov's trident and spear, and Quessa's strike that its motion
// moves onto the opponent.
#include "SpecialMoveFixture.h"
#include "engine/render/HGCamera.h"
#include "fighter/OpponentMoves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

const float kHalf = 0.70710678f;

// What the move submits for drawing.
std::vector<HGDrawable*> Drawn(CSpecialMove& move) {
    HGCamera camera("SYSTEM");
    g_pCurrentCamera = &camera;
    move.HandleEvent(EVT_DRAW, 0);
    g_pCurrentCamera = nullptr;
    return camera.GetDrawList();
}

// The trident plays at the fighter until its motion calls the spear (frame 12 of the test
// model); then the trident stands still and undrawn, and the spear plays two frames a game
// frame at the opponent, following it up into a jump, turned as the fighter faced when the
// move began. A second call starts the spear again; the move ends with the spear's motion.
TEST_F(SpecialMoveTest, TheSpearStrikesAtTheOpponentAndFollowsIt) {
    Pose({0, 0, 0}, D3DX_PI / 2, {3, 0, 1});
    auto* move = new CGastrovEX1(m_fighter);
    const uint64_t serial = move->GetLifeSerial();
    HGMotionObject& trident = move->GetMotion();
    HGMotionObject& spear = move->GetSpear();
    // Turning the fighter now changes nothing.
    Pose({0, 0, 0}, 0, {3, 0, 1});
    for (int frame = 1; frame < 12; ++frame) {
        Frame();
        EXPECT_EQ(trident.GetFrame(), frame);
        EXPECT_EQ(spear.GetMotionName(), "");
        EXPECT_THAT(Drawn(*move), ElementsAre(&trident));
    }
    Frame();
    ASSERT_EQ(spear.GetMotionName(), "MOT_GASTROV_EX1");
    EXPECT_EQ(spear.GetFrame(), 0);
    EXPECT_THAT(Drawn(*move), ElementsAre(&spear));

    for (int frame = 1; frame <= 6; ++frame) {
        const float height = 0.3f * static_cast<float>(frame);
        Pose({0, 0, 0}, 0, {3, height, 1});
        Frame();
        EXPECT_EQ(trident.GetFrame(), 12);
        EXPECT_EQ(spear.GetFrame(), 2 * frame);
        const D3DXMATRIX& world = *spear.GetWorldMatrix();
        ExpectNear(PositionOf(world), {3, height, 1});
        ExpectNear(ForwardOf(world), {1, 0, 0});
        EXPECT_THAT(Drawn(*move), ElementsAre(&spear));
    }

    const CString call("ToP2");
    move->OnMessage(&call, 0, nullptr);
    EXPECT_EQ(spear.GetFrame(), 0);
    const int32_t length = spear.GetModel()->GetMotionMap().at("MOT_GASTROV_EX1").GetTotalLength();
    // It shows its last frame after half its length; the next update ends the move.
    EXPECT_EQ(FramesUntilGone(serial), length / 2 + 1);
}

// Each "AdjustPos" stands the strike on the ground below the opponent, its forward axis level,
// pointing away from the fighter through the opponent; on one spot the fighter's orientation
// stays.
TEST_F(SpecialMoveTest, TheStrikeStandsBeyondTheOpponentFacingAwayFromTheFighter) {
    const struct {
        const char* name;
        D3DXVECTOR3 own;
        float yaw;
        D3DXVECTOR3 opponent;
        D3DXVECTOR3 forward;
    } cases[] = {
        {"ahead", {0, 0, 0}, 0, {0, 0, 3}, {0, 0, 1}},
        {"behind, both in the air", {2, 1.5f, 0}, 0, {-1, 0.8f, 0}, {-1, 0, 0}},
        {"aslant", {1, 0, 1}, D3DX_PI, {2, 0, 2}, {kHalf, 0, kHalf}},
        {"on one spot", {1, 0, 1}, D3DX_PI / 2, {1, 2, 1}, {1, 0, 0}},
    };
    auto* strike = new CQuessaEX1(m_fighter);
    HGMotionObject& model = strike->GetMotion();
    const CString adjust("AdjustPos");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pose(c.own, c.yaw, c.opponent);
        strike->OnMessage(&adjust, 0, nullptr);
        const D3DXMATRIX& world = *model.GetWorldMatrix();
        ExpectNear(PositionOf(world), {c.opponent.x, 0, c.opponent.z});
        ExpectNear(ForwardOf(world), c.forward);
        ExpectNear(UpOf(world), {0, 1, 0});
    }

    // Between two of its motion's calls (frames 0 and 10 of the test model) it stays put.
    Pose({0, 0, 0}, 0, {0, 0, 2});
    auto* second = new CQuessaEX1(m_fighter);
    Pose({0, 0, 0}, 0, {2, 0, 0});
    for (int frame = 1; frame <= 10; ++frame) {
        Frame();
        ExpectNear(PositionOf(*second->GetMotion().GetWorldMatrix()),
                   frame < 10 ? D3DXVECTOR3(0, 0, 2) : D3DXVECTOR3(2, 0, 0));
    }
    EndFighter(*strike);
    EndFighter(*second);
}

} // namespace
