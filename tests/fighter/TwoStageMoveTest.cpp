// The missile and the mine: one explosion, whatever comes first, where the flight last noted
// its place, and the flight model left alone once it has exploded.
#include "SpecialMoveFixture.h"
#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/render/HGCamera.h"
#include "fighter/TwoStageMoves.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

template <class Move>
CTwoStageMove* Make(CFighter* fighter) {
    return new Move(fighter);
}

int32_t Length(HGMotionObject& model, const CString& motion) {
    return model.GetModel()->GetMotionMap().at(motion).GetTotalLength();
}

// What reaches the move in the frame its flight shows its last frame (the judges come before
// its update) and in the frame after.
const struct {
    const char* name;
    std::vector<const char*> before, after;
    const char* ending;
} kOrders[] = {
    {"hit as the flight ends", {"Attacked"}, {}, "_NOCOL"},
    {"guarded as the flight ends", {"Rejected"}, {}, "_NOCOL"},
    {"guarded and hit as the flight ends", {"Rejected", "Attacked"}, {"Attacked"}, "_NOCOL"},
    {"the explosion hits after the flight ended", {}, {"Attacked", "Rejected"}, "_COL"},
};

TEST_F(SpecialMoveTest, TheFlightExplodesExactlyOnce) {
    for (auto make : {&Make<CBarrecCMD3>, &Make<CQuessaCMD2>}) {
        for (const auto& order : kOrders) {
            CTwoStageMove* move = make(m_fighter);
            const CString flight = move->GetMotion().GetMotionName();
            SCOPED_TRACE(std::string(flight) + ": " + order.name);
            const uint64_t serial = move->GetLifeSerial();
            const int32_t length = Length(move->GetMotion(), flight);
            for (int frame = 1; frame < length; ++frame)
                Frame();
            ASSERT_TRUE(move->GetMotion().IsMotionEnd());
            ASSERT_EQ(move->GetExplosion().GetMotionName(), "");

            for (const char* message : order.before)
                Strike(*move, message);
            Frame();
            for (const char* message : order.after)
                Strike(*move, message);
            HGMotionObject& explosion = move->GetExplosion();
            EXPECT_EQ(explosion.GetMotionName(), flight + order.ending);
            EXPECT_EQ(explosion.GetFrame(), 1);
            // The explosion shows its frames to the last, and the next update ends the move.
            const int32_t shown = Length(explosion, flight + order.ending);
            EXPECT_EQ(FramesUntilGone(serial), shown - 1);
        }
    }
    EXPECT_TRUE(Moves().empty());
}

// The explosion starts where the flight's position note last was, upright and unscaled; from
// then on the flight model stands on its frame and only the explosion is drawn.
TEST_F(SpecialMoveTest, TheExplosionStartsWhereTheFlightLastNotedItsPlace) {
    Pose({1, 0.5f, 2}, D3DX_PI / 2, {4, 0, 2});
    auto* missile = new CBarrecCMD3(m_fighter);
    HGMotionObject& flight = missile->GetMotion();
    HGMotionObject& explosion = missile->GetExplosion();
    const CPosNoteAttachment* note = nullptr;
    for (HGMessageListener* listener : flight.GetSender()->GetListeners())
        if (auto* found = dynamic_cast<const CPosNoteAttachment*>(listener))
            note = found;
    ASSERT_NE(note, nullptr);
    D3DXVECTOR3 noted;
    while (explosion.GetMotionName().empty()) {
        noted = PositionOf(note->GetWorldMatrix());
        Frame();
    }
    // The tip ran ahead along +x.
    EXPECT_GT(noted.x, 2.5f);
    D3DXMATRIX place;
    ExpectNear(*explosion.GetWorldMatrix(),
               *D3DXMatrixTranslation(&place, noted.x, noted.y, noted.z));

    const int32_t last = flight.GetFrame();
    HGCamera camera("SYSTEM");
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        g_pCurrentCamera = &camera;
        missile->HandleEvent(EVT_DRAW, 0);
        g_pCurrentCamera = nullptr;
        EXPECT_THAT(camera.GetDrawList(), ElementsAre(&explosion));
        camera.Render();
        EXPECT_EQ(flight.GetFrame(), last);
    }
    EndFighter(*missile);
}

// A flight that is struck before it noted any place explodes where it started.
TEST_F(SpecialMoveTest, AnUnnotedFlightExplodesWhereItStarted) {
    WriteGameFile("dat\\Fighter\\Quessa\\quessa_zirai.x", EmptyModel());
    WriteGameFile("dat\\Fighter\\Quessa\\quessa_zirai.mot",
                  Motion("MOT_QUESSA_CMD2", 0, Message("3", "PosNote", "1 2 3")));
    Pose({1, 0.5f, 2}, D3DX_PI / 2, {4, 0, 2});
    auto* mine = new CQuessaCMD2(m_fighter);
    // A message of the name is no position note.
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    Strike(*mine, "Attacked");
    ExpectNear(PositionOf(*mine->GetExplosion().GetWorldMatrix()), {1, 0.5f, 2});
    EXPECT_EQ(mine->GetExplosion().GetMotionName(), "MOT_QUESSA_CMD2_NOCOL");
    EndFighter(*mine);
}

} // namespace
