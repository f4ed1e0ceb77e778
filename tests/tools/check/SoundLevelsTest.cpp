#include "tools/check/SoundLevels.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SoundLevelsTest, ClassesFollowTheGameFileNamesAndLevelsAreInDecibelsOfFullScale) {
    EXPECT_EQ(SoundClassOf("wav\\gion_bgm.wav"), SoundClass::Music);
    EXPECT_EQ(SoundClassOf("wav\\SEL_BGM.WAV"), SoundClass::Music);
    EXPECT_EQ(SoundClassOf("wav\\gion_amm.wav"), SoundClass::Ambience);
    EXPECT_EQ(SoundClassOf("wav\\hit.wav"), SoundClass::Effect);

    // A full-scale square wave: 0 dB everywhere; its half, -6 dB; two channels count as one.
    const int16_t square[] = {32767, -32767, 16384, -16384};
    const SoundLevels stereo = MeasureSound(square, 4, 20, 2);
    EXPECT_NEAR(stereo.peak, 0, 0.01);
    EXPECT_NEAR(stereo.average, 20 * std::log10(std::sqrt((1 + 0.25) / 2)), 0.01);
    EXPECT_NEAR(stereo.loudest, 0, 0.01); // its first 50 ms: one frame at 20 a second
    EXPECT_EQ(MeasureSound(square, 0, 20, 1).peak, -200);
}
