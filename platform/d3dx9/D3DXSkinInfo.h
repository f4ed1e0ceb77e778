// D3DX skin information: the bones of a skinned mesh (each a frame name, the vertices it moves
// with their weights and an offset matrix) and processor skinning of its vertices.
#pragma once

#include "platform/d3dx9/D3DXMath.h"
#include "platform/win32/Unknown.h"

struct ID3DXSkinInfo : IUnknown {
    virtual DWORD GetNumBones() = 0;
    // The frame the bone follows; NULL for a bone beyond the count.
    virtual LPCSTR GetBoneName(DWORD Bone) = 0;
    // From mesh space into the bone frame's space; NULL for a bone beyond the count.
    virtual D3DXMATRIX* GetBoneOffsetMatrix(DWORD Bone) = 0;
    // The vertex format of the vertices UpdateSkinnedMesh reads and writes.
    virtual DWORD GetFVF() = 0;
    // Only positions (D3DFVF_XYZ) with or without normals, and what follows them, can be
    // skinned; D3DERR_INVALIDCALL for other formats.
    virtual HRESULT SetFVF(DWORD FVF) = 0;
    // Writes into pVerticesDst the vertices of pVerticesSrc (both in the skin's format and
    // vertex count) moved by the bones: positions and normals become the weighted sums of
    // the vertex moved by each bone's matrix (pBoneTransforms, one per bone). Normals use
    // pBoneInvTransposeTransforms when given, else the bone matrices without translation.
    // A vertex no bone weights keeps its source position and normal; the other parts of the
    // destination vertices are left as they are.
    virtual HRESULT UpdateSkinnedMesh(const D3DXMATRIX* pBoneTransforms,
                                      const D3DXMATRIX* pBoneInvTransposeTransforms,
                                      const void* pVerticesSrc, void* pVerticesDst) = 0;
};
