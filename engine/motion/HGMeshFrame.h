// A frame of a loaded model: the D3DX frame record with the frame's pose from the current key
// frame blend, its world matrix and its name key.
#pragma once

#include "engine/motion/HGNameKey.h"
#include "platform/d3dx9/D3DXHierarchy.h"

struct HGMeshFrame : D3DXFRAME {
    // Identity matrices, no name, nothing linked.
    HGMeshFrame();
    HGMeshFrame(const HGMeshFrame&) = delete;
    HGMeshFrame& operator=(const HGMeshFrame&) = delete;

    // Sets the name and its key.
    void SetName(const CString& name);

    // pose x file transformation x parent's combined matrix.
    D3DXMATRIX m_matPose;
    D3DXMATRIX m_matCombined;
    HGNameKey m_NameKey;

private:
    CString m_strName; // what Name points to
};
