// Two fighters of the game's data pushed together on the floor keep their bodies apart: walking
// into each other, and each dashing into the other standing, their damage spheres never meet.
// (Two fighters dashing into each other at once come closer: each step pushes a fighter back
// by a third of the overlap only, from where the other stood a frame before.)
#include "FighterFixture.h"
#include "GameFighterFixture.h"
#include "StageStandIn.h"
#include "fighter/CHitRecord.h"
#include "fighter/FighterFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int32_t kDamage = 1;

class FighterBodiesTest : public GameFighterTest {
protected:
    // Both built by id, facing each other a little more than a step apart, in their stance.
    void Build(int32_t first, int32_t second) {
        m_stage.reset();
        m_fighters.clear();
        for (int16_t side = 0; side < 2; ++side) {
            m_fighters.emplace_back(CreateFighter(side == 0 ? first : second, m_resources.get(),
                                                  &m_stages[side], side, 0));
            ASSERT_NE(m_fighters.back(), nullptr);
        }
        Side(0).GetState().m_vPos = {-0.5f, 0, 0};
        Side(1).GetState().m_vPos = {0.5f, 0, 0};
        m_stage = std::make_unique<StageStandIn>(Side(0), Side(1));
        m_stage->Run(70, [](int) {});
        ASSERT_EQ(Side(0).GetState().m_Status, "ST_NEUTRAL");
        ASSERT_EQ(Side(1).GetState().m_Status, "ST_NEUTRAL");
    }
    void TearDown() override {
        m_stage.reset();
        GameFighterTest::TearDown();
    }

    CFighter& Side(int side) { return *m_fighters[size_t(side)]; }

    // How far apart the two fighters' damage spheres are at the closest (negative: they meet).
    float Gap() {
        float gap = 1e9f;
        for (const auto& [key0, a] : HitRecordRegistry::GetRecords())
            for (const auto& [key1, b] : HitRecordRegistry::GetRecords())
                if (a->GetKind() == kDamage && b->GetKind() == kDamage &&
                    a->GetOwner() == static_cast<HGMessageListener*>(&Side(0)) &&
                    b->GetOwner() == static_cast<HGMessageListener*>(&Side(1))) {
                    const D3DXVECTOR3 apart = a->GetCentre() - b->GetCentre();
                    gap = std::min(gap, D3DXVec3Length(&apart) - a->GetRadius() - b->GetRadius());
                }
        return gap;
    }

    std::unique_ptr<StageStandIn> m_stage;
};

} // namespace

TEST_F(FighterBodiesTest, FightersPushedTogetherOnTheFloorKeepTheirBodiesApart) {
    for (int32_t first = 0; first < FIGHTER_COUNT; ++first)
        for (int32_t second = first; second < FIGHTER_COUNT; ++second) {
            SCOPED_TRACE(GetFighterName(first) + " and " + GetFighterName(second));
            Build(first, second);
            float gap = Gap(), closest = 1e9f;
            m_stage->Run(
                150,
                [&](int frame) {
                    // Both walk in; then each dashes in while the other stands, the held
                    // direction sent every frame as a player's controller sends it.
                    const char* held = frame <= 50 ? "RQ_FORWARD" : "RQ_NEUTRAL";
                    for (int side = 0; side < 2; ++side)
                        Request(Side(side), frame == 60 + 40 * side ? "RQ_DASH" : held);
                },
                [&] {
                    gap = std::min(gap, Gap());
                    const D3DXVECTOR3 apart = Side(0).GetState().m_vPos - Side(1).GetState().m_vPos;
                    closest = std::min(closest, std::hypot(apart.x, apart.z));
                });
            // They did come as close as the push-apart lets them.
            EXPECT_LT(closest, 0.65f);
            EXPECT_GE(gap, 0.0f);
        }
}
