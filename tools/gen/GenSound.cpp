/*
 * Synthesises mono 16-bit sounds sample by sample: each sample is a waveform or filtered-noise
 * value times a level made from the volume, a 5 ms edge fade and an optional exponential decay or
 * swell, then clamped and rounded by ToSample. GenMelody joins GenTone outputs end to end, GenMix
 * sums two sounds, and EncodeWave turns the result into a wave file. NoiseSource carries filter
 * state and a seeded generator, so one instance per sound makes equal arguments give equal output.
 */
#include "tools/gen/GenSound.h"

#include "tools/gen/GenBytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

int16_t ToSample(float value) {
    // Clamping first makes overdriven input, such as gained noise, saturate instead of wrapping;
    // 0.5 becomes lround(16383.5) = 16384.
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

size_t SampleCount(uint32_t rate, float seconds) {
    // A negative or zero length gives no samples; 1 s at 22050 Hz gives 22050.
    return size_t(std::max(0.0f, std::round(float(rate) * seconds)));
}

// 1 but within 5 ms of either end, where it falls to nothing, so that a sound does not click.
float EdgeFade(uint32_t rate, size_t i, size_t count) {
    // The ramp is 5 ms of samples but at least one; at 22050 Hz it is 110.25 samples, so sample 0
    // is silent and sample 55 is at about half.
    const float ramp = std::max(1.0f, float(rate) * 0.005f);
    return std::min({1.0f, float(i) / ramp, float(count - i) / ramp});
}

// Falls exponentially to a thousandth after `length` samples; 1 throughout for no length.
float Decay(size_t i, float length) {
    return length > 0 ? std::pow(0.001f, float(i) / length) : 1.0f;
}

// White noise from a seed, through a one-pole low-pass filter when it has a corner, and then
// made as loud as white noise again.
class NoiseSource {
public:
    NoiseSource(uint32_t rate, float corner, uint32_t seed) : m_Random(seed) {
        if (corner > 0) {
            // The one-pole coefficient nears 1 as the corner nears the rate and nears 0 for low
            // corners, so lower corners smooth more.
            m_fShare = 1 - std::exp(-2 * std::numbers::pi_v<float> * corner / float(rate));
            // A one-pole filter passes share / (2 - share) of white noise's power, and this gain
            // restores it; for a share of 0.5 it is sqrt(3), about 1.73, and peaks beyond 1 are
            // clipped by ToSample.
            m_fGain = std::sqrt((2 - m_fShare) / m_fShare);
        }
    }
    float Next() {
        const float white =
            2 * float(m_Random() - m_Random.min()) / float(m_Random.max() - m_Random.min()) - 1;
        // With the defaults of share 1 and gain 1 the state is just the white sample, so no corner
        // leaves the noise unfiltered.
        m_fState += m_fShare * (white - m_fState);
        return m_fState * m_fGain;
    }

private:
    std::minstd_rand m_Random;
    float m_fShare = 1; // of each new sample in the output
    float m_fGain = 1;
    float m_fState = 0;
};

// The shape's value at the phase (0 to 1 through a period); noise takes the source's next
// sample instead.
float Shape(GenWaveShape shape, float phase, NoiseSource& noise) {
    switch (shape) {
    case GenWaveShape::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case GenWaveShape::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5 and falls back, crossing 0 at 0.25 and 0.75.
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case GenWaveShape::Noise:
        return noise.Next();
    case GenWaveShape::Sine:
        break;
    }
    return std::sin(2 * std::numbers::pi_v<float> * phase);
}

} // namespace

float GenKeyFrequency(int key) {
    // Key 69 gives 440 Hz, key 81 an octave up gives 880 Hz, and key 60 gives about 261.6 Hz.
    return 440.0f * std::pow(2.0f, float(key - 69) / 12.0f);
}

GenSound GenTone(uint32_t rate, float frequency, float seconds, const GenVoice& voice) {
    GenSound sound;
    sound.rate = rate;
    const size_t count = SampleCount(rate, seconds);
    // Decay seconds turned into samples for Decay; 0 stays 0 and holds the tone steady.
    const float decay = voice.decay * float(rate);
    // The tone's frequency doubles as the noise filter's corner; for the other shapes the source
    // is never read.
    NoiseSource noise(rate, frequency, voice.seed);
    for (size_t i = 0; i < count; ++i) {
        const float phase = std::fmod(frequency * float(i) / float(rate), 1.0f);
        // A frequency of 0 is a rest: silence that still takes its full length in samples.
        const float value = frequency > 0 ? Shape(voice.shape, phase, noise) : 0;
        const float level = voice.volume * EdgeFade(rate, i, count) * Decay(i, decay);
        sound.samples.push_back(ToSample(level * value));
    }
    return sound;
}

GenSound GenNoise(uint32_t rate, float seconds, float volume, uint32_t seed,
                  const GenNoiseShape& shape) {
    GenSound sound;
    sound.rate = rate;
    NoiseSource noise(rate, shape.lowpass, seed);
    const size_t count = SampleCount(rate, seconds);
    // A burst decays over its whole length, reaching a thousandth at sample count; a length of 0
    // makes Decay return 1 throughout.
    const float length = shape.steady ? 0 : float(std::max<size_t>(count, 1));
    for (size_t i = 0; i < count; ++i) {
        float level = volume * EdgeFade(rate, i, count) * Decay(i, length);
        if (shape.swell > 0) {
            const float turn =
                2 * std::numbers::pi_v<float> * float(i) / (shape.swell * float(rate));
            // At i = 0 the cosine is 1, so the level is scaled by 1 - depth, its lowest; half a
            // swell later the factor is 1. A depth of 0.5 swings between half and full volume.
            level *= 1 - shape.swellDepth * (0.5f + 0.5f * std::cos(turn));
        }
        sound.samples.push_back(ToSample(level * noise.Next()));
    }
    return sound;
}

GenSound GenMelody(uint32_t rate, const std::vector<GenNote>& notes, float beatSeconds,
                   const GenVoice& voice) {
    GenSound sound;
    sound.rate = rate;
    GenVoice note = voice;
    for (const GenNote& played : notes) {
        const GenSound tone = GenTone(rate, played.frequency, played.beats * beatSeconds, note);
        sound.samples.insert(sound.samples.end(), tone.samples.begin(), tone.samples.end());
        // Each note restarts its own fade and decay; the seed steps so consecutive noise notes
        // differ while the melody stays repeatable.
        ++note.seed;
    }
    return sound;
}

GenSound GenMix(const GenSound& a, const GenSound& b) {
    GenSound sound;
    sound.rate = a.rate;
    sound.samples.resize(std::max(a.samples.size(), b.samples.size()));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // Summed as int so 30000 and 10000 give 40000 and clip to 32767 instead of wrapping; past
        // its end the shorter sound counts as silence.
        const int sum =
            (i < a.samples.size() ? a.samples[i] : 0) + (i < b.samples.size() ? b.samples[i] : 0);
        sound.samples[i] = int16_t(std::clamp(sum, -32768, 32767));
    }
    return sound;
}

std::string EncodeWave(const GenSound& sound) {
    const uint32_t dataSize = uint32_t(sound.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts everything after it: 4 for "WAVE", 8 for the fmt chunk header, 16 for
    // its body, 8 for the data header, then the samples.
    PutU32(out, 4 + 8 + 16 + 8 + dataSize);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, sound.rate);
    PutU32(out, sound.rate * 2); // bytes per second
    PutU16(out, 2);              // block alignment
    PutU16(out, 16);             // bits per sample
    out += "data";
    PutU32(out, dataSize);
    for (int16_t sample : sound.samples)
        PutU16(out, uint16_t(sample));
    return out;
}
