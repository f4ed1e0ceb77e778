// An allocator of frame hierarchies for the loader tests: plain records that keep copies of
// what the loader hands over, a count of the records alive, and a call that can be made to
// fail.
#pragma once

#include "platform/d3dx9/D3DXHierarchy.h"

#include <string>
#include <vector>

struct TestFrame : D3DXFRAME {
    std::string name;
};

struct TestContainer : D3DXMESHCONTAINER {
    std::string name;
    std::vector<D3DXMATERIAL> materials;
    std::vector<std::string> textureNames; // "" for none
    std::vector<DWORD> adjacency;
};

// Each create call counts toward failAtCall, whichever kind it is. Each destroy casts back to the
// record type its create made, so it relies on being handed only records this allocator made.
class RecordingAllocator : public ID3DXAllocateHierarchy {
public:
    HRESULT CreateFrame(LPCSTR Name, D3DXFRAME** ppNewFrame) override {
        // m_calls starts at 0 and is raised before the compare, so the first call is call 1 and a
        // failAtCall left at 0 never fails. With failAtCall 3 and the calls frame, container,
        // frame, the third returns E_OUTOFMEMORY, creates nothing and leaves alive unchanged.
        if (++m_calls == failAtCall)
            return E_OUTOFMEMORY;
        TestFrame* frame = new TestFrame{};
        frame->name = Name;
        // Name points into the record's own copy of the string, so it stays valid until the record
        // is deleted, whatever becomes of the loader's string.
        frame->Name = frame->name.data();
        *ppNewFrame = frame;
        ++alive;
        return S_OK;
    }
    HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData,
                                const D3DXMATERIAL* pMaterials, const D3DXEFFECTINSTANCE*,
                                DWORD NumMaterials, const DWORD* pAdjacency,
                                ID3DXSkinInfo* pSkinInfo,
                                D3DXMESHCONTAINER** ppNewMeshContainer) override {
        if (++m_calls == failAtCall)
            return E_OUTOFMEMORY;
        TestContainer* c = new TestContainer{};
        c->name = Name;
        c->Name = c->name.data();
        c->MeshData = *pMeshData;
        // The container holds its own reference to the mesh, which DestroyMeshContainer gives
        // back.
        c->MeshData.pMesh->AddRef();
        c->materials.assign(pMaterials, pMaterials + NumMaterials);
        // The copied materials keep no pointers into the caller's strings: each file name is
        // copied to textureNames at the same index, and its pointer is cleared.
        for (D3DXMATERIAL& m : c->materials) {
            c->textureNames.push_back(m.pTextureFilename ? m.pTextureFilename : "");
            m.pTextureFilename = nullptr;
        }
        c->pMaterials = c->materials.data();
        c->NumMaterials = NumMaterials;
        // Adjacency holds three entries per face, so a two-face mesh copies six DWORDs.
        c->adjacency.assign(pAdjacency, pAdjacency + 3 * pMeshData->pMesh->GetNumFaces());
        c->pAdjacency = c->adjacency.data();
        c->pSkinInfo = pSkinInfo;
        if (pSkinInfo)
            pSkinInfo->AddRef();
        *ppNewMeshContainer = c;
        ++alive;
        return S_OK;
    }
    HRESULT DestroyFrame(D3DXFRAME* pFrameToFree) override {
        delete static_cast<TestFrame*>(pFrameToFree);
        --alive;
        return S_OK;
    }
    HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* pMeshContainerToFree) override {
        TestContainer* c = static_cast<TestContainer*>(pMeshContainerToFree);
        // The references taken in CreateMeshContainer are given back before the record is freed.
        c->MeshData.pMesh->Release();
        if (c->pSkinInfo)
            c->pSkinInfo->Release();
        delete c;
        --alive;
        return S_OK;
    }

    // Goes up on each successful create and down on each destroy, so 0 after a load and teardown
    // means every record made was freed.
    int alive = 0;
    int failAtCall = 0; // the 1-based call of CreateFrame or CreateMeshContainer that fails

private:
    // Never reset, so failAtCall counts from the allocator's construction.
    int m_calls = 0;
};
