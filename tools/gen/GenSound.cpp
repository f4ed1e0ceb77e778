#include "tools/gen/GenSound.h"

#include "tools/gen/GenBytes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

int16_t ToSample(float value) {
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// One period of the shape at phase 0..1.
float Shape(GenWaveShape shape, float phase) {
    switch (shape) {
    case GenWaveShape::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case GenWaveShape::Triangle:
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case GenWaveShape::Sine:
        break;
    }
    return std::sin(2 * std::numbers::pi_v<float> * phase);
}

size_t SampleCount(uint32_t rate, float seconds) {
    return size_t(std::max(0.0f, std::round(float(rate) * seconds)));
}

} // namespace

float GenKeyFrequency(int key) {
    return 440.0f * std::pow(2.0f, float(key - 69) / 12.0f);
}

GenSound GenTone(uint32_t rate, float frequency, float seconds, float volume, GenWaveShape shape) {
    GenSound sound;
    sound.rate = rate;
    const size_t count = SampleCount(rate, seconds);
    const float ramp = std::max(1.0f, float(rate) * 0.005f);
    for (size_t i = 0; i < count; ++i) {
        const float fade = std::min({1.0f, float(i) / ramp, float(count - i) / ramp});
        const float phase = std::fmod(frequency * float(i) / float(rate), 1.0f);
        sound.samples.push_back(ToSample(frequency > 0 ? volume * fade * Shape(shape, phase) : 0));
    }
    return sound;
}

GenSound GenNoiseBurst(uint32_t rate, float seconds, float volume, uint32_t seed) {
    GenSound sound;
    sound.rate = rate;
    std::minstd_rand random(seed);
    const size_t count = SampleCount(rate, seconds);
    for (size_t i = 0; i < count; ++i) {
        const float decay = std::pow(0.001f, float(i) / float(std::max<size_t>(count, 1)));
        const float white = float(random() - random.min()) / float(random.max() - random.min());
        sound.samples.push_back(ToSample(volume * decay * (2 * white - 1)));
    }
    return sound;
}

GenSound GenMelody(uint32_t rate, const std::vector<GenNote>& notes, float beatSeconds,
                   float volume, GenWaveShape shape) {
    GenSound sound;
    sound.rate = rate;
    for (const GenNote& note : notes) {
        const GenSound tone =
            GenTone(rate, note.frequency, note.beats * beatSeconds, volume, shape);
        sound.samples.insert(sound.samples.end(), tone.samples.begin(), tone.samples.end());
    }
    return sound;
}

GenSound GenMix(const GenSound& a, const GenSound& b) {
    GenSound sound;
    sound.rate = a.rate;
    sound.samples.resize(std::max(a.samples.size(), b.samples.size()));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const int sum =
            (i < a.samples.size() ? a.samples[i] : 0) + (i < b.samples.size() ? b.samples[i] : 0);
        sound.samples[i] = int16_t(std::clamp(sum, -32768, 32767));
    }
    return sound;
}

std::string EncodeWave(const GenSound& sound) {
    const uint32_t dataSize = uint32_t(sound.samples.size() * 2);
    std::string out = "RIFF";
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
