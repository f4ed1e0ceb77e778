/*
 * Loads the skinned test model and small hand-written .x files through the mesh manager, then
 * checks frames, materials, textures, skinning, frame updates and the cloned animation controller.
 * Poses are HGKeyFrame transforms applied by UpdateFrames, which fills each frame's combined
 * matrix; a draw then skins the body and renders it on a 640 by 480 back buffer. After ReadBack,
 * At projects a world point to the pixel it lands on. A model must be loaded, then posed with
 * UpdateFrames, before it is drawn.
 */
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGSkinnedMeshContainer.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kRig[] = "dat\\Test\\rig.x";

HGSkinnedMeshContainer* Container(const D3DXFRAME* frame) {
    return static_cast<HGSkinnedMeshContainer*>(frame->pMeshContainer);
}

// A rotation by angle about z as the quaternion (0, 0, sin(angle/2), cos(angle/2)); a quarter turn
// turns (0, 0.55) into (-0.55, 0).
D3DXQUATERNION AboutZ(float angle) {
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

class ModelTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        HGFile::s_strKey = HG_ARCHIVE_KEY;
    }

    // The test data folder is current only while this call loads the rig, and the load is expected
    // to show no box; tests that look textures up afterwards open the folder again.
    CD3DXObject* Rig() {
        GameFolder game(HG_TEST_DATA_DIR);
        CD3DXObject* model = Meshes()->GetMesh(kRig)->GetMesh();
        EXPECT_TRUE(m_boxes.texts.empty());
        return model;
    }

    // Looks at the rig from the front, lit by a white ambient light alone, so that every
    // material shows its diffuse colour (times its texture).
    void SetCamera() {
        const D3DXVECTOR3 eye(0, 1.2f, -5), at(0, 1.2f, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&m_view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&m_projection, D3DX_PI / 4, 640.0f / 480.0f, 0.1f, 100);
        Device()->SetTransform(D3DTS_VIEW, &m_view);
        Device()->SetTransform(D3DTS_PROJECTION, &m_projection);
        Device()->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    }

    // Clears to opaque black, so pixels the model misses read 0, then draws one scene and reads
    // the back buffer back for Rgb. useModelMaterials and table go straight to the model's Draw.
    void DrawModel(CD3DXObject* model, uint32_t useModelMaterials,
                   const HGTextureTable* table = nullptr) {
        ClearTo(0xFF000000);
        ASSERT_EQ(Device()->BeginScene(), D3D_OK);
        model->Draw(useModelMaterials, table);
        ASSERT_EQ(Device()->EndScene(), D3D_OK);
        ReadBack();
    }

    // The colour at the pixel a world point is drawn on.
    uint32_t At(float x, float y, float z) {
        const D3DXVECTOR3 world(x, y, z);
        const D3DXMATRIX viewProjection = m_view * m_projection;
        D3DXVECTOR3 clip;
        D3DXVec3TransformCoord(&clip, &world, &viewProjection);
        return Rgb(static_cast<int>((clip.x + 1) * 320), static_cast<int>((1 - clip.y) * 240));
    }

    D3DXMATRIX m_view, m_projection;
};

TEST_F(ModelTest, TheTestModelHasItsFramesMaterialsAndSkin) {
    CD3DXObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    std::vector<std::string> frames;
    for (const auto& entry : rig->GetFrameMap())
        frames.push_back(entry.second->Name);
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<std::string>{"Arm_L", "Arm_R", "Head", "Hip", "Leg_L", "Leg_R",
                                                "Prop", "Rig", "Spine"}));
    HGMeshFrame* root = rig->GetRootFrame();
    ASSERT_STREQ(root->Name, "Rig");
    EXPECT_EQ(rig->FindFrame(HGNameKey("Rig")), root);
    EXPECT_TRUE(rig->GetMotionMap().count("MOT_DEFAULT"));
    EXPECT_TRUE(rig->GetMotionMap().count("MOT_ATTACH_HGMeshAttachment"));

    // Texture lookups below must find the same loaded texture the model holds, so the data folder
    // is made current again.
    GameFolder game(HG_TEST_DATA_DIR);
    HGSkinnedMeshContainer* body = Container(root);
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body->Name, "Body");
    ASSERT_EQ(body->NumMaterials, 2u);
    EXPECT_EQ(body->m_vecTextures[0], Textures()->GetTexture("dat\\Test\\body.png"));
    EXPECT_EQ(body->m_vecTextures[1], nullptr);
    for (DWORD i = 0; i < body->NumMaterials; ++i) {
        const D3DMATERIAL9& m = body->pMaterials[i].MatD3D;
        EXPECT_EQ(std::memcmp(&m.Ambient, &m.Diffuse, sizeof m.Diffuse), 0);
        EXPECT_EQ(body->pMaterials[i].pTextureFilename, nullptr);
    }
    EXPECT_FLOAT_EQ(body->pMaterials[1].MatD3D.Diffuse.g, 0.75f);
    ASSERT_NE(body->pSkinInfo, nullptr);
    // Each of the body's three bones points straight at its frame's combined matrix, so a pose is
    // seen by the skin without copying.
    ASSERT_TRUE(body->HasBoneMatrices());
    const char* const bones[] = {"Hip", "Spine", "Head"};
    for (DWORD bone = 0; bone < 3; ++bone) {
        EXPECT_STREQ(body->pSkinInfo->GetBoneName(bone), bones[bone]);
        EXPECT_EQ(body->m_vecBoneMatrices[bone],
                  &rig->FindFrame(HGNameKey(bones[bone]))->m_matCombined);
    }
    ASSERT_EQ(body->m_vecAttributeTable.size(), 2u);
    EXPECT_EQ(body->m_vecAttributeTable[1].AttribId, 1u);
    EXPECT_EQ(body->MeshData.pMesh->GetFVF(), body->m_pSourceMesh->GetFVF());

    HGSkinnedMeshContainer* prop = Container(rig->FindFrame(HGNameKey("Prop")));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->pSkinInfo, nullptr);
    ASSERT_EQ(prop->NumMaterials, 2u);
    EXPECT_EQ(prop->m_vecTextures[0], Textures()->GetTexture("dat\\Test\\rig.bmp"));
    EXPECT_EQ(Container(rig->FindFrame(HGNameKey("Arm_L")))->m_vecTextures[0],
              Textures()->GetTexture("dat\\Test\\limb.dds"));
}

TEST_F(ModelTest, UpdateFramesCombinesPoseFileMatrixAndParent) {
    CD3DXObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    // The root matrix moves the whole model: with a rest pose the head sits at (5, 2).
    D3DXMatrixTranslation(&rig->GetRootMatrix(), 5, 0, 0);
    HGKeyFrame pose;
    rig->UpdateFrames(pose);
    const D3DXMATRIX& head = rig->FindFrame(HGNameKey("Head"))->m_matCombined;
    EXPECT_FLOAT_EQ(head._41, 5);
    EXPECT_FLOAT_EQ(head._42, 2);

    // The spine turned a quarter about z (at its own origin) carries the head with it; the
    // hip's pose moves everything below it.
    pose.SetFrameTransform(HGNameKey("Spine")).m_qRotation = AboutZ(D3DX_PI / 2);
    pose.SetFrameTransform(HGNameKey("Hip")).m_vTranslation = {0, -0.5f, 0};
    rig->UpdateFrames(pose);
    EXPECT_NEAR(head._41, 5 - 0.55f, 1e-5);
    EXPECT_NEAR(head._42, 0.5f + 0.45f, 1e-5);
    const D3DXMATRIX& leg = rig->FindFrame(HGNameKey("Leg_L"))->m_matCombined;
    EXPECT_NEAR(leg._41, 5 - 0.12f, 1e-5);
    EXPECT_NEAR(leg._42, 1 - 0.5f - 0.05f, 1e-5);

    // Clearing the pose's frames brings the head back to where the root matrix alone puts it.
    pose.ClearFrames();
    rig->UpdateFrames(pose);
    EXPECT_FLOAT_EQ(head._41, 5);
    EXPECT_FLOAT_EQ(head._42, 2);
}

TEST_F(ModelTest, SkinningFollowsABentBone) {
    CD3DXObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    const float angle = D3DX_PI / 2;
    HGKeyFrame pose;
    pose.SetFrameTransform(HGNameKey("Spine")).m_qRotation = AboutZ(angle);
    rig->UpdateFrames(pose);
    SetCamera();
    DrawModel(rig, 1);

    // Vertices below y 1.2 follow the hip alone, above 1.7 the spine (and the head, which the
    // spine carries); in between both, linearly. The spine turns about (0, 1.45, 0).
    HGSkinnedMeshContainer* body = Container(rig->GetRootFrame());
    // The source mesh's stride is used for both buffers; the previous test checks the skinned mesh
    // keeps the source's vertex format.
    const DWORD stride = body->m_pSourceMesh->GetNumBytesPerVertex();
    void* from = nullptr;
    void* to = nullptr;
    ASSERT_EQ(body->m_pSourceMesh->LockVertexBuffer(D3DLOCK_READONLY, &from), D3D_OK);
    ASSERT_EQ(body->MeshData.pMesh->LockVertexBuffer(D3DLOCK_READONLY, &to), D3D_OK);
    int moved = 0;
    for (DWORD v = 0; v < body->m_pSourceMesh->GetNumVertices(); ++v) {
        D3DXVECTOR3 p, q;
        std::memcpy(&p, static_cast<const BYTE*>(from) + v * stride, sizeof p);
        std::memcpy(&q, static_cast<const BYTE*>(to) + v * stride, sizeof q);
        // The hip weight runs from 1 at y 1.2 to 0 at y 1.7, so a vertex at y 1.45 takes half its
        // rest position and half its turned one.
        const float hip = std::clamp((1.7f - p.y) / 0.5f, 0.0f, 1.0f);
        const D3DXVECTOR3 local = p - D3DXVECTOR3(0, 1.45f, 0);
        const D3DXVECTOR3 turned(local.x * std::cos(angle) - local.y * std::sin(angle),
                                 local.x * std::sin(angle) + local.y * std::cos(angle) + 1.45f,
                                 local.z);
        const D3DXVECTOR3 expected = p * hip + turned * (1 - hip);
        EXPECT_NEAR(q.x, expected.x, 1e-4) << v;
        EXPECT_NEAR(q.y, expected.y, 1e-4) << v;
        EXPECT_NEAR(q.z, expected.z, 1e-4) << v;
        moved += hip < 1;
    }
    // More than 50 vertices must carry some spine weight, so the check above cannot pass on a mesh
    // the turn barely touches.
    EXPECT_GT(moved, 50);
    body->MeshData.pMesh->UnlockVertexBuffer();
    body->m_pSourceMesh->UnlockVertexBuffer();
}

TEST_F(ModelTest, ASkinnedModelDrawnAgainShowsItsNewPose) {
    CD3DXObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    SetCamera();
    // The face, carried by the spine, at rest and with the spine bent a quarter turn about z
    // (about (0, 1.45, 0)): each draw skins the mesh anew into the buffer it draws from.
    const D3DXVECTOR3 face(0, 2.15f, -0.18f), bentFace(-0.7f, 1.45f, -0.18f);
    // Drawing at rest after the bent pose checks that every draw skins again rather than keeping
    // the previous result. The face is 0.7 above the spine's origin, so the quarter turn puts it
    // 0.7 to the left.
    for (const bool bent : {false, true, false}) {
        SCOPED_TRACE(bent ? "bent" : "at rest");
        HGKeyFrame pose;
        if (bent)
            pose.SetFrameTransform(HGNameKey("Spine")).m_qRotation = AboutZ(D3DX_PI / 2);
        rig->UpdateFrames(pose);
        DrawModel(rig, 1);
        const uint32_t shown = At(face.x, face.y, face.z);
        const uint32_t moved = At(bentFace.x, bentFace.y, bentFace.z);
        EXPECT_TRUE(Near(bent ? moved : shown, 0xE6BF99, 8)) << std::hex << shown << " " << moved;
        EXPECT_EQ(bent ? shown : moved, 0u) << std::hex << shown << " " << moved;
    }
}

TEST_F(ModelTest, DrawnModelShowsItsMaterialsAndTextures) {
    CD3DXObject* rig = Rig();
    ASSERT_NE(rig, nullptr);
    HGKeyFrame rest;
    rig->UpdateFrames(rest);
    SetCamera();
    DrawModel(rig, 1);
    EXPECT_TRUE(Near(At(-0.12f, 0.5f, -0.09f), 0x334099, 3))
        << std::hex << At(-0.12f, 0.5f, -0.09f);
    EXPECT_TRUE(Near(At(0.9f, 0.65f, -0.15f), 0xFF1A1A, 3)) << std::hex << At(0.9f, 0.65f, -0.15f);
    EXPECT_TRUE(Near(At(0, 2.15f, -0.18f), 0xE6BF99, 3)) << std::hex << At(0, 2.15f, -0.18f);
    EXPECT_EQ(At(-1.5f, 1.2f, 0), 0u);
    const uint32_t box = At(0.93f, 0.28f, -0.25f);
    // The box's texture has two colours, so either one is accepted at that point.
    EXPECT_TRUE(Near(box, 0xFFFFFF, 8) || Near(box, 0x4060A0, 8)) << std::hex << box;

    // A texture table entry replaces the box's texture for this draw only.
    GameFolder game(HG_TEST_DATA_DIR);
    const HGTextureTable table = {{Textures()->GetTexture("dat\\Test\\rig.bmp"),
                                   Textures()->GetTexture("dat\\Test\\limb.dds")}};
    DrawModel(rig, 1, &table);
    const uint32_t replaced = At(0.93f, 0.28f, -0.25f);
    EXPECT_TRUE(Near(replaced, 0xE08020, 8) || Near(replaced, 0x803010, 8)) << std::hex << replaced;

    // Without the model's materials the material set before is used for every mesh.
    D3DMATERIAL9 green{};
    green.Ambient = green.Diffuse = {0, 1, 0, 1};
    Device()->SetMaterial(&green);
    DrawModel(rig, 0);
    EXPECT_TRUE(Near(At(-0.12f, 0.5f, -0.09f), 0x00FF00, 3));
    EXPECT_TRUE(Near(At(0, 2.15f, -0.18f), 0x00FF00, 3));
}

TEST_F(ModelTest, SmallModelsOfEdgeCases) {
    // Writes the .x files into a scratch folder that the mesh manager then loads them from.
    ScratchFolder folder("model_cases");
    // Two frames whose names hash alike: the later one is found. A bone naming no frame
    // is reported and its mesh skipped. A mesh without normals is lit with computed ones.
    WriteFile("m\\hash.x", std::string("xof 0303txt 0032\nFrame Root { Frame az {} Frame bU {} }"));
    WriteFile("m\\bone.x", std::string(R"(xof 0303txt 0032
Frame Root {
 Mesh Skin {
  3; -1;-1;0.5;, -1;1;0.5;, 1;1;0.5;; 1; 3;0,1,2;;
  SkinWeights { "Nowhere"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
 }
})"));
    WriteFile("m\\flat.x", std::string(R"(xof 0303txt 0032
Frame Root {
 Mesh Square {
  4; -1;-1;0.5;, -1;1;0.5;, 1;1;0.5;, 1;-1;0.5;; 1; 4;0,1,2,3;;
  MeshMaterialList { 1; 1; 0;; Material { 0.2;0.4;0.8;1;; 0; 0;0;0;; 0;0;0;; } }
 }
})"));
    // The frame map holds two entries, Root and the later of the two frames whose names hash
    // alike, and a lookup of "az" returns the frame named "bU".
    CD3DXObject* hash = Meshes()->GetMesh("m\\hash.x")->GetMesh();
    ASSERT_NE(hash->FindFrame(HGNameKey("az")), nullptr);
    EXPECT_STREQ(hash->FindFrame(HGNameKey("az"))->Name, "bU");
    EXPECT_EQ(hash->GetFrameMap().size(), 2u);

    HGKeyFrame rest;
    CD3DXObject* bone = Meshes()->GetMesh("m\\bone.x")->GetMesh();
    // The unknown bone gives exactly one box, naming both the bone and the file, and the mesh gets
    // no bone matrices.
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find("\"Nowhere\""), std::string::npos) << m_boxes.texts[0];
    EXPECT_NE(m_boxes.texts[0].find("m\\bone.x"), std::string::npos);
    EXPECT_FALSE(Container(bone->GetRootFrame())->HasBoneMatrices());
    bone->UpdateFrames(rest);
    // With lighting off, anything drawn would show its colour; the centre pixel stays black
    // because the skipped mesh draws nothing.
    Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
    DrawModel(bone, 1);
    EXPECT_EQ(Rgb(320, 240), 0u);

    // Lit by a light shining straight at it, the square shows its diffuse colour.
    CD3DXObject* flat = Meshes()->GetMesh("m\\flat.x")->GetMesh();
    // The file's mesh has no normals, yet the loaded mesh's vertex format has them.
    EXPECT_EQ(Container(flat->GetRootFrame())->MeshData.pMesh->GetFVF() & D3DFVF_NORMAL,
              D3DFVF_NORMAL);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    Device()->SetLight(0, &light);
    Device()->LightEnable(0, TRUE);
    Device()->SetRenderState(D3DRS_LIGHTING, TRUE);
    flat->UpdateFrames(rest);
    DrawModel(flat, 1);
    // The light shines along +z onto the square, so full diffuse light gives its material (0.2,
    // 0.4, 0.8), or 0x33, 0x66 and 0xCC out of 255. No further box appears for this file.
    EXPECT_TRUE(Near(Rgb(320, 240), 0x3366CC, 3)) << std::hex << Rgb(320, 240);
    EXPECT_EQ(m_boxes.texts.size(), 1u);
}

} // namespace

namespace {

// A model with three animation sets over its two frames.
constexpr char kAnimated[] = R"(xof 0303txt 0032
Frame Root { Frame Arm {} }
AnimationSet Walk { Animation { { Root } AnimationKey { 0; 1; 0; 4; 1,0,0,0;; } } }
AnimationSet Wave { Animation { { Arm } AnimationKey { 0; 1; 0; 4; 1,0,0,0;; } } }
AnimationSet Rest { Animation { { Arm } } Animation { { Root } } }
)";

// Returns the name of the set on a track, or an empty string when the track has none, releasing
// the reference GetTrackAnimationSet adds.
std::string SetName(ID3DXAnimationController* controller, UINT track) {
    ID3DXAnimationSet* set = nullptr;
    EXPECT_EQ(controller->GetTrackAnimationSet(track, &set), D3D_OK);
    if (!set)
        return "";
    const std::string name = set->GetName();
    set->Release();
    return name;
}

} // namespace

// The controller of a file's animation sets is cloned with a track for every set; sets 1
// on each wait disabled on their own track. It is never advanced.
TEST_F(ModelTest, AnimationSetsEachGetATrackOfTheClonedController) {
    ScratchFolder folder("model_animation");
    WriteFile("m\\animated.x", std::string(kAnimated));
    WriteFile("m\\still.x", std::string("xof 0303txt 0032\nFrame Root {}"));
    // A file with no animation sets gives a model with no controller at all.
    EXPECT_EQ(Meshes()->GetMesh("m\\still.x")->GetMesh()->GetAnimController(), nullptr);

    CD3DXObject* model = Meshes()->GetMesh("m\\animated.x")->GetMesh();
    ID3DXAnimationController* controller = model->GetAnimController();
    ASSERT_NE(controller, nullptr);
    // Three sets give three sets, three tracks and two outputs, one for each frame of the model.
    EXPECT_EQ(controller->GetNumAnimationSets(), 3u);
    EXPECT_EQ(controller->GetMaxNumAnimationSets(), 3u);
    EXPECT_EQ(controller->GetMaxNumAnimationOutputs(), 2u);
    EXPECT_EQ(controller->GetMaxNumTracks(), 3u);
    EXPECT_EQ(SetName(controller, 0), "Walk");
    EXPECT_EQ(SetName(controller, 1), "Wave");
    EXPECT_EQ(SetName(controller, 2), "Rest");
    D3DXTRACK_DESC desc{};
    ASSERT_EQ(controller->GetTrackDesc(0, &desc), D3D_OK);
    EXPECT_TRUE(desc.Enable);
    // Tracks 1 and 2 hold their sets at low priority, weight and speed 1 and position 0.
    for (UINT track : {1u, 2u}) {
        ASSERT_EQ(controller->GetTrackDesc(track, &desc), D3D_OK);
        EXPECT_EQ(desc.Priority, D3DXPRIORITY_LOW);
        EXPECT_EQ(desc.Weight, 1.0f);
        EXPECT_EQ(desc.Speed, 1.0f);
        EXPECT_EQ(desc.Position, 0.0);
        EXPECT_FALSE(desc.Enable);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(ModelTest, AFailingStepOfTheAnimationControllerFailsTheLoad) {
    ScratchFolder folder("model_animation_failure");
    WriteFile("m\\animated.x", std::string(kAnimated));
    const struct {
        const char* method;
        const char* text;
    } cases[] = {
        {"CloneAnimationController",
         "CD3DXObject::Load failed. pAnimControllerTmp->CloneAnimationController failed."},
        {"GetAnimationSet", "CD3DXObject::Load failed. m_pAnimController->GetAnimationSet failed."},
        {"SetTrackAnimationSet",
         "CD3DXObject::Load failed. m_pAnimController->SetTrackAnimationSet failed."},
        {"SetTrackDesc", "CD3DXObject::Load failed. m_pAnimController->SetTrackDesc failed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        m_boxes.texts.clear();
        // Makes the next call of the named controller method fail; the empty name afterwards stops
        // failures from reaching later loads.
        D3DXFailNextAnimationCall(c.method);
        CD3DXObject model;
        EXPECT_FALSE(model.Load("m\\animated.x", nullptr));
        D3DXFailNextAnimationCall("");
        // Each failing step shows exactly its own box and leaves the model with no root frame, no
        // controller and an empty frame map.
        EXPECT_EQ(m_boxes.texts, std::vector<std::string>{c.text});
        EXPECT_EQ(model.GetRootFrame(), nullptr);
        EXPECT_EQ(model.GetAnimController(), nullptr);
        EXPECT_TRUE(model.GetFrameMap().empty());
    }
}
