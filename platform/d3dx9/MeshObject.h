// Making D3DX meshes: the one mesh implementation behind ID3DXMesh, used by the .x hierarchy
// loader and by CloneMeshFVF.
#pragma once

#include "platform/d3dx9/D3DXMesh.h"

#include <array>
#include <span>
#include <vector>

// A mesh of vertexCount vertices (zero until the caller fills them through LockVertexBuffer)
// and the given triangles, attributes[i] being the attribute id of triangle i. The triangles
// are stored sorted by attribute id, keeping their order within one id. Options may hold
// D3DXMESH_32BIT and the managed flags; more than 65535 vertices need D3DXMESH_32BIT.
// D3DERR_INVALIDCALL for other options, a format the device cannot draw, no vertices or
// triangles, an index beyond the vertices or attributes of another count than the triangles.
HRESULT CreateMeshObject(IDirect3DDevice9* device, DWORD options, DWORD fvf, DWORD vertexCount,
                         std::span<const std::array<DWORD, 3>> triangles,
                         std::span<const DWORD> attributes, ID3DXMesh** mesh);

// The corners of the mesh's triangles, three per triangle, read through LockIndexBuffer.
HRESULT ReadMeshIndices(ID3DXBaseMesh* mesh, std::vector<DWORD>& indices);
