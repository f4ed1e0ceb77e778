#include "tools/gen/GenMaster.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

float Amplitude(double decibels) {
    return float(std::pow(10.0, decibels / 20.0));
}

// The gain each sample needs for its value to stay within the ceiling, taken down over the
// samples around it (the least of the needs within `radius`) and smoothed by the mean over
// the same radius: the mean of values that are each at most a sample's need is at most that
// need, so no sample passes the ceiling, and the gain glides rather than jumps.
std::vector<float> LimiterGain(const std::vector<float>& values, float ceiling, size_t radius) {
    const size_t count = values.size();
    std::vector<float> need(count);
    for (size_t i = 0; i < count; ++i) {
        const float size = std::abs(values[i]);
        need[i] = size > ceiling ? ceiling / size : 1.0f;
    }
    // The least need within the radius, by a window that keeps its candidates in a queue.
    std::vector<float> least(count);
    std::deque<size_t> window;
    for (size_t i = 0; i < count + radius; ++i) {
        if (i < count) {
            while (!window.empty() && need[window.back()] >= need[i])
                window.pop_back();
            window.push_back(i);
        }
        if (i < radius)
            continue;
        const size_t at = i - radius;
        while (window.front() + radius < at)
            window.pop_front();
        least[at] = need[window.front()];
    }
    std::vector<double> sums(count + 1, 0.0);
    for (size_t i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + least[i];
    std::vector<float> gain(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t from = i > radius ? i - radius : 0, to = std::min(count, i + radius + 1);
        gain[i] = float((sums[to] - sums[from]) / double(to - from));
    }
    return gain;
}

GenSound Render(const GenSound& sound, const std::vector<float>& values, float gain, float ceiling,
                size_t radius) {
    std::vector<float> scaled(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        scaled[i] = values[i] * gain;
    const std::vector<float> limit = LimiterGain(scaled, ceiling, radius);
    GenSound out;
    out.rate = sound.rate;
    out.samples.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        out.samples[i] =
            int16_t(std::lround(std::clamp(scaled[i] * limit[i], -1.0f, 1.0f) * 32767));
    return out;
}

} // namespace

GenSound GenMaster(const GenSound& sound, const SoundTarget& target) {
    std::vector<float> values(sound.samples.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(sound.samples[i]) / 32768.0f;
    const auto measure = [&](const GenSound& s) {
        const SoundLevels levels = MeasureSound(s.samples.data(), s.samples.size(), s.rate, 1);
        return target.byAverage ? levels.average : levels.loudest;
    };
    if (measure(sound) <= -199)
        return sound;
    // The limiter takes some of the level away around the peaks: a few rounds of gain bring
    // the measure back to the target.
    const float ceiling = Amplitude(target.ceiling);
    const size_t radius = std::max<size_t>(1, sound.rate / 100); // 10 ms
    double gainDb = target.level - measure(sound);
    GenSound out;
    for (int round = 0; round < 8; ++round) {
        out = Render(sound, values, Amplitude(gainDb), ceiling, radius);
        const double miss = target.level - measure(out);
        if (std::abs(miss) < 0.05)
            break;
        gainDb += miss;
    }
    return out;
}
