/*
 * Loads .x models through D3DXLoadMeshHierarchyFromXInMemory on an OffscreenDevice and uses the
 * mesh found in the root frame's container. One test draws each subset and reads the render target
 * back to see which square was filled. Another clones the mesh with a normal added and computes
 * the normals from generated adjacency. A third skins a three-vertex strip with
 * ID3DXSkinInfo::UpdateSkinnedMesh and checks the blended positions. The fixture mirrors
 * HierarchyLoaderTest's device, allocator and root, but its TearDown frees the root without
 * checking the allocation count.
 */
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/d3dx9/D3DXHierarchy.h"
#include "tests/platform/d3dx9/RecordingAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two squares side by side in clip space, the left one of material 0, the right one of
// material 1, both facing the viewer; no normals.
const char* const kSquares = R"(xof 0303txt 0032
Frame F {
 Mesh Squares {
  8;
  -1;-1;0.5;, -1;1;0.5;, 0;1;0.5;, 0;-1;0.5;,
  0;-1;0.5;, 0;1;0.5;, 1;1;0.5;, 1;-1;0.5;;
  2;
  4;4,5,6,7;,
  4;0,1,2,3;;
  MeshTextureCoords { 8; 0;1;, 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;; }
  MeshMaterialList { 2; 2; 1, 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
                                  Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }
 }
}
)";

// A strip of three vertices up the y axis: the lower bone moves vertices 0 and 1, the upper
// bone vertices 1 and 2, vertex 1 half with each.
const char* const kStrip = R"(xof 0303txt 0032
Frame Lower {
 Mesh Strip {
  3; 0;0;0;, 0;1;0;, 0;2;0;;
  1; 3;0,1,2;;
  MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }
  MeshTextureCoords { 3; 0.25;0.5;, 0.25;0.5;, 0.25;0.5;; }
  XSkinMeshHeader { 2; 2; 2; }
  SkinWeights { "Lower"; 2; 0, 1; 1.0, 0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  SkinWeights { "Upper"; 2; 1, 2; 0.5, 1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
 }
 Frame Upper {}
}
)";

// Position, normal and one pair of coordinates, 12 + 12 + 8 = 32 bytes; the skin test asserts that
// the strip's vertex size matches it.
struct SkinVertex {
    D3DXVECTOR3 position, normal;
    float u, v;
};

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_device.CreateResult(), D3D_OK); }
    void TearDown() override {
        if (m_root)
            D3DXFrameDestroy(m_root, &m_alloc);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a function returning void. Gives
    // null when there is no root or the root holds no container; both models keep their mesh in
    // the root frame.
    ID3DXMesh* Load(const char* text) {
        EXPECT_EQ(D3DXLoadMeshHierarchyFromXInMemory(text, static_cast<DWORD>(std::strlen(text)),
                                                     D3DXMESH_MANAGED, m_device.Device(), &m_alloc,
                                                     nullptr, &m_root, nullptr),
                  D3D_OK);
        return m_root && m_root->pMeshContainer ? m_root->pMeshContainer->MeshData.pMesh : nullptr;
    }

    OffscreenDevice m_device;
    RecordingAllocator m_alloc;
    D3DXFRAME* m_root = nullptr;
};

TEST_F(MeshTest, DrawSubsetDrawsTheTrianglesOfOneMaterial) {
    ID3DXMesh* mesh = Load(kSquares);
    ASSERT_NE(mesh, nullptr);
    IDirect3DDevice9* device = m_device.Device();
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    // Material 0 owns the left square and material 1 the right, while subset 2 has no faces: it
    // draws nothing, yet returns D3D_OK.
    for (DWORD subset : {0u, 1u, 2u}) {
        SCOPED_TRACE(subset);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1, 0),
                  D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(mesh->DrawSubset(subset), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        const std::vector<uint32_t> pixels = ReadRenderTarget(device);
        ASSERT_EQ(pixels.size(), 640u * 480u);
        // Row 240 at x 160 and x 480 are the centres of the left and right squares in a 640x480
        // target; alpha is masked off.
        const uint32_t left = pixels[240 * 640 + 160] & 0xFFFFFF;
        const uint32_t right = pixels[240 * 640 + 480] & 0xFFFFFF;
        // With lighting off and no colour in the vertices, the drawn square comes out white
        // against the black clear.
        EXPECT_EQ(left, subset == 0 ? 0xFFFFFFu : 0u);
        EXPECT_EQ(right, subset == 1 ? 0xFFFFFFu : 0u);
    }
}

TEST_F(MeshTest, CloneWithNormalsAndComputeThem) {
    ID3DXMesh* mesh = Load(kSquares);
    ASSERT_NE(mesh, nullptr);
    // Called on the mesh without normals and with no adjacency, it is refused.
    EXPECT_EQ(D3DXComputeNormals(mesh, nullptr), D3DERR_INVALIDCALL);
    ID3DXMesh* clone = nullptr;
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_MANAGED, mesh->GetFVF() | D3DFVF_NORMAL,
                                 m_device.Device(), &clone),
              D3D_OK);
    EXPECT_EQ(clone->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    // The clone adds 12 bytes of normal to the 20 bytes of position and coordinates.
    EXPECT_EQ(clone->GetNumBytesPerVertex(), 32u);
    EXPECT_EQ(clone->GetNumFaces(), mesh->GetNumFaces());
    DWORD entries = 0;
    EXPECT_EQ(clone->GetAttributeTable(nullptr, &entries), D3D_OK);
    EXPECT_EQ(entries, 2u);
    // Three entries per face, one for each edge.
    std::vector<DWORD> adjacency(clone->GetNumFaces() * 3);
    ASSERT_EQ(clone->GenerateAdjacency(0, adjacency.data()), D3D_OK);
    ASSERT_EQ(D3DXComputeNormals(clone, adjacency.data()), D3D_OK);

    struct Vertex {
        D3DXVECTOR3 position, normal;
        float u, v;
    };
    void* data = nullptr;
    ASSERT_EQ(clone->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
    const Vertex* vertices = static_cast<const Vertex*>(data);
    for (DWORD i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Both squares lie flat at z 0.5 and face the viewer, so every computed normal is (0, 0,
        // -1).
        EXPECT_EQ(vertices[i].normal, D3DXVECTOR3(0, 0, -1));
        EXPECT_EQ(vertices[i].position.z, 0.5f);
        // In each group of four vertices, the first and last carry v = 1 in the file.
        EXPECT_EQ(vertices[i].v, i % 4 == 0 || i % 4 == 3 ? 1.0f : 0.0f);
    }
    // Vertex 6 keeps its position after the copy into the wider layout.
    EXPECT_EQ(vertices[6].position, D3DXVECTOR3(1, 1, 0.5f));
    clone->UnlockVertexBuffer();
    clone->Release();
}

TEST_F(MeshTest, UpdateSkinnedMeshBendsTheUpperBone) {
    ID3DXMesh* source = Load(kStrip);
    ASSERT_NE(source, nullptr);
    ID3DXSkinInfo* skin = m_root->pMeshContainer->pSkinInfo;
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(source->GetNumBytesPerVertex(), sizeof(SkinVertex));
    ID3DXMesh* drawn = nullptr;
    ASSERT_EQ(source->CloneMeshFVF(D3DXMESH_MANAGED, source->GetFVF(), m_device.Device(), &drawn),
              D3D_OK);

    // The upper bone turns a quarter about z: (x, y) goes to (-y, x).
    D3DXMATRIX bones[2];
    // Both bone offsets are identity, so each bone's matrix alone moves its vertices.
    D3DXMatrixIdentity(&bones[0]);
    D3DXMatrixRotationZ(&bones[1], D3DX_PI / 2);
    void* from = nullptr;
    void* to = nullptr;
    ASSERT_EQ(source->LockVertexBuffer(D3DLOCK_READONLY, &from), D3D_OK);
    ASSERT_EQ(drawn->LockVertexBuffer(0, &to), D3D_OK);
    EXPECT_EQ(skin->UpdateSkinnedMesh(bones, nullptr, from, to), D3D_OK);
    const SkinVertex* v = static_cast<const SkinVertex*>(to);
    // Vertex 0 follows only the lower bone and stays put. Vertex 1 (0,1,0) averages itself with
    // its turn (-1,0,0) to give (-0.5,0.5,0). Vertex 2 (0,2,0) follows only the upper bone to
    // (-2,0,0).
    const D3DXVECTOR3 expected[] = {{0, 0, 0}, {-0.5f, 0.5f, 0}, {-2, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].position.x, expected[i].x, 1e-6);
        EXPECT_NEAR(v[i].position.y, expected[i].y, 1e-6);
        // A turn about z leaves the normal (0,0,-1) as it was, and the coordinates are copied
        // unchanged.
        EXPECT_NEAR(v[i].normal.z, -1, 1e-6);
        EXPECT_EQ(v[i].u, 0.25f);
    }
    drawn->UnlockVertexBuffer();
    source->UnlockVertexBuffer();
    drawn->Release();
    // Setting a pretransformed vertex format is refused, and so is a skin update without bone
    // matrices.
    EXPECT_EQ(skin->SetFVF(D3DFVF_XYZRHW), D3DERR_INVALIDCALL);
    EXPECT_EQ(skin->UpdateSkinnedMesh(nullptr, nullptr, from, to), D3DERR_INVALIDCALL);
}

} // namespace
