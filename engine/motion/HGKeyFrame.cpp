#include "engine/motion/HGKeyFrame.h"

HGKeyFrame::HGKeyFrame()
    : m_nKeyFrameLength(1),
      m_Material{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}, 5} {}

HGFrameKey& HGKeyFrame::SetFrameTransform(const HGNameKey& key) {
    return m_mapFrames.try_emplace(key).first->second;
}
