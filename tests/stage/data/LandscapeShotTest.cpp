// Each stage's landscape as the build made it, drawn from the fight's camera at the start of a
// round and from behind the fight: the ground before the fighters, the scenery round them and
// the sky above are all seen, no pixel is left undrawn, and no two stages look alike. A camera
// backed off farther than the fight sends it still sees the fighters.
#include "stage/StageLandscapes.h"
#include "tests/stage/data/StageDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kChannels[] = {0, 8, 16};

struct Box {
    int top, bottom; // rows, bottom just outside
};
constexpr Box kWhole{0, kHeight}, kUpperHalf{0, kHeight / 2}, kFloorBeforeTheFight{432, kHeight};

// The share of the box's pixels for which the test holds.
template <class Test>
double Share(const Box& box, Test test) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = 0; x < kWidth; ++x)
            count += test(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) ? 1 : 0;
    return double(count) / double((box.bottom - box.top) * kWidth);
}

int Luminance(uint32_t pixel) {
    return (Channel(pixel, 16) * 3 + Channel(pixel, 8) * 6 + Channel(pixel, 0)) / 10;
}

// How much of two pictures' colours they have in common, from 0 to 1: their histograms of four
// levels a channel, intersected.
double CommonColours(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::array<int, 64> ha{}, hb{};
    const auto bin = [](uint32_t p) {
        return (Channel(p, 16) / 64) * 16 + (Channel(p, 8) / 64) * 4 + Channel(p, 0) / 64;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        ++ha[size_t(bin(a[i]))];
        ++hb[size_t(bin(b[i]))];
    }
    int common = 0;
    for (size_t i = 0; i < ha.size(); ++i)
        common += std::min(ha[i], hb[i]);
    return double(common) / double(a.size());
}

class LandscapeShotTest : public StageDataTest {
protected:
    // The picture of the landscape's draw event with only the parts asked for shown, taken by
    // the screen's camera or the one given.
    std::vector<uint32_t> Draw(CLandscape& landscape, bool ground, bool building, bool sky,
                               HGCamera* camera = nullptr) {
        const auto show = [](HGDrawable* part, bool shown) {
            if (shown)
                part->Show();
            else
                part->Hide();
        };
        show(landscape.GetGround(), ground);
        show(landscape.GetBuilding(), building);
        show(landscape.GetSky(), sky);
        RenderWith(camera ? *camera : m_camera, [&] { landscape.HandleEvent(EVT_DRAW, 0); });
        show(landscape.GetGround(), true);
        show(landscape.GetBuilding(), true);
        show(landscape.GetSky(), true);
        return m_pixels;
    }
};

} // namespace

TEST_F(LandscapeShotTest, GroundSceneryAndSkyAreSeenAndTheStagesLookApart) {
    const struct {
        const char* name;
        D3DXVECTOR3 eye;
        bool skyAhead;
    } views[] = {
        // Where the fight's camera stands when the round starts, looking at the fighters.
        {"facing the fight", {0, 1.2f, -3.6f}, true},
        {"from behind the fight", {0, 1.2f, 3.6f}, false},
    };
    std::vector<std::vector<uint32_t>> seen;
    for (int id = 0; id < STAGE_COUNT; ++id) {
        std::unique_ptr<CLandscape> landscape = CreateLandscape(id, m_resources.get(), &m_parent);
        ASSERT_NE(landscape, nullptr);
        landscape->CreateAmbience();
        for (int step = 0; step < 3; ++step)
            landscape->HandleEvent(EVT_UPDATE, 0);
        for (const auto& view : views) {
            SCOPED_TRACE(std::string(GetStageScenery(StageId(id)).word) + ", " + view.name);
            Look(view.eye, {0, 1, 0});
            const std::vector<uint32_t> all = Draw(*landscape, true, true, true);
            const std::vector<uint32_t> ground = Draw(*landscape, true, false, false);
            const std::vector<uint32_t> sky = Draw(*landscape, false, false, true);
            // The sky lies all round the eye: nothing is left at the clear colour.
            EXPECT_LT(Share(kWhole, [&](size_t i) { return (all[i] & 0xFFFFFF) == 0; }), 0.001);
            // The floor in front of the fighters is the ground, lit, at most with light added
            // over it (a sun's glare).
            EXPECT_GT(Share(kFloorBeforeTheFight,
                            [&](size_t i) {
                                return Near(all[i], ground[i], 2) ||
                                       std::all_of(std::begin(kChannels), std::end(kChannels),
                                                   [&](int shift) {
                                                       return Channel(all[i], shift) >=
                                                              Channel(ground[i], shift);
                                                   });
                            }),
                      0.95);
            EXPECT_GT(Share(kFloorBeforeTheFight, [&](size_t i) { return Luminance(all[i]) > 40; }),
                      0.75);
            // Scenery stands round the fight, neither ground nor sky.
            EXPECT_GT(Share(kWhole,
                            [&](size_t i) {
                                return !Near(all[i], ground[i], 8) && !Near(all[i], sky[i], 8);
                            }),
                      0.1);
            if (view.skyAhead) {
                EXPECT_GT(Share(kUpperHalf,
                                [&](size_t i) {
                                    return Near(all[i], sky[i], 2) && Luminance(all[i]) > 0;
                                }),
                          0.01);
                seen.push_back(all);
            }
        }
    }
    EXPECT_TRUE(m_boxes.texts.empty()) << m_boxes.texts.front();
    for (size_t a = 0; a < seen.size(); ++a)
        for (size_t b = a + 1; b < seen.size(); ++b)
            EXPECT_LT(CommonColours(seen[a], seen[b]), 0.6) << a << " and " << b;
}

// Seen from 10 units in front of the fight, farther than the fight's camera ever backs off (the
// data checker works out how far, towards every side), nothing of the stage stands between the
// camera and fighters 7.7 apart along the line they start on. Only what lies nearer than the
// fighters is drawn (the far plane at their distance), and where they stand on the screen nothing
// is. The camera is a photograph's, which draws the stage but not the sun's flare laid over the
// screen.
TEST_F(LandscapeShotTest, NothingStandsBetweenTheCameraBackedOffAndTheFighters) {
    constexpr float kDistance = 10;
    HGCamera camera("USER");
    m_camera.Share(camera);
    D3DXMATRIX nearer, view;
    D3DXMatrixPerspectiveFovLH(&nearer, D3DX_PI / 4, float(kWidth) / float(kHeight), 0.2f,
                               kDistance);
    camera.SetMatrix(D3DTS_PROJECTION, nearer);
    const D3DXVECTOR3 eye(0, 1, -kDistance), at(0, 1, 0), up(0, 1, 0);
    camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    // The fighters, 3.85 units either side of the centre and up to 2 units tall, above their
    // feet: the floor nearer than them lies lower on the screen.
    constexpr int kLeft = 97, kRight = 543;
    constexpr Box kFighters{182, 290};
    for (int id = 0; id < STAGE_COUNT; ++id) {
        SCOPED_TRACE(GetStageScenery(StageId(id)).word);
        std::unique_ptr<CLandscape> landscape = CreateLandscape(id, m_resources.get(), &m_parent);
        ASSERT_NE(landscape, nullptr);
        landscape->CreateAmbience();
        landscape->HandleEvent(EVT_UPDATE, 0);
        const std::vector<uint32_t> building = Draw(*landscape, false, true, false, &camera);
        int drawn = 0;
        for (int y = kFighters.top; y < kFighters.bottom; ++y)
            for (int x = kLeft; x < kRight; ++x)
                drawn += (building[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF) != 0;
        EXPECT_EQ(drawn, 0);
    }
}
