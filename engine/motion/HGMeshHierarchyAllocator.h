// Makes and frees the frames and mesh containers of one model while D3DX loads or destroys its
// hierarchy: frames are entered into the model's frame map, meshes get normals when they have
// none, materials get their textures from the texture cache and skinned meshes their drawn
// copy. Lives only for one load or release.
#pragma once

#include "platform/classlib/CString.h"
#include "platform/d3dx9/D3DXHierarchy.h"

class CD3DXObject;
class HGSkinnedMeshContainer;

class HGMeshHierarchyAllocator : public ID3DXAllocateHierarchy {
public:
    // fileName is the model's file; its folder is where the textures are looked for.
    HGMeshHierarchyAllocator(CD3DXObject* owner, const CString& fileName);

    HRESULT CreateFrame(LPCSTR Name, D3DXFRAME** ppNewFrame) override;
    HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData,
                                const D3DXMATERIAL* pMaterials,
                                const D3DXEFFECTINSTANCE* pEffectInstances, DWORD NumMaterials,
                                const DWORD* pAdjacency, ID3DXSkinInfo* pSkinInfo,
                                D3DXMESHCONTAINER** ppNewMeshContainer) override;
    // Also takes the frame out of the model's frame map.
    HRESULT DestroyFrame(D3DXFRAME* pFrameToFree) override;
    HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* pMeshContainerToFree) override;

private:
    // The container's materials and their textures from the loaded materials.
    void SetMaterials(HGSkinnedMeshContainer& container, const D3DXMATERIAL* materials,
                      DWORD count) const;

    CD3DXObject* m_pOwner;
    CString m_strFileName;
};
