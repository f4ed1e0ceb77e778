#include "tools/gen/GenPaint.h"

#include <gtest/gtest.h>

#include <set>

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
