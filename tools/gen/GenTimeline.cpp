/*
 * Turns tracks and a fade into key frames: GenKeyFrames gathers every point time clamped into the
 * motion, then at each samples every track and the fade with Sample, which interpolates linearly
 * and holds the end values outside the points.
 */
#include "tools/gen/GenTimeline.h"

#include <algorithm>
#include <set>

namespace {

// The points' value at the time: on the straight line between the points around it.
template <class Point, class Value>
float Sample(const std::vector<Point>& points, int32_t time, Value value) {
    // Points must be non-empty and in time order; callers skip empty tracks and an empty fade.
    if (time <= points.front().time)
        return value(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& from = points[i - 1];
        const Point& to = points[i];
        if (time <= to.time) {
            // Here time is past from.time, so the gap is never zero even with repeated times;
            // points at 0 (x 0) and 10 (x 100) give 40 at time 4.
            const float t = float(time - from.time) / float(to.time - from.time);
            return value(from) + (value(to) - value(from)) * t;
        }
    }
    return value(points.back());
}

} // namespace

std::vector<HGKeyFrame> GenKeyFrames(int32_t length, const std::vector<GenTrack>& tracks,
                                     const std::vector<GenFadePoint>& fade) {
    length = std::max(length, 1);
    // The set sorts and merges times: for length 30 and points at 10 and 40 it holds 0, 10 and 29.
    std::set<int32_t> times = {0, length - 1};
    for (const GenTrack& track : tracks)
        for (const GenTrackPoint& point : track.points)
            times.insert(std::clamp(point.time, 0, length - 1));
    for (const GenFadePoint& point : fade)
        times.insert(std::clamp(point.time, 0, length - 1));

    std::vector<HGKeyFrame> keys;
    for (auto time = times.begin(); time != times.end(); ++time) {
        HGKeyFrame key;
        const auto next = std::next(time);
        // Each key lasts until the next time, so those keys last 10, 19 and 1 frames.
        key.m_nKeyFrameLength = next == times.end() ? 1 : *next - *time;
        for (const GenTrack& track : tracks) {
            if (track.points.empty())
                continue;
            HGFrameKey& frame = key.SetFrameTransform(HGNameKey(track.frame));
            frame.m_vTranslation = {
                Sample(track.points, *time, [](const GenTrackPoint& p) { return p.x; }),
                Sample(track.points, *time, [](const GenTrackPoint& p) { return p.y; }), 0};
            const float scale =
                Sample(track.points, *time, [](const GenTrackPoint& p) { return p.scale; });
            // Scale applies to x and y only; z stays 1, as translation keeps z at 0.
            frame.m_vScale = {scale, scale, 1};
        }
        if (!fade.empty()) {
            const float b = Sample(fade, *time, [](const GenFadePoint& p) { return p.brightness; });
            const float a = Sample(fade, *time, [](const GenFadePoint& p) { return p.opacity; });
            key.m_Material.Diffuse = {b, b, b, a};
        }
        keys.push_back(key);
    }
    return keys;
}
