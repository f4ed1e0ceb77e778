// D3DX frame hierarchies: loading a .x file into frames and mesh containers made by the
// caller's allocator, finding a frame by name and destroying a hierarchy.
#pragma once

#include "platform/d3dx9/D3DXMesh.h"
#include "platform/d3dx9/D3DXSkinInfo.h"

enum D3DXMESHDATATYPE : DWORD {
    D3DXMESHTYPE_MESH = 0x001,
    D3DXMESHTYPE_PMESH = 0x002,
    D3DXMESHTYPE_PATCHMESH = 0x003,
};

// Only plain meshes are made here.
struct D3DXMESHDATA {
    D3DXMESHDATATYPE Type;
    ID3DXMesh* pMesh;
};

// A material of a .x file; pTextureFilename is NULL for a material without a texture.
struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;
    LPSTR pTextureFilename;
};

// Effect instances are not read: CreateMeshContainer is always given NULL.
struct D3DXEFFECTINSTANCE;

struct D3DXMESHCONTAINER {
    LPSTR Name;
    D3DXMESHDATA MeshData;
    D3DXMATERIAL* pMaterials;
    D3DXEFFECTINSTANCE* pEffects;
    DWORD NumMaterials;
    DWORD* pAdjacency;
    ID3DXSkinInfo* pSkinInfo;
    D3DXMESHCONTAINER* pNextMeshContainer;
};

struct D3DXFRAME {
    LPSTR Name;
    D3DXMATRIX TransformationMatrix;
    D3DXMESHCONTAINER* pMeshContainer;
    D3DXFRAME* pFrameSibling;
    D3DXFRAME* pFrameFirstChild;
};

// Makes and frees the records of a hierarchy. The loader fills in a new frame's
// TransformationMatrix and links the frames and containers; the allocator owns everything
// else it puts into them.
struct ID3DXAllocateHierarchy {
    // Name is "" for an unnamed frame.
    virtual HRESULT CreateFrame(LPCSTR Name, D3DXFRAME** ppNewFrame) = 0;
    // The arguments are valid during the call only: an allocator that keeps the mesh or the
    // skin information takes a reference; materials and adjacency (three entries per
    // triangle) must be copied. *ppNewMeshContainer may be left NULL to drop the mesh.
    virtual HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData,
                                        const D3DXMATERIAL* pMaterials,
                                        const D3DXEFFECTINSTANCE* pEffectInstances,
                                        DWORD NumMaterials, const DWORD* pAdjacency,
                                        ID3DXSkinInfo* pSkinInfo,
                                        D3DXMESHCONTAINER** ppNewMeshContainer) = 0;
    virtual HRESULT DestroyFrame(D3DXFRAME* pFrameToFree) = 0;
    virtual HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* pMeshContainerToFree) = 0;

protected:
    ~ID3DXAllocateHierarchy() = default;
};

// Loaders of user data objects are not supported.
struct ID3DXLoadUserData;
struct ID3DXAnimationController;

// Loads a text .x file from memory. Frames are made in file order with CreateFrame (children
// after their parent), each mesh with CreateMeshContainer, its format D3DFVF_XYZ with
// D3DFVF_NORMAL and D3DFVF_TEX1 when the file gives normals and texture coordinates; skinned
// meshes come with their skin information. One top-level frame without top-level meshes is
// the root; otherwise an unnamed root frame holds the top-level meshes and frames.
// pUserDataLoader must be NULL. *ppAnimController (when given) is set to a new animation
// controller holding the file's animation sets (D3DXAnimation.h), or NULL when it has none.
// A file that cannot be read gives D3DXERR_INVALIDDATA, with the reason written to standard
// error; a failing allocator call gives its own result. On failure everything made so far is
// destroyed through the allocator and *ppFrameHierarchy is NULL.
HRESULT D3DXLoadMeshHierarchyFromXInMemory(LPCVOID Memory, DWORD SizeOfMemory, DWORD MeshOptions,
                                           IDirect3DDevice9* pDevice,
                                           ID3DXAllocateHierarchy* pAlloc,
                                           ID3DXLoadUserData* pUserDataLoader,
                                           D3DXFRAME** ppFrameHierarchy,
                                           ID3DXAnimationController** ppAnimController);

// The first frame named Name, searching the frame, its children and then its siblings, depth
// first; NULL when there is none.
D3DXFRAME* D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name);

// Destroys the frame with its mesh containers, children and siblings through the allocator.
HRESULT D3DXFrameDestroy(D3DXFRAME* pFrameRoot, ID3DXAllocateHierarchy* pAlloc);
