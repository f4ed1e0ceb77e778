/*
 * Sums a motion's key frame lengths in 64 bits, saturating the running total at INT32_MAX.
 */
#include "engine/motion/HGMotionData.h"

#include <algorithm>

int32_t HGMotionData::GetTotalLength() const {
    int64_t total = 0;
    for (const HGKeyFrame& key : m_vecKeyFrames)
        total = std::min<int64_t>(total + key.m_nKeyFrameLength, INT32_MAX);
    return static_cast<int32_t>(total);
}
