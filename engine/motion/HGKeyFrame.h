// One key frame of a motion (also the type of a computed pose): how many frames it lasts,
// one transform per model frame and a material.
#pragma once

#include "engine/motion/HGFrameKey.h"
#include "engine/motion/HGNameKey.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstdint>
#include <map>

class HGKeyFrame {
public:
    HGKeyFrame();
    virtual ~HGKeyFrame() = default;

    // The entry for the key, inserted as the identity transform when there is none.
    HGFrameKey& SetFrameTransform(const HGNameKey& key);
    void ClearFrames() { m_mapFrames.clear(); }
    // out = this pose moved r / m_nKeyFrameLength of the way towards next: scale, translation
    // and the material's values in a straight line, the rotation by spherical interpolation.
    // Entries are paired by position (both poses hold one per model frame) and stored under
    // next's keys. r is taken within 0..m_nKeyFrameLength; a length of 0 or below gives next.
    // out's length is 0.
    void Blend(HGKeyFrame& out, const HGKeyFrame& next, int32_t r) const;

    // Frames from this key frame to the next; at least 1 in every key frame read from a file.
    int32_t m_nKeyFrameLength;
    std::map<HGNameKey, HGFrameKey> m_mapFrames;
    // The default material: diffuse and ambient 1, specular 0, emissive 0.25, power 5.
    D3DMATERIAL9 m_Material;
};
