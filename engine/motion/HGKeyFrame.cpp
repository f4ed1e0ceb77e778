/*
 * Holds a key frame's per-frame transforms and its material, and blends two key frames. The
 * fraction is r over this key frame's length, clamped. Entries are paired by map position: scale
 * and translation are interpolated in a straight line, rotation is slerped, and the material's
 * colours and power are interpolated in a straight line.
 */
#include "engine/motion/HGKeyFrame.h"

#include "engine/core/HGDefaultMaterial.h"

#include <algorithm>

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

D3DXVECTOR3 Lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

D3DCOLORVALUE Lerp(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace

// A fresh key frame lasts one frame and holds the default material.
HGKeyFrame::HGKeyFrame() : m_nKeyFrameLength(1) {
    InitDefaultMaterial(m_Material);
}

HGFrameKey& HGKeyFrame::SetFrameTransform(const HGNameKey& key) {
    // try_emplace builds a default transform only when the key is absent; an existing entry is
    // returned untouched.
    return m_mapFrames.try_emplace(key).first->second;
}

void HGKeyFrame::Blend(HGKeyFrame& out, const HGKeyFrame& next, int32_t r) const {
    // Examples with length 4: r 1 gives t 0.25, r 6 is clamped to 4 and gives t 1, and r -2 gives
    // t 0.
    const float t = m_nKeyFrameLength > 0
                        ? static_cast<float>(std::clamp(r, 0, m_nKeyFrameLength)) /
                              static_cast<float>(m_nKeyFrameLength)
                        : 1.0f;
    out.m_mapFrames.clear();
    out.m_nKeyFrameLength = 0;
    auto a = m_mapFrames.begin();
    auto b = next.m_mapFrames.begin();
    // The loop stops at the shorter map, so out holds only as many entries as both poses have by
    // position.
    for (; a != m_mapFrames.end() && b != next.m_mapFrames.end(); ++a, ++b) {
        // next's keys come in order: each goes at the end.
        HGFrameKey& key =
            out.m_mapFrames.emplace_hint(out.m_mapFrames.end(), b->first, HGFrameKey())->second;
        key.m_vScale = Lerp(a->second.m_vScale, b->second.m_vScale, t);
        D3DXQuaternionSlerp(&key.m_qRotation, &a->second.m_qRotation, &b->second.m_qRotation, t);
        key.m_vTranslation = Lerp(a->second.m_vTranslation, b->second.m_vTranslation, t);
    }
    const D3DMATERIAL9& ma = m_Material;
    const D3DMATERIAL9& mb = next.m_Material;
    out.m_Material = {Lerp(ma.Diffuse, mb.Diffuse, t), Lerp(ma.Ambient, mb.Ambient, t),
                      Lerp(ma.Specular, mb.Specular, t), Lerp(ma.Emissive, mb.Emissive, t),
                      Lerp(ma.Power, mb.Power, t)};
}
