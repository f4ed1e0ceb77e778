// The transform of one model frame within a key frame: scale, then rotation, then
// translation, applied before the frame's own matrix.
#pragma once

#include "platform/d3dx9/D3DXMath.h"

class HGFrameKey {
public:
    virtual ~HGFrameKey() = default;

    D3DXVECTOR3 m_vScale{1, 1, 1};
    // As written in the motion file; not normalised.
    D3DXQUATERNION m_qRotation{0, 0, 0, 1};
    D3DXVECTOR3 m_vTranslation{0, 0, 0};
};
