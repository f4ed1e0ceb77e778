/*
 * Checks GenKeyFrames, which turns a motion's length, named tracks of timed points and a track of
 * material points into key frames. A key frame starts at each point's frame and at the motion's
 * last frame, and lasts until the next one. Each track holds its first value before its first
 * point and its last value after its last point, and runs straight between points, even toward a
 * point past the end.
 */
#include "tools/gen/GenTimeline.h"

#include <gtest/gtest.h>

namespace {

// at() throws when the key frame has no entry for that frame's name.
D3DXVECTOR3 Translation(const HGKeyFrame& key, const char* frame) {
    return key.m_mapFrames.at(HGNameKey(frame)).m_vTranslation;
}

float Scale(const HGKeyFrame& key, const char* frame) {
    return key.m_mapFrames.at(HGNameKey(frame)).m_vScale.x;
}

} // namespace

TEST(GenTimelineTest, KeyFramesSitAtEveryPointAndShowTheTracksBetweenThem) {
    const std::vector<HGKeyFrame> keys =
        GenKeyFrames(100,
                     {{"Slide", {{10, 100, 0}, {30, 0, 50}}},
                      {"Grow", {{20, 0, 0, 0}, {60, 0, 0, 2}, {150, 0, 0, 9}}}},
                     {{0, 0, 1}, {40, 1, 0.5f}});
    // Frames 0, 10, 20, 30, 40, 60 and the last, 99 (the point at 150 lies past the end).
    const std::vector<int32_t> lengths = {10, 10, 10, 10, 20, 39, 1};
    ASSERT_EQ(keys.size(), lengths.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i].m_nKeyFrameLength, lengths[i]) << i;
    // Before its first point a track holds it; between points it runs straight.
    EXPECT_EQ(Translation(keys[0], "Slide"), D3DXVECTOR3(100, 0, 0));
    EXPECT_EQ(Translation(keys[2], "Slide"), D3DXVECTOR3(50, 25, 0));
    EXPECT_EQ(Translation(keys[6], "Slide"), D3DXVECTOR3(0, 50, 0));
    EXPECT_FLOAT_EQ(Scale(keys[1], "Grow"), 0);
    EXPECT_FLOAT_EQ(Scale(keys[4], "Grow"), 1);
    // Frame 99 lies 39 of the 90 frames from the point at 60 (scale 2) toward the one at 150
    // (scale 9).
    EXPECT_FLOAT_EQ(Scale(keys[6], "Grow"), 2 + 7 * 39.0f / 90);
    // Frame 10 is a quarter of the way from the material point at 0 (value 0) to the one at 40
    // (value 1).
    EXPECT_FLOAT_EQ(keys[1].m_Material.Diffuse.r, 0.25f);
    EXPECT_FLOAT_EQ(keys[4].m_Material.Diffuse.g, 1);
    EXPECT_FLOAT_EQ(keys[0].m_Material.Diffuse.a, 1);
    EXPECT_FLOAT_EQ(keys[2].m_Material.Diffuse.a, 0.75f);
    EXPECT_FLOAT_EQ(keys[6].m_Material.Diffuse.a, 0.5f);
}

TEST(GenTimelineTest, AMotionWithoutTracksIsItsLengthInTwoKeyFrames) {
    const std::vector<HGKeyFrame> keys = GenKeyFrames(60, {});
    // For a length of 60, frame 0 lasts 59 and the last frame lasts 1; a length of 1 gives only
    // frame 0.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].m_nKeyFrameLength, 59);
    EXPECT_EQ(keys[1].m_nKeyFrameLength, 1);
    EXPECT_TRUE(keys[0].m_mapFrames.empty());
    EXPECT_EQ(GenKeyFrames(1, {}).size(), 1u);
}
