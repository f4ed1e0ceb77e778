/*
 * Tests of the sprite drawer on a 64 by 32 sheet holding three cells. Alignment places a cell
 * around its world origin in whole pixels, the cell number and the flip choose what shows, and the
 * material's diffuse colour tints it. Each case draws through the fixture's Render and checks the
 * lit box or single pixels.
 */
#include "DrawerFixture.h"

#include "engine/render/HGSpriteDrawer.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

class SpriteDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // Cell 0: 31 by 17, red then blue from the middle; cell 1: green; cell 2: white.
        m_sheet = MakeSheet(64, 32,
                            [](UINT x, UINT y) {
                                // Rows 24 and below are white, which fills cell 2, rows 24 to 31.
                                if (y >= 24)
                                    return 0xFF000000 | kWhite;
                                // Cell 0 spans columns 0 to 30, red before 16 and blue from 16, so
                                // its halves are 16 and 15 wide; cell 1, columns 32 to 63, is all
                                // green.
                                return 0xFF000000 | (x < 16 ? kRed : x < 32 ? kBlue : kGreen);
                            },
                            {{0, 0, 31, 17}, {32, 0, 64, 17}, {0, 24, 32, 32}});
        m_sprite.SetTexture(m_sheet);
        // With this translation every case puts the origin at pixel (100, 100).
        m_sprite.SetWorldMatrix(Translation(100, 100, 0));
    }

    HGTexture* m_sheet = nullptr;
    HGSpriteDrawer m_sprite;
};

} // namespace

TEST_F(SpriteDrawerTest, AlignmentPutsAnEdgeOrTheCentreOfTheCellOnTheOriginInWholePixels) {
    using D = HGTextureDrawer;
    const struct {
        int32_t horizontal, vertical;
        PixelBox box;
    } cases[] = {
        {D::ALIGN_LEFT, D::ALIGN_TOP, {100, 100, 130, 116}},
        {D::ALIGN_RIGHT, D::ALIGN_TOP, {69, 100, 99, 116}},
        // 31 / 2 and 17 / 2 pixels: -15 and -8, not -15.5 and -8.5.
        {D::ALIGN_CENTER, D::ALIGN_TOP, {85, 100, 115, 116}},
        {D::ALIGN_LEFT, D::ALIGN_BOTTOM, {100, 83, 130, 99}},
        {D::ALIGN_LEFT, D::ALIGN_CENTER, {100, 92, 130, 108}},
        {D::ALIGN_CENTER, D::ALIGN_CENTER, {85, 92, 115, 108}},
    };
    // Boxes hold inclusive pixel edges: a cell 31 wide drawn from 100 ends at 130, and aligned
    // right it ends at 99, one pixel left of the origin.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.vertical);
        m_sprite.SetAlign(c.horizontal, c.vertical);
        Render({&m_sprite});
        EXPECT_EQ(Lit(), c.box);
    }
}

TEST_F(SpriteDrawerTest, CellsAndTheFlipChooseWhatShows) {
    const struct {
        int16_t cell;
        int32_t flip;
        uint32_t left, right; // the first and last pixel of the middle row
    } cases[] = {
        {0, 0, kRed, kBlue},
        {0, 1, kBlue, kRed},
        {1, 0, kGreen, kGreen},
        {2, 1, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " flip " << c.flip);
        m_sprite.SetCell(c.cell);
        m_sprite.SetFlip(c.flip);
        Render({&m_sprite});
        // Row 105 lies inside every cell, even cell 2, which is only 8 rows tall.
        const PixelBox box = Lit();
        ASSERT_FALSE(box.Empty());
        // The left edge stays on the origin whatever the cell or the flip, so flipping mirrors the
        // cell in place.
        EXPECT_EQ(box.left, 100);
        EXPECT_EQ(Rgb(box.left, 105), c.left);
        EXPECT_EQ(Rgb(box.right, 105), c.right);
    }
}

TEST_F(SpriteDrawerTest, TheMaterialsDiffuseColourTintsTheCell) {
    const struct {
        D3DCOLORVALUE diffuse;
        uint32_t rgb;
    } cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFF},
        // Each channel times 255, truncated.
        {{1, 0.5f, 0.25f, 1}, 0xFF7F3F},
        // Channels outside 0..1 saturate and leave their neighbours alone.
        {{2, -1, 0.5f, 1}, 0xFF007F},
    };
    // Cell 2 is white, so the tint appears unchanged in the pixels.
    m_sprite.SetCell(2);
    for (const auto& c : cases) {
        D3DMATERIAL9 material{};
        material.Diffuse = c.diffuse;
        m_sprite.SetMaterial(material);
        Render({&m_sprite});
        // Pixel (110, 104) lies inside cell 2's box; within 1 allows for rounding, since 0.5 times
        // 255 is 127.5 and 0.25 times 255 is 63.75, which truncate to 0x7F and 0x3F.
        EXPECT_TRUE(Near(Rgb(110, 104), c.rgb, 1)) << std::hex << Rgb(110, 104);
    }
}
