/*
 * Builds frames with identity matrices and keeps the D3DX Name pointer aimed at the frame's own
 * string.
 */
#include "engine/motion/HGMeshFrame.h"

HGMeshFrame::HGMeshFrame() : D3DXFRAME{} {
    Name = m_strName.data();
    D3DXMatrixIdentity(&TransformationMatrix);
    D3DXMatrixIdentity(&m_matPose);
    D3DXMatrixIdentity(&m_matCombined);
}

void HGMeshFrame::SetName(const CString& name) {
    m_strName = name;
    Name = m_strName.data();
    m_NameKey.SetName(name);
}
