// The moves that move themselves: where they fly frame by frame, where and when they come
// down, and what a hit does to the flying figure.
#include "SpecialMoveFixture.h"
#include "fighter/CExplosionEffect.h"
#include "fighter/SelfMovingMoves.h"
#include "tests/engine/core/ScriptedRand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::IsEmpty;

namespace {

template <class Move>
CSpecialMove* Make(CFighter* fighter) {
    return new Move(fighter);
}

template <int Shot>
CSpecialMove* Fire(CFighter* fighter) {
    return new CBarrec9milli(fighter, Shot);
}

// Made by a fighter at height `height` over the origin, facing +z: the update that ends the
// move, where it stood at its last step and whether it exploded there. The test models'
// motions last 40 frames (bullet, grenade), 60 (cat, two a game frame) and 30 (figure).
const struct {
    const char* name;
    CSpecialMove* (*make)(CFighter*);
    float height;
    int end;
    D3DXVECTOR3 last;
    bool explodes;
} kFlights[] = {
    // Straight ahead until the motion ends; it does not move in the update that ends it.
    {"level shot", &Fire<CBarrec9milli::LEVEL>, 0, 40, {0, 0.95f, 0.82f + 39 * 0.07f}, false},
    // Exactly on the ground after its first step.
    {"level shot from below", &Fire<CBarrec9milli::LEVEL>, -0.95f, 1, {0, 0, 0.89f}, false},
    // 45 degrees down, 0.0495 down and ahead a frame, from 0.47 up.
    {"downward shot", &Fire<CBarrec9milli::DOWNWARD>, 0, 10, {0, -0.025f, 1.245f}, false},
    // Lands in its 33rd frame 2.31 ahead of where it started.
    {"grenade", &Make<CBarrecGrenade>, 0, 33, {0, -0.0115f, 0.23f + 2.31f}, true},
    // Thrown in a jump it falls longer, and still explodes on the ground.
    {"grenade in a jump", &Make<CBarrecGrenade>, 0.3f, 39, {0, -0.04f, 0.23f + 39 * 0.07f}, true},
    // Too high to land before its motion ends: it vanishes.
    {"grenade from high up",
     &Make<CBarrecGrenade>,
     10,
     40,
     {0, 10.83f - 0.0015f * 39 * 40 / 2, 0.23f + 39 * 0.07f},
     false},
    // Rises, falls and lands in its 27th frame 1.62 ahead of where it started.
    {"cat", &Make<CFendralCMD2>, 0, 27, {-0.07f, -0.08f, 0.37f + 1.62f}, false},
    // From 1.0 behind at a height of 1.5 through the fighter, 0.2 a frame.
    {"figure", &Make<CCorvaneEX1>, 0, 30, {0, 1.5f, -1 + 29 * 0.2f}, false},
};

TEST_F(SpecialMoveTest, SelfMovingMovesFlyAndComeDownWhereTheyShould) {
    for (const auto& flight : kFlights) {
        SCOPED_TRACE(flight.name);
        Pose({0, flight.height, 0}, 0, {0, 0, 5});
        CSpecialMove* move;
        {
            ScriptedRand random({16384});
            move = flight.make(m_fighter);
        }
        PathRecorder path(move->GetMotion());
        EXPECT_EQ(FramesUntilGone(move->GetLifeSerial()), flight.end);
        ASSERT_FALSE(path.m_vecPath.empty());
        ExpectNear(path.m_vecPath.back(), flight.last, 1e-4f);

        const std::vector<CExplosionEffect*> explosions = Below<CExplosionEffect>(*m_fighter);
        ASSERT_EQ(explosions.size(), flight.explodes ? 1u : 0u);
        if (flight.explodes) {
            ExpectNear(PositionOf(*explosions[0]->GetModel().GetWorldMatrix()), flight.last);
            delete explosions[0];
        }
    }
}

// How long a motion must last for the object to come down, made by a fighter whose feet are at
// the height: one frame past the update that lands it above (the cat: two a game frame), so
// that the test models' motions of 40 frames just hold the grenade thrown from 0.3 up, and not
// one thrown from 10 up.
TEST(SelfMovingMoveLengthTest, AFlightThatComesDownSaysHowLongItsMotionMustLast) {
    const struct {
        const char* name;
        int32_t (*frames)(float height);
        float height;
        int32_t least;
    } flights[] = {
        {"downward shot", &CBarrec9milli::MotionFramesToLand, 0, 11},
        {"grenade", &CBarrecGrenade::MotionFramesToLand, 0, 34},
        {"grenade in a jump", &CBarrecGrenade::MotionFramesToLand, 0.3f, 40},
        {"cat", &CFendralCMD2::MotionFramesToLand, 0, 54},
    };
    for (const auto& flight : flights)
        EXPECT_EQ(flight.frames(flight.height), flight.least) << flight.name;
    EXPECT_GT(CBarrecGrenade::MotionFramesToLand(10), 40);
}

// The cat's motion runs two frames a game frame while it is in the air.
TEST_F(SpecialMoveTest, TheCatsMotionRunsAtTwiceItsPace) {
    auto* cat = new CFendralCMD2(m_fighter);
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(cat->GetMotion().GetFrame(), 2 * frame);
    }
    EndFighter(*cat);
}

// Struck, the figure fades with "MOT_HIDE" and flies on; struck again, the fade starts anew.
// While the fighter stands still (a hit-stop), so does the figure.
TEST_F(SpecialMoveTest, AStruckFigureFadesAndFliesOn) {
    auto* figure = new CCorvaneEX1(m_fighter);
    const uint64_t serial = figure->GetLifeSerial();
    HGMotionObject& model = figure->GetMotion();
    Frame();
    Strike(*figure, "Attacked");
    EXPECT_EQ(model.GetMotionName(), "MOT_HIDE");
    EXPECT_EQ(model.GetFrame(), 0);
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const D3DXVECTOR3 before = PositionOf(*model.GetWorldMatrix());
    m_fighter->BlockEvent(EVT_UPDATE);
    Frame();
    m_fighter->UnblockEvent(EVT_UPDATE);
    ExpectNear(PositionOf(*model.GetWorldMatrix()), before);
    EXPECT_EQ(model.GetFrame(), 4);

    Strike(*figure, "Rejected");
    EXPECT_EQ(model.GetFrame(), 0);
    const int32_t hide = model.GetModel()->GetMotionMap().at("MOT_HIDE").GetTotalLength();
    EXPECT_EQ(FramesUntilGone(serial), hide);
    EXPECT_THAT(Moves(), IsEmpty());
}

} // namespace
