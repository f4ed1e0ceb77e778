#include "DrawerFixture.h"

#include "engine/render/HGRepeatDrawer.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cmath>

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;
constexpr float kSize = 15, kTile = 15.0f / 7;

class RepeatDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // Four texels: red and blue above, green and white below.
        m_sheet = MakeSheet(2, 2,
                            [](UINT x, UINT y) {
                                const uint32_t colours[2][2] = {{kRed, kBlue}, {kGreen, kWhite}};
                                return 0xFF000000 | colours[y][x];
                            },
                            {{0, 0, 2, 2}});
        MessageBoxRecorder boxes; // Init without a texture cache; the record is set below
        m_ground.Init(nullptr, "", kSize, kSize, 7, 7);
        m_ground.SetTexture(m_sheet);
        m_ground.SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // Looks straight down from the height onto (x, z), screen right along x and up along z.
    void LookDown(float x, float height, float z) {
        D3DXMATRIX view;
        const D3DXVECTOR3 eye(x, height, z), at(x, 0, z), up(0, 0, 1);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        m_camera.SetMatrix(D3DTS_VIEW, view);
    }

    // The colour the pattern has at a world point: the texel under it, counting tiles from the
    // world's origin (one texel is half a tile; the origin lies on a texel corner).
    static uint32_t PatternAt(float x, float z) {
        const int column = static_cast<int>(std::floor(x / (kTile / 2)));
        // Texture rows run against z.
        const int row = static_cast<int>(std::floor(-z / (kTile / 2)));
        const uint32_t colours[2][2] = {{kRed, kBlue}, {kGreen, kWhite}};
        // The quad's middle at the origin shows the texture from u = v = 3.5: texel 1, 1.
        return colours[(row + 1) & 1][(column + 1) & 1];
    }

    HGTexture* m_sheet = nullptr;
    HGRepeatDrawer m_ground;
};

} // namespace

TEST_F(RepeatDrawerTest, ThePatternStaysFixedInTheWorldWhereverTheGroundIs) {
    // Pixels per world unit ten units below the camera.
    const float unit = 240.0f / std::tan(D3DX_PI / 8) / 10.0f;
    const struct {
        float x, z;
    } places[] = {{0, 0}, {kTile, 0}, {1.0f, 0.5f}, {-3 * kTile, 2 * kTile}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.z);
        // The ground follows the camera, as it follows the fighters.
        m_ground.SetPosition(place.x, place.z);
        LookDown(place.x, 10, place.z);
        Render({&m_ground});
        // Quarter-tile points of the world in view, away from the texel edges.
        for (int i = -7; i <= 7; ++i)
            for (int j = -5; j <= 5; ++j) {
                const float x = (std::floor(place.x / (kTile / 2)) + i + 0.5f) * kTile / 2;
                const float z = (std::floor(place.z / (kTile / 2)) + j + 0.5f) * kTile / 2;
                const int sx = static_cast<int>(std::lround(320 + (x - place.x) * unit));
                const int sy = static_cast<int>(std::lround(240 - (z - place.z) * unit));
                if (sx < 0 || sx >= 640 || sy < 0 || sy >= 480)
                    continue;
                EXPECT_EQ(Rgb(sx, sy), PatternAt(x, z)) << "world " << x << "," << z;
            }
    }
}

TEST_F(RepeatDrawerTest, MovingKeepsTheSizeAndTheTilesPerSide) {
    // From higher up the whole ground is in view.
    const float unit = 240.0f / std::tan(D3DX_PI / 8) / 40.0f;
    for (float x : {0.0f, 3.0f}) {
        SCOPED_TRACE(x);
        m_ground.SetPosition(x, 0);
        LookDown(0, 40, 0);
        Render({&m_ground});
        const PixelBox box = Lit();
        EXPECT_NEAR(box.left, 320 + (x - kSize / 2) * unit, 1);
        EXPECT_NEAR(box.right, 320 + (x + kSize / 2) * unit, 1);
        EXPECT_NEAR(box.top, 240 - kSize / 2 * unit, 1);
        EXPECT_NEAR(box.bottom, 240 + kSize / 2 * unit, 1);
        // Along the middle row, every tile shows one run of each of its two colours.
        int runs = 0;
        for (int sx = box.left; sx <= box.right; ++sx)
            runs += sx == box.left || Rgb(sx, 240 + 5) != Rgb(sx - 1, 240 + 5);
        EXPECT_NEAR(runs, 2 * 7 + 1, 1); // a tile boundary may lie across the row's start
    }
}

TEST_F(RepeatDrawerTest, WithoutATextureNothingIsDrawn) {
    HGTexture released{nullptr, {{0, 0, 2, 2}}};
    LookDown(0, 10, 0);
    for (HGTexture* record : {static_cast<HGTexture*>(nullptr), &released}) {
        m_ground.SetTexture(record);
        Render({&m_ground});
        EXPECT_TRUE(Lit().Empty());
    }
}
