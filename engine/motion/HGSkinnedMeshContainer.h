// A mesh container of a loaded model: the D3DX record with one texture per material (owned by
// the texture cache), and for skinned meshes the mesh as loaded, the attribute table of the
// drawn copy, the frame matrices of the bones and their offsets.
#pragma once

#include "engine/render/HGTexture.h"
#include "platform/classlib/CString.h"
#include "platform/d3dx9/D3DXHierarchy.h"

#include <vector>

class CD3DXObject;

class HGSkinnedMeshContainer : public D3DXMESHCONTAINER {
public:
    explicit HGSkinnedMeshContainer(const CString& name);
    HGSkinnedMeshContainer(const HGSkinnedMeshContainer&) = delete;
    HGSkinnedMeshContainer& operator=(const HGSkinnedMeshContainer&) = delete;
    // Releases the meshes and the skin information; the textures stay with their cache.
    ~HGSkinnedMeshContainer();

    // The drawn mesh becomes a fresh managed copy of the source mesh (the previous one is
    // released), its attribute table is read and the model's bone workspace made large enough.
    HRESULT GenerateSkinnedMesh(CD3DXObject& model);

    // Whether every bone has its frame matrix, so that the container can be skinned.
    bool HasBoneMatrices() const;

    std::vector<D3DXMATERIAL> m_vecMaterials;
    std::vector<DWORD> m_vecAdjacency;
    std::vector<HGTexture*> m_vecTextures;
    ID3DXMesh* m_pSourceMesh = nullptr;
    std::vector<D3DXATTRIBUTERANGE> m_vecAttributeTable;
    std::vector<const D3DXMATRIX*> m_vecBoneMatrices;
    std::vector<D3DXMATRIX> m_vecBoneOffsets;

private:
    CString m_strName; // what Name points to
};
