// The transform of one model frame within a key frame: scale, then rotation, then
// translation, applied before the frame's own matrix.
#pragma once

#include "platform/d3d9/D3D9Types.h"

// A rotation quaternion, x, y, z, w: the layout of the math library's quaternion.
struct HGQuaternion {
    float x, y, z, w;
};

class HGFrameKey {
public:
    virtual ~HGFrameKey() = default;

    D3DVECTOR m_vScale{1, 1, 1};
    // As written in the motion file; not normalised.
    HGQuaternion m_qRotation{0, 0, 0, 1};
    D3DVECTOR m_vTranslation{0, 0, 0};
};
