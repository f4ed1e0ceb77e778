#include "tools/gen/GenPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr uint32_t kBack = 0xFF000000, kInk = 0xFFFFFFFF;

int Painted(const GenImage& image) {
    int count = 0;
    for (uint32_t texel : image.pixels)
        count += texel == kInk;
    return count;
}

} // namespace

// Bars start at the rectangle's edge, repeat by the period and never leave the rectangle.
TEST(GenPaintTest, StripesRepeatInsideTheirRectangle) {
    GenImage upright(16, 8, kBack);
    PaintStripes(upright, {2, 1, 14, 7}, 3, 5, kInk, false);
    // Bars at x 2..4, 7..9 and 12..13 (cut by the right edge), rows 1..6.
    EXPECT_EQ(Painted(upright), (3 + 3 + 2) * 6);
    EXPECT_EQ(upright.At(2, 1), kInk);
    EXPECT_EQ(upright.At(5, 3), kBack);
    EXPECT_EQ(upright.At(13, 6), kInk);
    EXPECT_EQ(upright.At(14, 6), kBack);
    EXPECT_EQ(upright.At(2, 7), kBack);

    GenImage lying(8, 16, kBack);
    PaintStripes(lying, {0, 0, 8, 16}, 2, 8, kInk, true);
    EXPECT_EQ(Painted(lying), 2 * 2 * 8);
    EXPECT_EQ(lying.At(7, 9), kInk);
    EXPECT_EQ(lying.At(7, 10), kBack);
}

// Rows of dots, every other one shifted by half the spacing, all inside the rectangle.
TEST(GenPaintTest, DotsStaggerRowByRow) {
    GenImage image(32, 32, kBack);
    PaintDots(image, {0, 0, 32, 16}, 1.5f, 8, kInk);
    EXPECT_EQ(image.At(4, 4), kInk);
    EXPECT_EQ(image.At(12, 4), kInk);
    EXPECT_EQ(image.At(8, 4), kBack);
    EXPECT_EQ(image.At(8, 12), kInk);
    EXPECT_EQ(image.At(4, 12), kBack);
    for (uint32_t y = 17; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            EXPECT_EQ(image.At(x, y), kBack) << x << ", " << y;
}

// Bricks of 4 by 4 texels with a one-texel gap, every second row shifted by half a brick: the
// grout lies where the shifts put it, and the brick cut by the right side goes on, in its own
// colour, on the left.
TEST(GenPaintTest, TilesLieInShiftedRowsAndComeRoundTheSides) {
    constexpr uint32_t kGrout = 0xFF000000, kA = 0xFF800000, kB = 0xFF008000;
    GenImage image(16, 8, 0xFFFFFFFF);
    PaintTiles(image, {0, 0, 16, 8}, {4, 4, 1, 0.5f, {kA, kB}, kGrout, 7, 0});
    EXPECT_EQ(image.At(3, 0), kGrout);
    EXPECT_EQ(image.At(0, 3), kGrout);
    EXPECT_NE(image.At(2, 2), kGrout);
    // Row 1 starts two texels into a brick that began at x = 14.
    EXPECT_EQ(image.At(1, 4), kGrout);
    EXPECT_NE(image.At(0, 4), kGrout);
    EXPECT_EQ(image.At(14, 5), image.At(0, 5));
    std::set<uint32_t> colours(image.pixels.begin(), image.pixels.end());
    EXPECT_EQ(colours, (std::set<uint32_t>{kGrout, kA, kB}));
}

TEST(GenPaintTest, BevelledTilesAreLitAboveAndShadedBelow) {
    constexpr uint32_t kTile = 0xFF808080;
    GenImage image(8, 8, 0);
    PaintTiles(image, {0, 0, 8, 8}, {8, 8, 2, 0, {kTile}, 0xFF000000, 1, 1});
    EXPECT_EQ(image.At(3, 3), kTile);
    EXPECT_GT(image.At(3, 0) & 0xFF, kTile & 0xFF);
    EXPECT_GT(image.At(0, 3) & 0xFF, kTile & 0xFF);
    EXPECT_LT(image.At(3, 5) & 0xFF, kTile & 0xFF);
    EXPECT_EQ(image.At(3, 6), 0xFF000000u);
}

// Texels wholly below the line take the colour and those it crosses are mixed by the share of
// them below it, so that each column holds as much of the colour as lies below the line: an
// outline without steps, however steep.
TEST(GenPaintTest, HillsMixTheTexelsTheirLineCrosses) {
    GenImage flat(4, 8, kBack);
    PaintHills(flat, 4.5f, {}, kInk);
    for (uint32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(flat.At(x, 3), kBack);
        EXPECT_EQ(flat.At(x, 4), MixColour(kBack, kInk, 0.5f));
        EXPECT_EQ(flat.At(x, 5), kInk);
    }

    constexpr uint32_t kHeight = 32;
    GenImage hill(64, kHeight, kBack);
    PaintHills(hill, 16, {{8, 10}, {1, 2}}, kInk);
    for (uint32_t x = 0; x < hill.width; ++x) {
        const float middle = float(x) + 0.5f;
        const float line = 16 + 8 * std::sin(middle / 10) + std::sin(middle / 2);
        float ink = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            ink += float(hill.At(x, y) & 0xFF) / 255;
        EXPECT_NEAR(ink, float(kHeight) - line, 0.1f) << x;
    }
}

// A picture laid over clear texels keeps its own colour and cover; over opaque ones its cover
// mixes it in; what falls outside the image is left out.
TEST(GenPaintTest, PicturesAreLaidOverByTheirCover) {
    GenImage image(4, 1, 0x00000000);
    image.At(2, 0) = 0xFF0000FF;
    image.At(3, 0) = 0xFF0000FF;
    GenImage picture(3, 1, 0x80FF0000);
    picture.At(1, 0) = 0x00FFFFFF;
    PaintOver(image, picture, 1, 0);
    EXPECT_EQ(image.At(0, 0), 0x00000000u);
    EXPECT_EQ(image.At(1, 0), 0x80FF0000u); // over clear: the picture itself
    EXPECT_EQ(image.At(2, 0), 0xFF0000FFu); // a clear texel leaves it as it was
    EXPECT_EQ(image.At(3, 0), 0xFF80007Fu); // half red over blue
    PaintOver(image, GenImage(2, 2, 0xFF00FF00), -1, -1);
    EXPECT_EQ(image.At(0, 0), 0xFF00FF00u);
    EXPECT_EQ(image.At(1, 0), 0x80FF0000u);
}
