#include "tools/gen/GenPaint.h"

#include <gtest/gtest.h>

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
