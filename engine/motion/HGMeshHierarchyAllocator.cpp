/*
 * Serves the D3DX hierarchy callbacks while a model loads and while it is destroyed. Named frames
 * are registered in the owner's frame map and removed again on destruction. Each mesh container
 * gets normals (cloning the mesh when it has none), its own copy of the adjacency, and materials
 * whose textures are found beside the model file. A skinned mesh also gets a source mesh, bone
 * offsets and a generated skinned mesh. Any failure deletes the partly built container.
 */
#include "engine/motion/HGMeshHierarchyAllocator.h"

#include "engine/core/HGDefaultMaterial.h"
#include "engine/motion/CD3DXObject.h"
#include "engine/motion/HGSkinnedMeshContainer.h"
#include "engine/render/HGRenderDevice.h"

#include <algorithm>
#include <new>

HGMeshHierarchyAllocator::HGMeshHierarchyAllocator(CD3DXObject* owner, const CString& fileName)
    : m_pOwner(owner), m_strFileName(fileName) {}

HRESULT HGMeshHierarchyAllocator::CreateFrame(LPCSTR Name, D3DXFRAME** ppNewFrame) {
    *ppNewFrame = nullptr;
    HGMeshFrame* frame = new (std::nothrow) HGMeshFrame;
    if (!frame)
        return E_OUTOFMEMORY;
    // An unnamed frame stays in the hierarchy but is not mapped, so neither poses nor bones can
    // reach it.
    if (Name && *Name) {
        frame->SetName(Name);
        m_pOwner->AddFrame(frame);
    }
    *ppNewFrame = frame;
    return S_OK;
}

HRESULT HGMeshHierarchyAllocator::CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData,
                                                      const D3DXMATERIAL* pMaterials,
                                                      const D3DXEFFECTINSTANCE*, DWORD NumMaterials,
                                                      const DWORD* pAdjacency,
                                                      ID3DXSkinInfo* pSkinInfo,
                                                      D3DXMESHCONTAINER** ppNewMeshContainer) {
    *ppNewMeshContainer = nullptr;
    ID3DXMesh* mesh = pMeshData->pMesh;
    // Anything other than a plain mesh, a missing mesh, or a mesh with no FVF is refused with
    // E_FAIL.
    if (pMeshData->Type != D3DXMESHTYPE_MESH || !mesh || mesh->GetFVF() == 0)
        return E_FAIL;
    HGSkinnedMeshContainer* container = new (std::nothrow) HGSkinnedMeshContainer(Name);
    if (!container)
        return E_OUTOFMEMORY;

    HRESULT hr = S_OK;
    // A mesh that already has normals is shared, with a reference taken. Otherwise a copy with a
    // normal slot is made and its normals are computed from the adjacency.
    if (mesh->GetFVF() & D3DFVF_NORMAL) {
        container->MeshData.pMesh = mesh;
        mesh->AddRef();
    } else {
        hr = mesh->CloneMeshFVF(mesh->GetOptions(), mesh->GetFVF() | D3DFVF_NORMAL,
                                GetRenderDevice(), &container->MeshData.pMesh);
        if (SUCCEEDED(hr))
            hr = D3DXComputeNormals(container->MeshData.pMesh, pAdjacency);
    }
    if (SUCCEEDED(hr)) {
        // Three adjacency entries per face; the copy gives pAdjacency storage owned by the
        // container.
        container->m_vecAdjacency.assign(pAdjacency, pAdjacency + 3 * mesh->GetNumFaces());
        container->pAdjacency = container->m_vecAdjacency.data();
        SetMaterials(*container, pMaterials, NumMaterials);
    }
    if (SUCCEEDED(hr) && pSkinInfo) {
        // The source of the skinning is the mesh with its normals, so that a skinned mesh
        // loaded without normals is still lit.
        container->pSkinInfo = pSkinInfo;
        pSkinInfo->AddRef();
        // The normal-carrying mesh moves to the source slot, and MeshData.pMesh is emptied before
        // GenerateSkinnedMesh is called with the owner.
        container->m_pSourceMesh = container->MeshData.pMesh;
        container->MeshData.pMesh = nullptr;
        hr = pSkinInfo->SetFVF(container->m_pSourceMesh->GetFVF());
        // Offsets are stored in bone order, matching the bone pointers that
        // SetupBoneMatrixPointers later builds by the same index.
        for (DWORD bone = 0; bone < pSkinInfo->GetNumBones(); ++bone)
            container->m_vecBoneOffsets.push_back(*pSkinInfo->GetBoneOffsetMatrix(bone));
        if (SUCCEEDED(hr))
            hr = container->GenerateSkinnedMesh(*m_pOwner);
    }
    if (FAILED(hr)) {
        // The partly built container is deleted and the error is returned to D3DX.
        DestroyMeshContainer(container);
        return hr;
    }
    *ppNewMeshContainer = container;
    return S_OK;
}

void HGMeshHierarchyAllocator::SetMaterials(HGSkinnedMeshContainer& container,
                                            const D3DXMATERIAL* materials, DWORD count) const {
    // There is always at least one slot. With no file materials, subset 0 gets the default
    // material with its specular set equal to its diffuse.
    container.m_vecMaterials.resize(std::max<DWORD>(1, count));
    container.m_vecTextures.assign(container.m_vecMaterials.size(), nullptr);
    if (count == 0) {
        D3DMATERIAL9& material = container.m_vecMaterials[0].MatD3D;
        InitDefaultMaterial(material);
        material.Specular = material.Diffuse;
    }
    HGTextureSource* textures = m_pOwner->GetTextureSource();
    // The folder is everything up to and including the last backslash. With no backslash, npos + 1
    // is 0, the folder is empty, and texture names are used as written.
    const CString folder = m_strFileName.substr(0, m_strFileName.find_last_of('\\') + 1);
    for (DWORD i = 0; i < count; ++i) {
        D3DMATERIAL9& material = container.m_vecMaterials[i].MatD3D;
        material = materials[i].MatD3D;
        // Ambient is replaced by diffuse in every material taken from the file.
        material.Ambient = material.Diffuse;
        // Without a texture name or a texture source, the slot stays null and DrawSubset unbinds
        // stage 0.
        if (materials[i].pTextureFilename && textures)
            container.m_vecTextures[i] =
                textures->GetTexture(folder + materials[i].pTextureFilename);
    }
    // pMaterials points into the container's own vector, so that vector must not be resized
    // afterwards.
    container.pMaterials = container.m_vecMaterials.data();
    container.NumMaterials = static_cast<DWORD>(container.m_vecMaterials.size());
}

HRESULT HGMeshHierarchyAllocator::DestroyFrame(D3DXFRAME* pFrameToFree) {
    HGMeshFrame* frame = static_cast<HGMeshFrame*>(pFrameToFree);
    // The frame leaves the owner's map before it is freed, so the map never holds a deleted frame.
    m_pOwner->RemoveFrame(frame);
    delete frame;
    return S_OK;
}

HRESULT HGMeshHierarchyAllocator::DestroyMeshContainer(D3DXMESHCONTAINER* pMeshContainerToFree) {
    delete static_cast<HGSkinnedMeshContainer*>(pMeshContainerToFree);
    return S_OK;
}
