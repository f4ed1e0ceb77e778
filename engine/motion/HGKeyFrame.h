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

    // Frames from this key frame to the next; at least 1 in every key frame read from a file.
    int32_t m_nKeyFrameLength;
    std::map<HGNameKey, HGFrameKey> m_mapFrames;
    // The default material: diffuse and ambient 1, specular 0, emissive 0.25, power 5.
    D3DMATERIAL9 m_Material;
};
