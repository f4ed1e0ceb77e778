#include "tools/viewer/PortraitPainter.h"

#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

uint32_t Alpha(uint32_t texel) {
    return texel >> 24;
}

// The test rig's head: a skin-coloured ball of radius 0.18 whose centre lies 0.15 above the
// frame "Head", two units above the ground, over a body 0.4 wide that ends just below it.
GenPortraitShot HeadShot() {
    GenPortraitShot shot;
    shot.model = "dat\\Test\\rig.x";
    shot.motion = "MOT_DEFAULT";
    shot.aim = "Head";
    shot.offset = {0, 0.15f, 0};
    shot.height = 0.6f;
    return shot;
}

class PortraitPainterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(KeepVideoRunning()); }

    PortraitPainter m_painter{HG_TEST_DATA_DIR};
};

} // namespace

// The shot frames the head: the ball fills the middle of the picture, opaque and lit, and is
// clear around it; its outline is smoothed, so some texels are partly covered.
TEST_F(PortraitPainterTest, FramesTheAimedFrameAndLeavesTheRestClear) {
    GenImage picture(0, 0, 0);
    std::string error;
    ASSERT_TRUE(m_painter.Paint(HeadShot(), 60, 40, picture, error)) << error;
    ASSERT_EQ(picture.width, 60u);
    ASSERT_EQ(picture.height, 40u);
    const uint32_t middle = picture.At(30, 20);
    EXPECT_EQ(Alpha(middle), 255u);
    EXPECT_GT(middle >> 16 & 0xFF, middle & 0xFF); // skin: more red than blue
    for (const auto& [x, y] : {std::pair{0u, 0u}, {59u, 0u}, {0u, 39u}, {59u, 39u}, {4u, 20u}})
        EXPECT_EQ(Alpha(picture.At(x, y)), 0u) << x << ", " << y;
    int covered = 0, partly = 0;
    for (uint32_t texel : picture.pixels) {
        covered += Alpha(texel) == 255;
        partly += Alpha(texel) > 0 && Alpha(texel) < 255;
    }
    // The ball spans 0.36 of the 0.6 high picture: about 24 texels across, 450 in all.
    EXPECT_GT(covered, 400);
    EXPECT_GT(partly, 20);

    // Aimed 0.2 higher, the ball sinks by 13 texels: clear above it.
    GenPortraitShot higher = HeadShot();
    higher.offset = {0, 0.35f, 0};
    GenImage sunk(0, 0, 0);
    ASSERT_TRUE(m_painter.Paint(higher, 60, 40, sunk, error)) << error;
    EXPECT_EQ(Alpha(sunk.At(30, 12)), 0u);
    EXPECT_EQ(Alpha(sunk.At(30, 33)), 255u);
}

// The largest portrait is drawn once, without samples to spare.
TEST_F(PortraitPainterTest, TakesPortraitsUpToTheLargestSize) {
    GenPortraitShot whole = HeadShot();
    whole.aim.clear();
    whole.offset = {0, 1.2f, 0};
    whole.height = 2.6f;
    GenImage picture(0, 0, 0);
    std::string error;
    ASSERT_TRUE(m_painter.Paint(whole, 200, PortraitPainter::MAX_SIDE, picture, error)) << error;
    EXPECT_EQ(Alpha(picture.At(100, 512)), 255u);
    EXPECT_EQ(Alpha(picture.At(2, 2)), 0u);
}

TEST_F(PortraitPainterTest, ExplainsWhatItCannotTake) {
    GenImage picture(0, 0, 0);
    std::string error;
    GenPortraitShot shot = HeadShot();
    EXPECT_FALSE(m_painter.Paint(shot, PortraitPainter::MAX_SIDE + 1, 10, picture, error));
    EXPECT_THAT(error, HasSubstr("1 to 1024 texels a side"));
    shot.aim = "Tail";
    EXPECT_FALSE(m_painter.Paint(shot, 10, 10, picture, error));
    EXPECT_THAT(error, HasSubstr("the model has no frame \"Tail\""));
    shot = HeadShot();
    shot.motion = "MOT_NONE";
    EXPECT_FALSE(m_painter.Paint(shot, 10, 10, picture, error));
    EXPECT_THAT(error, HasSubstr("has no motion \"MOT_NONE\""));
    shot.model = "dat\\Test\\nope.x";
    EXPECT_FALSE(m_painter.Paint(shot, 10, 10, picture, error));
    EXPECT_THAT(error, HasSubstr("cannot be loaded"));
}
