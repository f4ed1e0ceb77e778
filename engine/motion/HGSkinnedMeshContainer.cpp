/*
 * Builds and frees the drawn copy of a skinned mesh. GenerateSkinnedMesh clones the source mesh,
 * caches its attribute table and sizes the model's bone workspace, and the destructor releases the
 * meshes and skin information.
 */
#include "engine/motion/HGSkinnedMeshContainer.h"

#include "engine/motion/CD3DXObject.h"
#include "engine/render/HGRenderDevice.h"

HGSkinnedMeshContainer::HGSkinnedMeshContainer(const CString& name)
    : D3DXMESHCONTAINER{}, m_strName(name) {
    // Name points into m_strName, so the string must outlive any use of the D3DX record's name.
    Name = m_strName.data();
    MeshData.Type = D3DXMESHTYPE_MESH;
}

HGSkinnedMeshContainer::~HGSkinnedMeshContainer() {
    if (MeshData.pMesh)
        MeshData.pMesh->Release();
    if (m_pSourceMesh)
        m_pSourceMesh->Release();
    if (pSkinInfo)
        pSkinInfo->Release();
}

HRESULT HGSkinnedMeshContainer::GenerateSkinnedMesh(CD3DXObject& model) {
    if (MeshData.pMesh) {
        MeshData.pMesh->Release();
        MeshData.pMesh = nullptr;
    }
    HRESULT hr = m_pSourceMesh->CloneMeshFVF(D3DXMESH_MANAGED, m_pSourceMesh->GetFVF(),
                                             GetRenderDevice(), &MeshData.pMesh);
    if (FAILED(hr))
        return hr;
    DWORD entries = 0;
    // The first call only asks for the entry count; the second fills the vector sized for it.
    MeshData.pMesh->GetAttributeTable(nullptr, &entries);
    m_vecAttributeTable.resize(entries);
    MeshData.pMesh->GetAttributeTable(m_vecAttributeTable.data(), &entries);
    model.ReserveBoneWorkspace(pSkinInfo->GetNumBones());
    return D3D_OK;
}

bool HGSkinnedMeshContainer::HasBoneMatrices() const {
    return pSkinInfo && m_vecBoneMatrices.size() == pSkinInfo->GetNumBones();
}
