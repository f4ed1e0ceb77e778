// D3DX meshes: a vertex buffer in a flexible vertex format, a triangle list and one attribute
// (material) id per triangle. The meshes made here keep their triangles sorted by attribute
// id, so every mesh has its attribute table: one range per id, in ascending order.
#pragma once

#include "platform/d3d9/IDirect3DDevice9.h"
#include "platform/d3dx9/D3DXErrors.h"

// Mesh options: 32-bit indices, buffers in the managed pool.
constexpr DWORD D3DXMESH_32BIT = 0x001;
constexpr DWORD D3DXMESH_VB_MANAGED = 0x020;
constexpr DWORD D3DXMESH_IB_MANAGED = 0x200;
constexpr DWORD D3DXMESH_MANAGED = D3DXMESH_VB_MANAGED | D3DXMESH_IB_MANAGED;

// The triangles FaceStart .. FaceStart + FaceCount - 1 have the attribute AttribId and use the
// vertices VertexStart .. VertexStart + VertexCount - 1.
struct D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
};

struct ID3DXMesh;

struct ID3DXBaseMesh : IUnknown {
    // Draws the triangles of one attribute id with the device's current states; an id no
    // triangle has draws nothing.
    virtual HRESULT DrawSubset(DWORD AttribId) = 0;
    virtual DWORD GetNumFaces() = 0;
    virtual DWORD GetNumVertices() = 0;
    virtual DWORD GetFVF() = 0;
    virtual DWORD GetNumBytesPerVertex() = 0;
    virtual DWORD GetOptions() = 0;
    // A copy in another vertex format: the parts both formats hold are copied, parts new to
    // the copy are zero. Triangles, attributes and the attribute table stay as they are.
    virtual HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, IDirect3DDevice9* pDevice,
                                 ID3DXMesh** ppCloneMesh) = 0;
    virtual HRESULT LockVertexBuffer(DWORD Flags, void** ppData) = 0;
    virtual HRESULT UnlockVertexBuffer() = 0;
    // 16-bit indices, or 32-bit ones when the options hold D3DXMESH_32BIT.
    virtual HRESULT LockIndexBuffer(DWORD Flags, void** ppData) = 0;
    virtual HRESULT UnlockIndexBuffer() = 0;
    // With pAttribTable NULL only the number of entries is written.
    virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable,
                                      DWORD* pAttribTableSize) = 0;
    // Three entries per triangle: the triangles across its edges (corners 0-1, 1-2, 2-0), or
    // 0xFFFFFFFF where there is none. Vertices at equal positions count as one; only
    // Epsilon 0 is supported.
    virtual HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) = 0;
};

struct ID3DXMesh : ID3DXBaseMesh {};

// Replaces the normals of a mesh whose format has D3DFVF_NORMAL by the average of the unit
// normals of the triangles around each vertex (a triangle's front is the side from which its
// corners run clockwise). Vertices are not merged, so the adjacency (three entries per
// triangle, or NULL) changes nothing. A vertex no triangle uses gets (0, 0, 0).
HRESULT D3DXComputeNormals(ID3DXBaseMesh* pMesh, const DWORD* pAdjacency);
