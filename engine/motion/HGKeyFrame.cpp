#include "engine/motion/HGKeyFrame.h"

#include "engine/core/HGDefaultMaterial.h"

HGKeyFrame::HGKeyFrame() : m_nKeyFrameLength(1) {
    InitDefaultMaterial(m_Material);
}

HGFrameKey& HGKeyFrame::SetFrameTransform(const HGNameKey& key) {
    return m_mapFrames.try_emplace(key).first->second;
}
