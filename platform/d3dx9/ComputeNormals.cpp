// Vertex normals from the triangles around each vertex.
#include "platform/d3d9/VertexLayout.h"
#include "platform/d3dx9/D3DXMath.h"
#include "platform/d3dx9/D3DXMesh.h"
#include "platform/d3dx9/MeshObject.h"

#include <cstring>
#include <vector>

// The adjacency argument is ignored. Positions are read from the first 12 bytes of each vertex.
// Each face normal is normalised before it is added, so every triangle weighs the same whatever
// its area.
HRESULT D3DXComputeNormals(ID3DXBaseMesh* pMesh, const DWORD*) {
    VertexLayout layout;
    if (!pMesh || !ParseVertexFormat(pMesh->GetFVF(), &layout) || !layout.normal ||
        layout.pretransformed)
        return D3DERR_INVALIDCALL;
    const DWORD vertexCount = pMesh->GetNumVertices();
    std::vector<DWORD> indices;
    HRESULT hr = ReadMeshIndices(pMesh, indices);
    if (FAILED(hr))
        return hr;
    const size_t indexCount = indices.size();
    void* vertexData = nullptr;
    if (FAILED(hr = pMesh->LockVertexBuffer(0, &vertexData)))
        return hr;
    BYTE* vertices = static_cast<BYTE*>(vertexData);
    auto position = [&](DWORD v) {
        D3DXVECTOR3 p;
        std::memcpy(&p, vertices + size_t{v} * layout.size, sizeof p);
        return p;
    };
    std::vector<D3DXVECTOR3> sums(vertexCount, D3DXVECTOR3(0, 0, 0));
    // Indices left over after the last whole triangle are ignored, and triangles with an
    // out-of-range index are skipped.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const DWORD a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        // A degenerate triangle gives a zero cross product, which stays zero when normalised and
        // adds nothing.
        const D3DXVECTOR3 ab = position(b) - position(a), ac = position(c) - position(a);
        D3DXVECTOR3 normal;
        D3DXVec3Cross(&normal, &ab, &ac);
        D3DXVec3Normalize(&normal, &normal);
        for (DWORD v : {a, b, c})
            sums[v] += normal;
    }
    // A vertex in no triangle gets the normal (0, 0, 0).
    for (DWORD v = 0; v < vertexCount; ++v) {
        D3DXVec3Normalize(&sums[v], &sums[v]);
        std::memcpy(vertices + size_t{v} * layout.size + layout.normalOffset, &sums[v],
                    sizeof sums[v]);
    }
    pMesh->UnlockVertexBuffer();
    return D3D_OK;
}
