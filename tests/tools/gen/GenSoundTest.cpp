/*
 * Tests the sound generator: the WAVE encoding byte by byte, and the length, pitch, loudness,
 * decay and repeatability of tones, noise, melodies and mixes. Pitch is measured by counting sign
 * changes, about two per cycle, and loudness by the root mean square over a window of samples.
 * Lengths are the rate times the duration, as 44100 * 0.5 = 22050.
 */
#include "tools/gen/GenSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Reads a little-endian 16-bit field; each byte passes through uint8_t, so bytes above 0x7F do not
// come through a signed char as negative values.
uint32_t U16(const std::string& b, size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8;
}
// Joins two 16-bit halves, low half first, into a little-endian 32-bit value.
uint32_t U32(const std::string& b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// Zero counts as non-negative; f Hz over t seconds gives about 2 * f * t changes.
int SignChanges(const std::vector<int16_t>& samples) {
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

// The caller must keep first + count within the samples and count above zero.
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
    // The 44-byte header (the RIFF, fmt and data headers), then two bytes for each of the five
    // samples.
    ASSERT_EQ(bytes.size(), 44u + 10);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 4-byte tag and 4-byte size field.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);    // the PCM format, no extra size
    EXPECT_EQ(U16(bytes, 20), 1u);     // PCM
    EXPECT_EQ(U16(bytes, 22), 1u);     // channels
    EXPECT_EQ(U32(bytes, 24), 44100u); // samples per second
    // 44100 samples * 1 channel * 2 bytes = 88200.
    EXPECT_EQ(U32(bytes, 28), 88200u); // bytes per second
    EXPECT_EQ(U16(bytes, 32), 2u);     // block alignment
    EXPECT_EQ(U16(bytes, 34), 16u);    // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32(bytes, 40), 10u);
    // Little-endian two's complement: 1 is 01 00, -1 FF FF, 32767 FF 7F, -32768 00 80.
    EXPECT_EQ(bytes.substr(44), std::string("\0\0\1\0\xFF\xFF\xFF\x7F\0\x80", 10));
}

TEST(GenSoundTest, TonesHaveTheirPitchLengthAndVolumeAndDoNotClick) {
    for (const GenWaveShape shape :
         {GenWaveShape::Sine, GenWaveShape::Square, GenWaveShape::Triangle}) {
        const GenSound tone = GenTone(44100, 441, 0.5f, {shape, 0.5f});
        ASSERT_EQ(tone.samples.size(), 22050u);
        // 441 Hz over 0.5 s is 220.5 cycles, about 441 changes.
        EXPECT_NEAR(SignChanges(tone.samples), 441, 2);
        int peak = 0;
        for (int16_t s : tone.samples)
            peak = std::max(peak, std::abs(int(s)));
        // A volume of 0.5 puts the peaks near half of full scale for every shape.
        EXPECT_NEAR(peak, 16384, 200);
        // Near-zero first and last samples mean the sound starts and ends without a jump, which
        // would click.
        EXPECT_LT(std::abs(tone.samples.front()), 100);
        EXPECT_LT(std::abs(tone.samples.back()), 200);
    }
}

TEST(GenSoundTest, StruckTonesDieAwayInTheirDecay) {
    const GenSound tone = GenTone(22050, 441, 0.3f, {GenWaveShape::Triangle, 0.5f, 0.1f});
    ASSERT_EQ(tone.samples.size(), 6615u);
    // The first 0.1 s (2205 samples) of 441 Hz holds 44.1 cycles, about 88 changes.
    EXPECT_NEAR(SignChanges({tone.samples.begin(), tone.samples.begin() + 2205}), 88, 2);
    // A thousandth 0.1 s later.
    EXPECT_NEAR(Rms(tone.samples, 220, 220) / Rms(tone.samples, 2425, 220), 1000, 100);
}

TEST(GenSoundTest, NoiseBurstsDieAwaySteadyNoiseStaysAndBothRepeatForTheirSeed) {
    const GenSound burst = GenNoise(22050, 0.2f, 0.8f, 7);
    ASSERT_EQ(burst.samples.size(), 4410u);
    // Over the 0.2 s burst, the first 441 samples must be more than twenty times louder than the
    // last 441.
    EXPECT_GT(Rms(burst.samples, 0, 441), 20 * Rms(burst.samples, 3969, 441));
    // The same seed gives the same samples and another seed gives others.
    EXPECT_EQ(GenNoise(22050, 0.2f, 0.8f, 7).samples, burst.samples);
    EXPECT_NE(GenNoise(22050, 0.2f, 0.8f, 8).samples, burst.samples);

    GenNoiseShape steady;
    steady.steady = true;
    const GenSound hiss = GenNoise(22050, 1, 0.5f, 3, steady);
    // Uniform noise within plus and minus A has an RMS of A / sqrt 3: about 9459 at a volume of
    // 0.5.
    EXPECT_NEAR(Rms(hiss.samples, 1000, 4000), 0.5 * 32767 / std::sqrt(3.0), 300);
    EXPECT_NEAR(Rms(hiss.samples, 17000, 4000), Rms(hiss.samples, 1000, 4000), 300);
}

// A low corner keeps the noise as loud but takes its high notes away: far fewer crossings.
TEST(GenSoundTest, FilteredNoiseRumblesAtItsLoudnessAndSwells) {
    GenNoiseShape white, low;
    white.steady = low.steady = true;
    low.lowpass = 300;
    const GenSound a = GenNoise(22050, 2, 0.5f, 5, white), b = GenNoise(22050, 2, 0.5f, 5, low);
    EXPECT_NEAR(Rms(b.samples, 1000, 40000), Rms(a.samples, 1000, 40000), 600);
    EXPECT_LT(SignChanges(b.samples) * 3, SignChanges(a.samples));

    // A swell of 1 s going down by 0.75: quietest at 0 s and 1 s, loudest at 0.5 s.
    GenNoiseShape swell = white;
    swell.swell = 1;
    swell.swellDepth = 0.75f;
    const GenSound waves = GenNoise(22050, 2, 0.5f, 5, swell);
    // Samples 21500..22599 centre on 1 s and 10475..11574 on 0.5 s; a depth of 0.75 leaves a
    // quarter of the level, so the ratio is about 4.
    const double quiet = Rms(waves.samples, 21500, 1100), loud = Rms(waves.samples, 10475, 1100);
    EXPECT_NEAR(loud / quiet, 4, 0.6);
}

TEST(GenSoundTest, NoiseNotesHissOrRumbleByTheirPitchEachWithASeedOfItsOwn) {
    const GenSound hits =
        GenMelody(22050, {{200, 1}, {200, 1}, {6000, 1}}, 0.2f, {GenWaveShape::Noise, 0.5f, 0.15f});
    ASSERT_EQ(hits.samples.size(), 3u * 4410);
    const auto part = [&](size_t note) {
        return std::vector<int16_t>(hits.samples.begin() + note * 4410,
                                    hits.samples.begin() + (note + 1) * 4410);
    };
    // Two notes of the same pitch still differ, so each takes a seed of its own.
    EXPECT_NE(part(0), part(1));
    EXPECT_LT(SignChanges(part(0)) * 3, SignChanges(part(2)));
    // The first note's decay of 0.15 makes its start more than twenty times louder than its end.
    EXPECT_GT(Rms(hits.samples, 100, 400), 20 * Rms(hits.samples, 3900, 400));
}

TEST(GenSoundTest, MelodiesPlayTheirNotesInTurn) {
    // Key 69 is 440 Hz, and twelve keys up doubles it.
    EXPECT_FLOAT_EQ(GenKeyFrequency(69), 440);
    EXPECT_FLOAT_EQ(GenKeyFrequency(81), 880);
    EXPECT_NEAR(GenKeyFrequency(60), 261.63f, 0.01f);
    const GenSound tune =
        GenMelody(22050, {{441, 2}, {0, 1}, {882, 1}}, 0.1f, {GenWaveShape::Sine, 0.5f});
    ASSERT_EQ(tune.samples.size(), 8820u);
    const auto part = [&](size_t first, size_t count) {
        return std::vector<int16_t>(tune.samples.begin() + first,
                                    tune.samples.begin() + first + count);
    };
    // 441 Hz over 0.2 s and 882 Hz over 0.1 s are each 88.2 cycles, about 176 changes.
    EXPECT_NEAR(SignChanges(part(0, 4410)), 176, 2);
    EXPECT_EQ(Rms(tune.samples, 4410, 2205), 0);
    EXPECT_NEAR(SignChanges(part(6615, 2205)), 176, 2);
}

TEST(GenSoundTest, MixesAddSampleBySampleAsLongAsTheLongerAndClip) {
    GenSound a, b;
    a.rate = 11025;
    a.samples = {100, -200, 30000, -30000};
    b.samples = {5, 5, 5000, -5000, 7, 8};
    // b's rate stays unset and the mix takes a's; 30000 + 5000 clips to 32767, -35000 to -32768,
    // and past a's end b's samples pass unchanged.
    const GenSound mix = GenMix(a, b);
    EXPECT_EQ(mix.rate, 11025u);
    EXPECT_EQ(mix.samples, (std::vector<int16_t>{105, -195, 32767, -32768, 7, 8}));
}
