#include "DrawerFixture.h"

#include "engine/render/HGClipperDrawer.h"
#include "engine/render/HGSpriteDrawer.h"

#include <memory>
#include <set>

namespace {

constexpr uint32_t kRed = 0xFF0000;

class ClipperDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // A 32 by 32 mask, opaque inside and transparent on its border texels.
        m_mask =
            MakeSheet(32, 32,
                      [](UINT x, UINT y) {
                          return x == 0 || y == 0 || x == 31 || y == 31 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                      },
                      {{0, 0, 32, 32}});
        m_red = MakeSheet(32, 32, [](UINT, UINT) { return 0xFF000000 | kRed; }, {{0, 0, 32, 32}});
    }

    // A red 32-pixel sprite at (100, 100) of the priority, blended by its alpha.
    std::unique_ptr<HGSpriteDrawer> MakeSprite(int32_t priority) {
        auto sprite = std::make_unique<HGSpriteDrawer>();
        sprite->SetTexture(m_red);
        sprite->SetAlphaBlend();
        sprite->m_nPriority = priority;
        sprite->SetWorldMatrix(Translation(100, 100, 0));
        return sprite;
    }

    HGTexture* m_mask = nullptr;
    HGTexture* m_red = nullptr;
};

D3DXMATRIX Scaled(float sx, float x, float y) {
    D3DXMATRIX scale, move;
    D3DXMatrixScaling(&scale, sx, 1, 1);
    D3DXMatrixTranslation(&move, x, y, 0);
    return scale * move;
}

} // namespace

TEST_F(ClipperDrawerTest, ClippersMaskThePrioritiesOfTheirRangeOldestFirst) {
    auto a = std::make_unique<HGClipperDrawer>();
    HGClipperDrawer b, c;
    EXPECT_EQ(a->SetRange(10, 20), 1);
    b.SetRange(15, 30);
    // Compared as unsigned numbers: negative priorities lie above 32767.
    c.SetRange(32767, -1);
    using List = std::vector<HGClipperDrawer*>;
    const struct {
        int32_t priority;
        List masked;
    } cases[] = {
        {9, {}},    {10, {a.get()}}, {15, {a.get(), &b}}, {20, {a.get(), &b}},
        {21, {&b}}, {31, {}},        {32767, {&c}},       {-1, {&c}},
    };
    for (const auto& x : cases) {
        SCOPED_TRACE(x.priority);
        List found = {&b}; // emptied first
        CollectClippers(x.priority, found);
        EXPECT_EQ(found, x.masked);
    }
    // A clipper leaves the list when it goes; one made later comes after the older ones.
    a.reset();
    HGClipperDrawer d;
    d.SetRange(0, 100);
    List found;
    CollectClippers(15, found);
    EXPECT_EQ(found, (List{&b, &d}));
}

TEST_F(ClipperDrawerTest, ClipGivesTheMaskCoordinatesOfAScreenPoint) {
    // The mask cell is the right half of a 64 by 64 sheet.
    HGTexture* sheet = MakeSheet(64, 64, [](UINT, UINT) { return 0xFFFFFFFFu; }, {{32, 0, 64, 32}});
    using D = HGTextureDrawer;
    constexpr float kFar = HGClipperDrawer::FAR_OUTSIDE;
    const struct {
        const char* name;
        HGTexture* record;
        D3DXMATRIX world;
        int32_t horizontal, vertical, flip;
        float x, y;
        int32_t placed;
        float u, v;
    } cases[] = {
        // A sprite's corner lies half a pixel before the pixel it starts at.
        {"corner", sheet, Identity(), D::ALIGN_LEFT, D::ALIGN_TOP, 0, -0.5f, -0.5f, 1, 0.5f, 0},
        {"far corner", sheet, Identity(), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 31.5f, 31.5f, 1, 1, 0.5f},
        {"centred", sheet, Translation(100, 100, 0), D::ALIGN_CENTER, D::ALIGN_CENTER, 0, 83.5f,
         83.5f, 1, 0.5f, 0},
        {"right and bottom", sheet, Translation(100, 100, 0), D::ALIGN_RIGHT, D::ALIGN_BOTTOM, 0,
         99.5f, 99.5f, 1, 1, 0.5f},
        {"half as wide", sheet, Scaled(0.5f, 100, 0), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 115.5f, -0.5f,
         1, 1, 0},
        {"flipped", sheet, Identity(), D::ALIGN_LEFT, D::ALIGN_TOP, 1, -0.5f, -0.5f, 1, 1, 0},
        {"flipped far corner", sheet, Identity(), D::ALIGN_LEFT, D::ALIGN_TOP, 1, 31.5f, -0.5f, 1,
         0.5f, 0},
        {"clamped", sheet, Scaled(1e-6f, 100, 0), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 300, -0.5f, 1,
         kFar, 0},
        {"clamped below", sheet, Scaled(1e-6f, 100, 0), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 0, -0.5f, 1,
         -kFar, 0},
        {"cannot be inverted", sheet, Scaled(0, 100, 0), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 0, 0, 0,
         kFar, kFar},
        {"no texture", nullptr, Identity(), D::ALIGN_LEFT, D::ALIGN_TOP, 0, 0, 0, 0, kFar, kFar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HGClipperDrawer clipper;
        clipper.SetTexture(c.record);
        clipper.SetWorldMatrix(c.world);
        clipper.SetAlign(c.horizontal, c.vertical);
        clipper.SetFlip(c.flip);
        float u = -1, v = -1;
        EXPECT_EQ(clipper.Clip(c.x, c.y, &u, &v), c.placed);
        EXPECT_FLOAT_EQ(u, c.u);
        EXPECT_FLOAT_EQ(v, c.v);
    }
}

TEST_F(ClipperDrawerTest, AClipperHalfAsWideHidesTheRightHalfOfASpriteInItsRange) {
    HGClipperDrawer clipper;
    clipper.SetTexture(m_mask);
    clipper.SetRange(10, 20);
    clipper.SetWorldMatrix(Scaled(0.5f, 100, 100));
    auto masked = MakeSprite(15);
    auto whole = MakeSprite(21);
    whole->SetWorldMatrix(Translation(300, 100, 0));
    Render({masked.get(), whole.get()});
    // The mask's transparent border texels hide the sprite's first row and last column of the
    // visible half as well.
    const PixelBox cut = Lit(kRed, {0, 0, 299, 479});
    EXPECT_EQ(Rgb(105, 110), kRed);
    EXPECT_EQ(Rgb(125, 110), 0u);
    EXPECT_NEAR(cut.left, 100, 1);
    EXPECT_EQ(cut.top, 101);
    EXPECT_EQ(cut.right, 114);
    EXPECT_EQ(cut.bottom, 130);
    EXPECT_EQ(Lit(kRed, {300, 0, 639, 479}), (PixelBox{300, 100, 331, 131}));

    // Out of every clipper's range, the sprite that was masked draws whole, and the mask
    // texture it used is no longer bound.
    masked->m_nPriority = 25;
    Render({masked.get()});
    EXPECT_EQ(Lit(kRed), (PixelBox{100, 100, 131, 131}));
    DWORD op = 0;
    EXPECT_EQ(Device()->GetTextureStageState(1, D3DTSS_COLOROP, &op), D3D_OK);
    EXPECT_EQ(op, DWORD{D3DTOP_DISABLE});
}

TEST_F(ClipperDrawerTest, ModeOneSamplesTheMaskWithHardEdges) {
    // The application's default filtering on the mask's sampler.
    ASSERT_EQ(Device()->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR), D3D_OK);
    ASSERT_EQ(Device()->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR), D3D_OK);
    // Four times as large: the mask's border is magnified across the sprite's first pixels.
    D3DXMATRIX scale;
    D3DXMatrixScaling(&scale, 4, 4, 1);
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        HGClipperDrawer clipper;
        clipper.SetTexture(m_mask);
        clipper.SetRange(0, 100);
        clipper.SetMode(mode);
        clipper.SetWorldMatrix(scale * Translation(100, 100, 0));
        auto sprite = MakeSprite(50);
        Render({sprite.get()});
        std::set<uint32_t> shades;
        for (int x = 100; x < 132; ++x)
            shades.insert(Rgb(x, 116));
        if (mode)
            EXPECT_EQ(shades, (std::set<uint32_t>{0, kRed}));
        else
            EXPECT_GT(shades.size(), 2u);
    }
}
