/*
 * Measures 16-bit PCM sound and checks it against the range of its class. It reports the peak, the
 * RMS over the whole sound and the loudest RMS over any 50 ms window, each in dBFS. The class
 * comes from the file name's suffix. Music and ambience are judged by their average and effects by
 * their loudest window, following SoundTargetOf's byAverage; RangeOf holds the accepted ranges.
 */
#include "tools/check/SoundLevels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kSilence = -200;

double Decibels(double amplitude) {
    // Zero amplitude, and anything quieter than -200 dB, becomes -200, so the logarithm of zero
    // never reaches the output. An amplitude of 0.5 gives about -6.0 dB.
    return amplitude > 0 ? std::max(kSilence, 20 * std::log10(amplitude)) : kSilence;
}

bool EndsWith(const std::string& text, const char* tail) {
    const size_t length = std::char_traits<char>::length(tail);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != tail[i])
            return false;
    return true;
}

// The range a class's sounds must keep: the peak at most `peakAtMost`, and the measure the
// class is mastered by from `least` to `most`.
struct SoundRange {
    double peakAtMost;
    double least, most;
};

SoundRange RangeOf(SoundClass soundClass) {
    switch (soundClass) {
    case SoundClass::Music:
        // Every track within 1.5 dB of the others, so that no scene's music is louder.
        return {-9, -21.75, -20.25};
    case SoundClass::Ambience:
        return {-18, -36, -30};
    case SoundClass::Effect:
        break;
    }
    // Effects are accepted between -23 and -12 on their loudest window.
    return {-11, -23, -12};
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

SoundClass SoundClassOf(const std::string& path) {
    if (EndsWith(path, "_bgm.wav"))
        return SoundClass::Music;
    if (EndsWith(path, "_amm.wav"))
        return SoundClass::Ambience;
    return SoundClass::Effect;
}

const char* SoundClassName(SoundClass soundClass) {
    switch (soundClass) {
    case SoundClass::Music:
        return "music";
    case SoundClass::Ambience:
        return "ambience";
    case SoundClass::Effect:
        break;
    }
    return "effects";
}

SoundLevels MeasureSound(const int16_t* samples, size_t count, uint32_t rate, uint32_t channels) {
    SoundLevels levels;
    // A count of zero channels is treated as one, so the division below never divides by zero.
    channels = std::max(channels, 1u);
    // A trailing partial frame is dropped: 5 samples in stereo make 2 frames.
    const size_t frames = count / channels;
    if (frames == 0)
        return levels;
    // Running sums of the squares of each frame, so every 50 ms window costs one subtraction.
    std::vector<double> sums(frames + 1, 0.0);
    int peak = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        double square = 0;
        for (uint32_t channel = 0; channel < channels; ++channel) {
            const int value = samples[frame * channels + channel];
            peak = std::max(peak, std::abs(value));
            square += double(value) * double(value);
        }
        // Each frame adds the mean square of its channels, so the RMS mixes the channels equally.
        sums[frame + 1] = sums[frame] + square / channels;
    }
    const auto rms = [&](size_t from, size_t to) {
        // The max with zero absorbs tiny negative differences from rounding, and dividing by 32768
        // makes full scale equal 1.0.
        return std::sqrt(std::max(0.0, sums[to] - sums[from]) / double(to - from)) / 32768.0;
    };
    // A sample of -32768 gives 1.0, which is 0 dBFS.
    levels.peak = Decibels(peak / 32768.0);
    levels.average = Decibels(rms(0, frames));
    // At 44100 Hz the window is 2205 frames. A sound shorter than that uses its whole length as
    // the window.
    const size_t window = std::clamp<size_t>(rate / 20, 1, frames);
    double loudest = 0;
    // The window slides one frame at a time.
    for (size_t from = 0; from + window <= frames; ++from)
        loudest = std::max(loudest, rms(from, from + window));
    levels.loudest = Decibels(loudest);
    return levels;
}

SoundTarget SoundTargetOf(SoundClass soundClass, EffectLevel level) {
    switch (soundClass) {
    case SoundClass::Music:
        return {true, -21, -10};
    case SoundClass::Ambience:
        return {true, -33, -20};
    case SoundClass::Effect:
        break;
    }
    // Loud gives -14, Normal gives -17, and any other level gives -20.
    const double loudest = level == EffectLevel::Loud     ? -14
                           : level == EffectLevel::Normal ? -17
                                                          : -20;
    return {false, loudest, -12};
}

std::string SoundLevelProblem(SoundClass soundClass, const SoundLevels& levels) {
    const SoundRange range = RangeOf(soundClass);
    const std::string of = std::string(" (") + SoundClassName(soundClass) + ": ";
    // The peak is tested first, and only the first problem found is returned.
    if (levels.peak > range.peakAtMost)
        return "peaks at " + Number(levels.peak) + " dBFS" + of + "at most " +
               Number(range.peakAtMost) + " dBFS)";
    const bool byAverage = SoundTargetOf(soundClass).byAverage;
    const double measure = byAverage ? levels.average : levels.loudest;
    // The bounds are inclusive. Music averaging -22 falls below -21.75 and fails.
    if (measure < range.least || measure > range.most)
        return std::string(byAverage ? "averages " : "is at its loudest ") + Number(measure) +
               " dBFS" + of + Number(range.least) + " to " + Number(range.most) + " dBFS)";
    // An empty string means the sound is within its range.
    return "";
}
