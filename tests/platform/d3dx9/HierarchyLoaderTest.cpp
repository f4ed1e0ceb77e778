/*
 * Exercises D3DXLoadMeshHierarchyFromXInMemory on text .x files, then walks the returned D3DXFRAME
 * tree, its mesh container, attribute table, materials and skin info. Each test loads through the
 * fixture's OffscreenDevice and RecordingAllocator, so the allocator's alive count shows whether
 * every frame and container made was freed. TearDown destroys whatever root is left in m_root and
 * expects that count back at 0. A test that destroys its root itself must therefore set m_root to
 * null. The failure tests check the HRESULT and the message on standard error, and expect nothing
 * left allocated.
 */
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/d3dx9/D3DXHierarchy.h"
#include "tests/platform/d3dx9/RecordingAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Three frames (Root holding Body and Arm) and one mesh: a quad and a triangle over five vertices,
// two materials, texture coordinates and two bones. Root's matrix lifts everything 2 along y, and
// the Body bone's offset lowers it by 2 again.
const char* const kModel = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; }
 Frame Body {
  Mesh BodyMesh {
   5;
   -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;, 0;0;0;;
   2;
   4;0,1,2,3;,
   3;0,3,4;;
   MeshTextureCoords { 5; 0;1;, 0;0;, 1;0;, 1;1;, 0.5;0.5;; }
   MeshMaterialList {
    2; 2; 1, 0;;
    Material Red { 1;0;0;1;; 20; 1;1;1;; 0.5;0;0;; TextureFilename { "skin\red.bmp"; } }
    Material Blue { 0;0;1;1;; 5; 0;0;0;; 0;0;0;; }
   }
   XSkinMeshHeader { 1; 1; 2; }
   SkinWeights { "Root"; 2; 0, 1; 1.0, 0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
   SkinWeights { "Body"; 1; 1; 0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;; }
  }
 }
 Frame Arm { }
}
)";

class HierarchyLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_device.CreateResult(), D3D_OK); }
    void TearDown() override {
        if (m_root)
            D3DXFrameDestroy(m_root, &m_alloc);
        EXPECT_EQ(m_alloc.alive, 0);
    }

    // Passes no user-data loader and, through the last null, asks for no animation controller; the
    // root is written straight into m_root so TearDown can free it.
    HRESULT Load(const std::string& text) {
        return D3DXLoadMeshHierarchyFromXInMemory(text.data(), static_cast<DWORD>(text.size()),
                                                  D3DXMESH_MANAGED, m_device.Device(), &m_alloc,
                                                  nullptr, &m_root, nullptr);
    }

    // A null frame gives "(none)", which keeps an absent frame apart from a frame whose name is
    // the empty string.
    static std::string Name(const D3DXFRAME* frame) { return frame ? frame->Name : "(none)"; }

    OffscreenDevice m_device;
    RecordingAllocator m_alloc;
    D3DXFRAME* m_root = nullptr;
};

TEST_F(HierarchyLoaderTest, BuildsFramesContainersMaterialsAndSkin) {
    ASSERT_EQ(Load(kModel), D3D_OK);
    // Three frames plus one mesh container, as the allocator counts them.
    EXPECT_EQ(m_alloc.alive, 4);
    ASSERT_EQ(Name(m_root), "Root");
    // _42 is the fourth row's y entry, the 2 in "0,2,0,1".
    EXPECT_EQ(m_root->TransformationMatrix._42, 2.0f);
    EXPECT_EQ(m_root->pFrameSibling, nullptr);
    // Children follow file order: Body is Root's first child and Arm its sibling.
    D3DXFRAME* body = m_root->pFrameFirstChild;
    ASSERT_EQ(Name(body), "Body");
    EXPECT_EQ(Name(body->pFrameSibling), "Arm");
    EXPECT_EQ(D3DXFrameFind(m_root, "Arm"), body->pFrameSibling);
    EXPECT_EQ(D3DXFrameFind(m_root, "Body"), body);
    EXPECT_EQ(D3DXFrameFind(m_root, "Leg"), nullptr);

    // The container was made through m_alloc, so it is cast to the allocator's TestContainer to
    // read the fields that type adds.
    const auto* container = static_cast<const TestContainer*>(body->pMeshContainer);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name, "BodyMesh");
    EXPECT_EQ(container->pNextMeshContainer, nullptr);
    ID3DXMesh* mesh = container->MeshData.pMesh;
    EXPECT_EQ(container->MeshData.Type, D3DXMESHTYPE_MESH);
    // The file gives texture coordinates but no normals, so the vertex holds only a position and
    // one pair of coordinates.
    EXPECT_EQ(mesh->GetFVF(), D3DFVF_XYZ | D3DFVF_TEX1);
    EXPECT_EQ(mesh->GetOptions(), D3DXMESH_MANAGED);
    EXPECT_EQ(mesh->GetNumVertices(), 5u);
    // The file lists two faces, but the quad becomes two triangles, so the mesh has three.
    EXPECT_EQ(mesh->GetNumFaces(), 3u);

    // The triangle of material 0 comes first, then the two halves of the quad.
    DWORD entries = 0;
    ASSERT_EQ(mesh->GetAttributeTable(nullptr, &entries), D3D_OK);
    ASSERT_EQ(entries, 2u);
    D3DXATTRIBUTERANGE table[2];
    ASSERT_EQ(mesh->GetAttributeTable(table, &entries), D3D_OK);
    const auto range = [](const D3DXATTRIBUTERANGE& r) {
        return std::vector<DWORD>{r.AttribId, r.FaceStart, r.FaceCount, r.VertexStart,
                                  r.VertexCount};
    };
    // Material 0's triangle 0,3,4 reaches vertex 4, so its range covers vertices 0 to 4 (count 5);
    // material 1's two triangles use only vertices 0 to 3.
    EXPECT_EQ(range(table[0]), (std::vector<DWORD>{0, 0, 1, 0, 5}));
    EXPECT_EQ(range(table[1]), (std::vector<DWORD>{1, 1, 2, 0, 4}));
    // Faces 0 (0,3,4), 1 (0,1,2) and 2 (0,2,3) meet along 0-3 and 0-2.
    EXPECT_EQ(container->adjacency, (std::vector<DWORD>{2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                        0xFFFFFFFF, 2, 1, 0xFFFFFFFF, 0}));

    ASSERT_EQ(container->NumMaterials, 2u);
    // The Blue material has no TextureFilename, which leaves an empty name in its slot.
    EXPECT_EQ(container->textureNames, (std::vector<std::string>{"skin\\red.bmp", ""}));
    EXPECT_EQ(container->materials[0].MatD3D.Diffuse.r, 1.0f);
    EXPECT_EQ(container->materials[0].MatD3D.Power, 20.0f);
    // Emissive is the last colour of a Material, here 0.5;0;0.
    EXPECT_EQ(container->materials[0].MatD3D.Emissive.r, 0.5f);
    EXPECT_EQ(container->materials[1].MatD3D.Diffuse.b, 1.0f);

    ID3DXSkinInfo* skin = container->pSkinInfo;
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->GetNumBones(), 2u);
    EXPECT_STREQ(skin->GetBoneName(0), "Root");
    EXPECT_STREQ(skin->GetBoneName(1), "Body");
    // An index at or past the bone count gives null.
    EXPECT_EQ(skin->GetBoneName(2), nullptr);
    // Body's offset matrix ends in 0,-2,0,1, undoing Root's lift of 2.
    EXPECT_EQ(skin->GetBoneOffsetMatrix(1)->_42, -2.0f);
    EXPECT_EQ(skin->GetFVF(), mesh->GetFVF());
}

// Two top-level frames, or a mesh outside any frame, give a root with an empty name that holds the
// rest. A lone unnamed frame stays the root with an empty name, and a mesh with no faces gets no
// container.
TEST_F(HierarchyLoaderTest, RootFrameOfEachFileLayout) {
    const std::string mesh = "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }";
    const struct {
        const char* name;
        std::string body;
        const char* root;
        const char* firstChild;
        bool rootHasMesh;
    } cases[] = {
        {"one frame", "Frame A { Frame B {} }", "A", "B", false},
        {"two frames", "Frame A {} Frame B {}", "", "A", false},
        {"a mesh outside any frame", mesh + " Frame A {}", "", "A", true},
        {"an unnamed frame", "Frame { " + mesh + " }", "", "(none)", true},
        {"a mesh without triangles", "Frame A { Mesh { 1; 0;0;0;; 0;; } }", "A", "(none)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load("xof 0303txt 0032\n" + c.body), D3D_OK);
        EXPECT_EQ(Name(m_root), c.root);
        EXPECT_EQ(Name(m_root->pFrameFirstChild), c.firstChild);
        EXPECT_EQ(m_root->pMeshContainer != nullptr, c.rootHasMesh);
        // Each case frees its root before the next Load overwrites m_root, and the allocator must
        // be back at 0 each time.
        D3DXFrameDestroy(m_root, &m_alloc);
        m_root = nullptr;
        EXPECT_EQ(m_alloc.alive, 0);
    }
}

TEST_F(HierarchyLoaderTest, ObjectsNotReadAreNamedOnceOnStandardError) {
    testing::internal::CaptureStderr();
    // The file holds Header once and the unknown object three times in two spellings, yet the
    // message lists Header and Unknown once each, so repeats, including one that differs only in
    // case, are folded into a single entry.
    ASSERT_EQ(Load("xof 0303txt 0032\nHeader { 1; 0; 1; }\nFrame A { Unknown {} unknown {} }\n"
                   "Frame B { Unknown {} }"),
              D3D_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "D3DXLoadMeshHierarchyFromXInMemory: objects not read: Header, Unknown\n");

    D3DXFrameDestroy(m_root, &m_alloc);
    m_root = nullptr;
    testing::internal::CaptureStderr();
    // Nothing is printed for kModel, so every kind of object in it is read.
    ASSERT_EQ(Load(kModel), D3D_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HierarchyLoaderTest, MalformedFilesAreRefusedAndLeaveNothing) {
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"binary", "xof 0303bin 0032\x01\x02\x03\x04", "binary .x files are not supported"},
        {"compressed", "xof 0303tzip0032abcd", "compressed .x files are not supported"},
        {"cut short", std::string(kModel).substr(0, 400), "is not closed"},
        {"face index beyond the vertices",
         "xof 0303txt 0032\nFrame A { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; } }",
         "out of range"},
        {"nothing in it", "xof 0303txt 0032\nHeader { 1; 0; 1; }", "no frame and no mesh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        // In each of these five cases the call returns D3DXERR_INVALIDDATA, names the fault on
        // standard error, and leaves m_root null with nothing allocated; the cut-short case keeps
        // only the first 400 characters of kModel.
        EXPECT_EQ(Load(c.text), D3DXERR_INVALIDDATA);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_EQ(m_root, nullptr);
        EXPECT_EQ(m_alloc.alive, 0);
    }
}

TEST_F(HierarchyLoaderTest, AllocatorFailureDestroysWhatWasMade) {
    // The model makes three frames and one container: every one of the four calls may fail.
    for (int call = 1; call <= 4; ++call) {
        SCOPED_TRACE(call);
        // failAtCall chooses which allocator call fails, counting from 1; the loader must then
        // free what the earlier calls made.
        m_alloc.failAtCall = call;
        EXPECT_EQ(Load(kModel), E_OUTOFMEMORY);
        EXPECT_EQ(m_root, nullptr);
        EXPECT_EQ(m_alloc.alive, 0);
        // A fresh allocator resets both the call count and the failure point for the next round.
        m_alloc = RecordingAllocator();
    }
}

TEST_F(HierarchyLoaderTest, RefusesUserDataLoadersAndMissingArguments) {
    D3DXFRAME* root = nullptr;
    auto* loader = reinterpret_cast<ID3DXLoadUserData*>(&m_alloc);
    const DWORD size = static_cast<DWORD>(std::strlen(kModel));
    // A user-data loader is refused, and so is a null device in the next call; root stays null
    // after both.
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXInMemory(kModel, size, D3DXMESH_MANAGED, m_device.Device(),
                                                 &m_alloc, loader, &root, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXInMemory(kModel, size, D3DXMESH_MANAGED, nullptr, &m_alloc,
                                                 nullptr, &root, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(root, nullptr);
    // Destroying a null frame is refused too.
    EXPECT_EQ(D3DXFrameDestroy(nullptr, &m_alloc), D3DERR_INVALIDCALL);
}

} // namespace
