// Motions of screen overlays described as tracks: each frame of a frames-only model moves
// (and scales) through points in time, and the whole model's brightness and opacity fade
// through their own points. The key frames sit at every time a point names; between two points a
// value runs on a straight line, as the game blends between key frames, so the motion shows exactly
// the tracks. Before a track's first point and after its last it keeps that point's value.
//
// Positions are offsets from the frame's rest position (in screen pixels for sprites).
#pragma once

#include "engine/motion/HGKeyFrame.h"

#include <cstdint>
#include <string>
#include <vector>

struct GenTrackPoint {
    int32_t time; // frame of the motion
    float x = 0, y = 0;
    float scale = 1;
};

struct GenTrack {
    std::string frame;
    std::vector<GenTrackPoint> points; // in time order
};

struct GenFadePoint {
    int32_t time;
    float brightness = 1; // the material's diffuse red, green and blue
    float opacity = 1;    // its alpha
};

// The key frames of a motion `length` frames long (at least 1): one at frame 0, one at every
// point's time inside the motion, and the last, one frame long, at frame length - 1.
std::vector<HGKeyFrame> GenKeyFrames(int32_t length, const std::vector<GenTrack>& tracks,
                                     const std::vector<GenFadePoint>& fade = {});
