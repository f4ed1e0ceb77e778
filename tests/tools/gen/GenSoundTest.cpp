#include "tools/gen/GenSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

uint32_t U16(const std::string& b, size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8;
}
uint32_t U32(const std::string& b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

int SignChanges(const std::vector<int16_t>& samples) {
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

double Rms(const std::vector<int16_t>& samples, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

} // namespace

TEST(GenSoundTest, WaveFilesHoldMonoSixteenBitPcm) {
    GenSound sound;
    sound.rate = 44100;
    sound.samples = {0, 1, -1, 32767, -32768};
    const std::string bytes = EncodeWave(sound);
    ASSERT_EQ(bytes.size(), 44u + 10);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);    // the PCM format, no extra size
    EXPECT_EQ(U16(bytes, 20), 1u);     // PCM
    EXPECT_EQ(U16(bytes, 22), 1u);     // channels
    EXPECT_EQ(U32(bytes, 24), 44100u); // samples per second
    EXPECT_EQ(U32(bytes, 28), 88200u); // bytes per second
    EXPECT_EQ(U16(bytes, 32), 2u);     // block alignment
    EXPECT_EQ(U16(bytes, 34), 16u);    // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32(bytes, 40), 10u);
    EXPECT_EQ(bytes.substr(44), std::string("\0\0\1\0\xFF\xFF\xFF\x7F\0\x80", 10));
}

TEST(GenSoundTest, TonesHaveTheirPitchLengthAndVolumeAndDoNotClick) {
    for (const GenWaveShape shape :
         {GenWaveShape::Sine, GenWaveShape::Square, GenWaveShape::Triangle}) {
        const GenSound tone = GenTone(44100, 441, 0.5f, 0.5f, shape);
        ASSERT_EQ(tone.samples.size(), 22050u);
        EXPECT_NEAR(SignChanges(tone.samples), 441, 2);
        int peak = 0;
        for (int16_t s : tone.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak, 16384, 200);
        EXPECT_LT(std::abs(tone.samples.front()), 100);
        EXPECT_LT(std::abs(tone.samples.back()), 200);
    }
}

TEST(GenSoundTest, NoiseBurstsDieAwayAndRepeatForTheirSeed) {
    const GenSound noise = GenNoiseBurst(22050, 0.2f, 0.8f, 7);
    ASSERT_EQ(noise.samples.size(), 4410u);
    EXPECT_GT(Rms(noise.samples, 0, 441), 20 * Rms(noise.samples, 3969, 441));
    EXPECT_EQ(GenNoiseBurst(22050, 0.2f, 0.8f, 7).samples, noise.samples);
    EXPECT_NE(GenNoiseBurst(22050, 0.2f, 0.8f, 8).samples, noise.samples);
}

TEST(GenSoundTest, MelodiesPlayTheirNotesInTurn) {
    EXPECT_FLOAT_EQ(GenKeyFrequency(69), 440);
    EXPECT_FLOAT_EQ(GenKeyFrequency(81), 880);
    EXPECT_NEAR(GenKeyFrequency(60), 261.63f, 0.01f);
    const GenSound tune =
        GenMelody(22050, {{441, 2}, {0, 1}, {882, 1}}, 0.1f, 0.5f, GenWaveShape::Sine);
    ASSERT_EQ(tune.samples.size(), 8820u);
    const auto part = [&](size_t first, size_t count) {
        return std::vector<int16_t>(tune.samples.begin() + first,
                                    tune.samples.begin() + first + count);
    };
    EXPECT_NEAR(SignChanges(part(0, 4410)), 176, 2);
    EXPECT_EQ(Rms(tune.samples, 4410, 2205), 0);
    EXPECT_NEAR(SignChanges(part(6615, 2205)), 176, 2);
}

TEST(GenSoundTest, MixesAddSampleBySampleAsLongAsTheLongerAndClip) {
    GenSound a, b;
    a.rate = 11025;
    a.samples = {100, -200, 30000, -30000};
    b.samples = {5, 5, 5000, -5000, 7, 8};
    const GenSound mix = GenMix(a, b);
    EXPECT_EQ(mix.rate, 11025u);
    EXPECT_EQ(mix.samples, (std::vector<int16_t>{105, -195, 32767, -32768, 7, 8}));
}
