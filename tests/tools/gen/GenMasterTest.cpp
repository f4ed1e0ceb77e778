#include "tools/gen/GenMaster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SoundLevels Measure(const GenSound& sound) {
    return MeasureSound(sound.samples.data(), sound.samples.size(), sound.rate, 1);
}

// A steady hum with a loud crack in its middle: quiet on average, with a peak far above it.
GenSound HumWithACrack(float hum) {
    GenSound sound = GenTone(22050, 110, 2, {GenWaveShape::Sine, hum});
    const GenSound crack = GenNoise(22050, 0.05f, 1, 3);
    for (size_t i = 0; i < crack.samples.size(); ++i) {
        int16_t& sample = sound.samples[22050 + i];
        sample = int16_t(std::clamp(sample + crack.samples[i], -32768, 32767));
    }
    return sound;
}

} // namespace

TEST(GenMasterTest, EverySoundIsSetToItsClassLevelWithItsPeaksUnderTheCeiling) {
    const struct {
        const char* name;
        SoundClass soundClass;
        EffectLevel level;
        GenSound sound;
    } cases[] = {
        {"quiet music with a crack", SoundClass::Music, EffectLevel::Normal, HumWithACrack(0.02f)},
        {"loud music", SoundClass::Music, EffectLevel::Normal,
         GenTone(22050, 220, 3, {GenWaveShape::Square, 0.9f})},
        {"ambience", SoundClass::Ambience, EffectLevel::Normal,
         GenNoise(22050, 2, 0.8f, 5, {.steady = true, .lowpass = 400})},
        {"loud effect", SoundClass::Effect, EffectLevel::Loud, GenNoise(22050, 0.2f, 1, 7)},
        {"normal effect", SoundClass::Effect, EffectLevel::Normal,
         GenTone(22050, 95, 0.1f, {GenWaveShape::Sine, 0.01f})},
        {"soft effect", SoundClass::Effect, EffectLevel::Soft,
         GenTone(22050, 1320, 0.05f, {GenWaveShape::Square, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundTarget target = SoundTargetOf(c.soundClass, c.level);
        const GenSound mastered = GenMaster(c.sound, target);
        ASSERT_EQ(mastered.samples.size(), c.sound.samples.size());
        const SoundLevels levels = Measure(mastered);
        EXPECT_LE(levels.peak, target.ceiling + 0.01);
        if (levels.peak < target.ceiling - 0.5) { // not held back by its ceiling
            EXPECT_NEAR(target.byAverage ? levels.average : levels.loudest, target.level, 0.1);
        }
        // What the generator makes, the checker accepts.
        EXPECT_EQ(SoundLevelProblem(c.soundClass, levels), "");
    }
    // Effects stand out of the mix by their importance.
    EXPECT_GT(SoundTargetOf(SoundClass::Effect, EffectLevel::Loud).level,
              SoundTargetOf(SoundClass::Effect, EffectLevel::Normal).level);
    EXPECT_GT(SoundTargetOf(SoundClass::Effect, EffectLevel::Normal).level,
              SoundTargetOf(SoundClass::Effect, EffectLevel::Soft).level);
}

TEST(GenMasterTest, TheLimiterTakesOnlyTheCrackDownAndSilenceStaysSilent) {
    const GenSound mastered = GenMaster(HumWithACrack(0.02f), SoundTargetOf(SoundClass::Music));
    // The hum a second before the crack and half a second after it keeps its own level: only
    // the few milliseconds around the crack are turned down.
    const auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + 2205; ++i)
            sum += double(mastered.samples[i]) * mastered.samples[i];
        return std::sqrt(sum / 2205);
    };
    EXPECT_NEAR(rms(2205) / rms(22050 + 11025), 1.0, 0.02);

    GenSound silence;
    silence.samples.assign(1000, 0);
    EXPECT_EQ(GenMaster(silence, SoundTargetOf(SoundClass::Music)).samples, silence.samples);
}
