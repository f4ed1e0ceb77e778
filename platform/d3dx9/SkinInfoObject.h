// Making skin information for the bones a .x file gives a mesh.
#pragma once

#include "platform/d3dx9/D3DXSkinInfo.h"
#include "platform/d3dx9/XFileData.h"

#include <vector>

// Skin information for vertexCount vertices in the format fvf. Bone entries naming a vertex
// beyond vertexCount are ignored. D3DERR_INVALIDCALL for a format that cannot be skinned.
HRESULT CreateSkinInfoObject(DWORD vertexCount, DWORD fvf, std::vector<XSkinWeights> bones,
                             ID3DXSkinInfo** skinInfo);
