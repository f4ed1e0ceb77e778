// The mesh: managed (or default-pool) vertex and index buffers on the device, with the
// attribute ids kept in memory.
#include "platform/d3dx9/MeshObject.h"

#include "platform/d3d9/VertexLayout.h"
#include "platform/win32/RefCounted.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <vector>

namespace {

using Triangle = std::array<DWORD, 3>;

// Holds its own reference to the device and owns both buffers. Triangles are stored sorted by
// attribute id, and m_table keeps one contiguous face range per id for DrawSubset and
// GetAttributeTable.
class MeshObject final : public RefCounted<ID3DXMesh> {
public:
    MeshObject(IDirect3DDevice9* device, DWORD options, DWORD fvf, const VertexLayout& layout,
               DWORD vertexCount)
        : m_device(device), m_options(options), m_fvf(fvf), m_layout(layout),
          m_vertexCount(vertexCount) {
        // Balanced by the Release in the destructor.
        m_device->AddRef();
    }

    // Creates the buffers and stores the triangles sorted by attribute.
    HRESULT Init(std::span<const Triangle> triangles, std::span<const DWORD> attributes) {
        const D3DPOOL vertexPool =
            (m_options & D3DXMESH_VB_MANAGED) ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
        const D3DPOOL indexPool =
            (m_options & D3DXMESH_IB_MANAGED) ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
        const bool wide = (m_options & D3DXMESH_32BIT) != 0;
        // Sizes are computed in size_t and checked against the UINT limit that CreateVertexBuffer
        // and CreateIndexBuffer take. For example, three triangles with 16-bit indices need 18
        // index bytes.
        const size_t vertexBytes = size_t{m_vertexCount} * m_layout.size;
        const size_t indexBytes = triangles.size() * 3 * (wide ? 4 : 2);
        if (vertexBytes > 0xFFFFFFFFu || indexBytes > 0xFFFFFFFFu)
            return D3DERR_INVALIDCALL;
        HRESULT hr = m_device->CreateVertexBuffer(static_cast<UINT>(vertexBytes), 0, m_fvf,
                                                  vertexPool, &m_vertices, nullptr);
        if (SUCCEEDED(hr))
            hr = m_device->CreateIndexBuffer(static_cast<UINT>(indexBytes), 0,
                                             wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, indexPool,
                                             &m_indices, nullptr);
        // Any buffer already created stays in its member and is released by the destructor when
        // the caller releases the object.
        if (FAILED(hr))
            return hr;
        void* data = nullptr;
        if (FAILED(hr = m_vertices->Lock(0, 0, &data, 0)))
            return hr;
        // Zeroed so that vertices the caller never fills read as zero.
        std::memset(data, 0, vertexBytes);
        m_vertices->Unlock();

        std::vector<DWORD> order(triangles.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable, so triangles sharing an id keep their input order. Attributes {2,0,2,1} give the
        // order {1,3,0,2}.
        std::stable_sort(order.begin(), order.end(),
                         [&](DWORD a, DWORD b) { return attributes[a] < attributes[b]; });
        if (FAILED(hr = m_indices->Lock(0, 0, &data, 0)))
            return hr;
        BYTE* out = static_cast<BYTE*>(data);
        m_attributes.reserve(triangles.size());
        for (DWORD t : order) {
            for (DWORD corner : triangles[t]) {
                if (wide) {
                    std::memcpy(out, &corner, 4);
                    out += 4;
                } else {
                    // Truncation loses nothing here, because CreateMeshObject refuses more than
                    // 0x10000 vertices without D3DXMESH_32BIT and every corner is below
                    // vertexCount.
                    const WORD narrow = static_cast<WORD>(corner);
                    std::memcpy(out, &narrow, 2);
                    out += 2;
                }
            }
            // Must come before the push_back, since AddToTable takes m_attributes.size() as the
            // face number of this triangle.
            AddToTable(attributes[t], triangles[t]);
            m_attributes.push_back(attributes[t]);
        }
        m_indices->Unlock();
        return D3D_OK;
    }

    // An id with no range draws nothing and still returns D3D_OK. The FVF, stream and indices are
    // set on every call rather than taken from earlier device state.
    HRESULT DrawSubset(DWORD AttribId) override {
        const auto range = std::find_if(m_table.begin(), m_table.end(),
                                        [&](const auto& r) { return r.AttribId == AttribId; });
        if (range == m_table.end())
            return D3D_OK;
        HRESULT hr = m_device->SetFVF(m_fvf);
        if (SUCCEEDED(hr))
            hr = m_device->SetStreamSource(0, m_vertices, 0, m_layout.size);
        if (SUCCEEDED(hr))
            hr = m_device->SetIndices(m_indices);
        // The base vertex is 0, the vertex range comes from the table, and the first index is
        // three per preceding face.
        if (SUCCEEDED(hr))
            hr = m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, range->VertexStart,
                                                range->VertexCount, range->FaceStart * 3,
                                                range->FaceCount);
        return hr;
    }

    DWORD GetNumFaces() override { return static_cast<DWORD>(m_attributes.size()); }
    DWORD GetNumVertices() override { return m_vertexCount; }
    DWORD GetFVF() override { return m_fvf; }
    DWORD GetNumBytesPerVertex() override { return m_layout.size; }
    DWORD GetOptions() override { return m_options; }

    // The triangles are read back in stored order, which is already sorted, so m_attributes lines
    // up with them and the clone's stable sort keeps that order. CreateMeshObject validates
    // Options and FVF, and only then are the vertices converted one by one.
    HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, IDirect3DDevice9* pDevice,
                         ID3DXMesh** ppCloneMesh) override {
        if (!ppCloneMesh)
            return D3DERR_INVALIDCALL;
        *ppCloneMesh = nullptr;
        std::vector<Triangle> triangles;
        HRESULT hr = ReadTriangles(triangles);
        ID3DXMesh* clone = nullptr;
        if (SUCCEEDED(hr))
            hr = CreateMeshObject(pDevice, Options, FVF, m_vertexCount, triangles, m_attributes,
                                  &clone);
        if (FAILED(hr))
            return hr;
        void* from = nullptr;
        void* to = nullptr;
        // On either lock failure, whatever is locked is unlocked and the clone is released,
        // leaving *ppCloneMesh null.
        if (FAILED(hr = m_vertices->Lock(0, 0, &from, D3DLOCK_READONLY))) {
            clone->Release();
            return hr;
        }
        if (FAILED(hr = clone->LockVertexBuffer(0, &to))) {
            m_vertices->Unlock();
            clone->Release();
            return hr;
        }
        VertexLayout target;
        // This cannot fail here, because CreateMeshObject has already parsed the same FVF.
        ParseVertexFormat(FVF, &target);
        for (DWORD v = 0; v < m_vertexCount; ++v)
            CopyVertex(static_cast<const BYTE*>(from) + size_t{v} * m_layout.size, m_layout,
                       static_cast<BYTE*>(to) + size_t{v} * target.size, target);
        clone->UnlockVertexBuffer();
        m_vertices->Unlock();
        *ppCloneMesh = clone;
        return D3D_OK;
    }

    HRESULT LockVertexBuffer(DWORD Flags, void** ppData) override {
        return m_vertices->Lock(0, 0, ppData, Flags);
    }
    HRESULT UnlockVertexBuffer() override { return m_vertices->Unlock(); }
    HRESULT LockIndexBuffer(DWORD Flags, void** ppData) override {
        return m_indices->Lock(0, 0, ppData, Flags);
    }
    HRESULT UnlockIndexBuffer() override { return m_indices->Unlock(); }

    // A null table with a valid size pointer reports only the count, so a caller can size its
    // array and then call again.
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) override {
        if (!pAttribTableSize)
            return D3DERR_INVALIDCALL;
        *pAttribTableSize = static_cast<DWORD>(m_table.size());
        if (pAttribTable)
            std::copy(m_table.begin(), m_table.end(), pAttribTable);
        return D3D_OK;
    }

    // Only exact position matching (Epsilon 0) is done. The output holds three entries per face,
    // one per edge, with 0xFFFFFFFF where no other face shares the edge.
    HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) override {
        if (Epsilon != 0 || !pAdjacency)
            return D3DERR_INVALIDCALL;
        std::vector<Triangle> triangles;
        HRESULT hr = ReadTriangles(triangles);
        void* data = nullptr;
        if (FAILED(hr) || FAILED(hr = m_vertices->Lock(0, 0, &data, D3DLOCK_READONLY)))
            return hr;
        // Each vertex stands for the first vertex at its position.
        std::map<std::array<float, 3>, DWORD> firstAt;
        std::vector<DWORD> same(m_vertexCount);
        for (DWORD v = 0; v < m_vertexCount; ++v) {
            std::array<float, 3> p;
            // Takes the first three floats of each vertex as its position.
            std::memcpy(p.data(), static_cast<const BYTE*>(data) + size_t{v} * m_layout.size, 12);
            // emplace keeps an existing entry, so same[v] is the lowest-numbered vertex at that
            // exact position.
            same[v] = firstAt.emplace(p, v).first->second;
        }
        m_vertices->Unlock();
        auto edge = [&](const Triangle& t, int e) {
            // Ordering the pair makes the key independent of winding: corners 7 and 3 give (3,7)
            // from either face.
            const DWORD a = same[t[e]], b = same[t[(e + 1) % 3]];
            return std::make_pair(std::min(a, b), std::max(a, b));
        };
        std::map<std::pair<DWORD, DWORD>, std::vector<DWORD>> facesAt;
        for (DWORD f = 0; f < triangles.size(); ++f)
            for (int e = 0; e < 3; ++e)
                facesAt[edge(triangles[f], e)].push_back(f);
        for (DWORD f = 0; f < triangles.size(); ++f) {
            for (int e = 0; e < 3; ++e) {
                DWORD& neighbour = pAdjacency[size_t{f} * 3 + e];
                neighbour = 0xFFFFFFFF;
                // Takes the lowest-numbered other face on that edge; when three or more faces
                // share it, the others are not reported.
                for (DWORD other : facesAt[edge(triangles[f], e)])
                    if (other != f) {
                        neighbour = other;
                        break;
                    }
            }
        }
        return D3D_OK;
    }

private:
    // Private, so the object is ended through Release. The buffer pointers are checked because
    // Init may have stopped before creating them.
    ~MeshObject() override {
        if (m_indices)
            m_indices->Release();
        if (m_vertices)
            m_vertices->Release();
        m_device->Release();
    }

    // Because triangles arrive sorted, each id gets exactly one range. A new range starts as the
    // single vertex triangle[0] and grows to cover every corner: the first triangle (5,2,9) gives
    // VertexStart 2 and VertexCount 8.
    void AddToTable(DWORD attribute, const Triangle& triangle) {
        const DWORD face = static_cast<DWORD>(m_attributes.size());
        if (m_table.empty() || m_table.back().AttribId != attribute)
            m_table.push_back({attribute, face, 0, triangle[0], 1});
        D3DXATTRIBUTERANGE& range = m_table.back();
        ++range.FaceCount;
        DWORD last = range.VertexStart + range.VertexCount - 1;
        for (DWORD corner : triangle) {
            range.VertexStart = std::min(range.VertexStart, corner);
            last = std::max(last, corner);
        }
        range.VertexCount = last - range.VertexStart + 1;
    }

    HRESULT ReadTriangles(std::vector<Triangle>& triangles) {
        std::vector<DWORD> indices;
        const HRESULT hr = ReadMeshIndices(this, indices);
        if (FAILED(hr))
            return hr;
        // Groups the flat index list in threes, one triangle per face.
        triangles.resize(indices.size() / 3);
        for (size_t t = 0; t < triangles.size(); ++t)
            std::copy_n(indices.begin() + 3 * t, 3, triangles[t].begin());
        return D3D_OK;
    }

    // Copies what both layouts hold; the rest of the target vertex stays zero.
    static void CopyVertex(const BYTE* from, const VertexLayout& source, BYTE* to,
                           const VertexLayout& target) {
        // The position is copied only between layouts of the same kind, 16 bytes for
        // pretransformed and 12 otherwise; across kinds it stays zero.
        if (source.pretransformed == target.pretransformed)
            std::memcpy(to, from, source.pretransformed ? 16 : 12);
        if (source.normal && target.normal)
            std::memcpy(to + target.normalOffset, from + source.normalOffset, 12);
        if (source.diffuse && target.diffuse)
            std::memcpy(to + target.diffuseOffset, from + source.diffuseOffset, 4);
        // Each texture set is taken as 8 bytes, and only the smaller number of sets is copied.
        std::memcpy(to + target.textureOffset, from + source.textureOffset,
                    8 * std::min(source.textureSets, target.textureSets));
    }

    // The reference taken in the constructor.
    IDirect3DDevice9* m_device;
    DWORD m_options;
    DWORD m_fvf;
    VertexLayout m_layout;
    DWORD m_vertexCount;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
    std::vector<DWORD> m_attributes; // per stored triangle
    // Ranges in ascending attribute order, built by AddToTable.
    std::vector<D3DXATTRIBUTERANGE> m_table;
};

} // namespace

// The index width follows the mesh's own D3DXMESH_32BIT option. memcpy reads from the byte pointer
// without relying on alignment. On a lock failure, indices is left untouched.
HRESULT ReadMeshIndices(ID3DXBaseMesh* mesh, std::vector<DWORD>& indices) {
    void* data = nullptr;
    const HRESULT hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &data);
    if (FAILED(hr))
        return hr;
    const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    const BYTE* in = static_cast<const BYTE*>(data);
    indices.resize(size_t{mesh->GetNumFaces()} * 3);
    for (DWORD& index : indices) {
        if (wide) {
            std::memcpy(&index, in, 4);
            in += 4;
        } else {
            WORD narrow;
            std::memcpy(&narrow, in, 2);
            index = narrow;
            in += 2;
        }
    }
    mesh->UnlockIndexBuffer();
    return D3D_OK;
}

// *mesh is cleared first, so every failure after the null check leaves it null.
HRESULT CreateMeshObject(IDirect3DDevice9* device, DWORD options, DWORD fvf, DWORD vertexCount,
                         std::span<const Triangle> triangles, std::span<const DWORD> attributes,
                         ID3DXMesh** mesh) {
    if (!mesh)
        return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    VertexLayout layout;
    // Only D3DXMESH_32BIT and the managed bits are accepted; any other option bit is refused.
    if (!device || (options & ~(D3DXMESH_32BIT | D3DXMESH_MANAGED)) != 0 ||
        !ParseVertexFormat(fvf, &layout) || vertexCount == 0 || triangles.empty() ||
        attributes.size() != triangles.size() ||
        (vertexCount > 0x10000 && !(options & D3DXMESH_32BIT)))
        return D3DERR_INVALIDCALL;
    // Every corner is checked before anything is allocated, so Init and DrawSubset never address a
    // vertex beyond the buffer.
    for (const Triangle& triangle : triangles)
        for (DWORD corner : triangle)
            if (corner >= vertexCount)
                return D3DERR_INVALIDCALL;
    MeshObject* object = new MeshObject(device, options, fvf, layout, vertexCount);
    const HRESULT hr = object->Init(triangles, attributes);
    if (FAILED(hr)) {
        // Released rather than deleted, since the destructor is private; the release also drops
        // the device reference and any buffer already made.
        object->Release();
        return hr;
    }
    *mesh = object;
    return D3D_OK;
}
