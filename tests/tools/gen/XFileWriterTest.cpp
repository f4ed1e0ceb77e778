/*
 * Checks FormatXFile, which writes a GenFrame tree as a text .x file. The first test parses the
 * written text with ReadXFile and compares frames, transforms, vertices, faces, materials and skin
 * weights with the model SampleModel built. The second test breaks a fresh sample model in one way
 * per case and expects FormatXFile to fail with a matching message and no text at all.
 */
#include "tools/gen/XFileWriter.h"
#include "tools/gen/GenMath.h"
#include "tools/gen/GenSolids.h"

#include "engine/motion/HGNameKey.h"
#include "platform/d3dx9/XFileReader.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// Root holds a skinned quad (its top corners half on Bone, its bottom corners on Root); Bone,
// one unit up, holds a rigid textured quad.
GenFrame SampleModel() {
    GenFrame root = MakeGenFrame("Root");
    // Bone's rest transform is a translation of one unit up, so its skin offset read back below is
    // the opposite translation.
    GenFrame bone = MakeGenFrame("Bone", GenTranslation(0, 1, 0));
    GenMeshBuilder rigid("Rigid");
    GenMaterial textured;
    textured.texture = "tex.bmp";
    // The index AddMaterial returns is the quad's material, which reads back as 0 for both of its
    // faces.
    rigid.AddQuad(GenIdentity(), 1, 1, rigid.AddMaterial(textured));
    bone.meshes.push_back(rigid.Finish());
    GenMeshBuilder skinned("Skin");
    // The quad's top corners (y = 0.5) are split evenly between Bone and Root, and its bottom
    // corners go wholly to Root.
    skinned.SetWeights([](const D3DXVECTOR3& p) {
        return p.y > 0 ? GenWeights{{"Bone", 0.5f}, {"Root", 0.5f}} : GenWeights{{"Root", 1}};
    });
    skinned.AddQuad(GenIdentity(), 1, 1, 0);
    root.meshes.push_back(skinned.Finish());
    root.children.push_back(bone);
    return root;
}

} // namespace

// The written file reads back, through the game's own .x reader, as the model described.
TEST(XFileWriterTest, WrittenModelsReadBackThroughTheGamesReader) {
    std::string text, error;
    ASSERT_TRUE(FormatXFile(SampleModel(), text, error)) << error;
    // rfind with a start of 0 only matches at the very beginning, so this checks that the text
    // opens with the header and the Root frame, with CRLF line ends.
    EXPECT_EQ(text.rfind("xof 0303txt 0032\r\nFrame Root {\r\n", 0), 0u);
    XFileData data;
    ASSERT_TRUE(ReadXFile(text.data(), text.size(), data, error)) << error;
    ASSERT_EQ(data.frames.size(), 1u);
    // Meshes are written inside their frames, so the reader finds none at the top level.
    EXPECT_TRUE(data.meshes.empty());
    const XFrame& root = data.frames[0];
    EXPECT_EQ(root.name, "Root");
    EXPECT_EQ(root.transform, GenIdentity());
    ASSERT_EQ(root.children.size(), 1u);
    const XFrame& bone = root.children[0];
    EXPECT_EQ(bone.name, "Bone");
    EXPECT_EQ(bone.transform, GenTranslation(0, 1, 0));

    // The rigid quad: four corners, two clockwise triangles, a textured material.
    ASSERT_EQ(bone.meshes.size(), 1u);
    const XMesh& rigid = bone.meshes[0];
    EXPECT_EQ(rigid.name, "Rigid");
    // A 1 by 1 quad centred on its frame's origin in the z = 0 plane, with corners running
    // bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(rigid.positions,
              (std::vector<D3DXVECTOR3>{
                  {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}));
    EXPECT_EQ(rigid.normals, std::vector<D3DXVECTOR3>(4, D3DXVECTOR3(0, 0, -1)));
    // The v coordinate runs downward: the corners at y = -0.5 get v = 1 and those at y = 0.5 get v
    // = 0.
    EXPECT_EQ(rigid.texCoords, (std::vector<D3DXVECTOR2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    // Both triangles share corner 0 and run clockwise as seen from -z, the way the normals face.
    EXPECT_EQ(rigid.faces, (std::vector<std::array<DWORD, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(rigid.faceMaterials, (std::vector<DWORD>{0, 0}));
    ASSERT_EQ(rigid.materials.size(), 1u);
    EXPECT_EQ(rigid.materials[0].textureFilename, "tex.bmp");
    EXPECT_EQ(rigid.materials[0].material.Diffuse.a, 1);
    // The material set only its texture, so alpha 1 and power 5 come from what the writer puts for
    // the other fields.
    EXPECT_EQ(rigid.materials[0].material.Power, 5);
    EXPECT_FALSE(rigid.skinHeader);

    // The skinned quad: no materials; each bone with its vertices, weights and the inverse of
    // its frame's rest transform.
    ASSERT_EQ(root.meshes.size(), 1u);
    const XMesh& skin = root.meshes[0];
    EXPECT_TRUE(skin.materials.empty());
    ASSERT_TRUE(skin.skinHeader);
    // The top corners carry two bones each, and every face touches a top corner, so both limits
    // are 2.
    EXPECT_EQ(skin.skinHeader->maxSkinWeightsPerVertex, 2);
    EXPECT_EQ(skin.skinHeader->maxSkinWeightsPerFace, 2);
    EXPECT_EQ(skin.skinHeader->bones, 2);
    ASSERT_EQ(skin.skinWeights.size(), 2u);
    EXPECT_EQ(skin.skinWeights[0].frameName, "Root");
    EXPECT_EQ(skin.skinWeights[0].vertexIndices, (std::vector<DWORD>{0, 1, 2, 3}));
    // Vertices 0 and 3 are the bottom corners, wholly on Root; vertices 1 and 2 are the top
    // corners, half on Root.
    EXPECT_EQ(skin.skinWeights[0].weights, (std::vector<float>{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(skin.skinWeights[0].offset, GenIdentity());
    EXPECT_EQ(skin.skinWeights[1].frameName, "Bone");
    EXPECT_EQ(skin.skinWeights[1].vertexIndices, (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(skin.skinWeights[1].weights, (std::vector<float>{0.5f, 0.5f}));
    // Each offset is the inverse of its frame's rest transform: identity for Root, and for Bone at
    // (0, 1, 0) the translation (0, -1, 0).
    EXPECT_EQ(skin.skinWeights[1].offset, GenTranslation(0, -1, 0));
}

TEST(XFileWriterTest, RefusesModelsTheGameCouldNotUse) {
    // Makes sure the two names really collide under HGNameKey::Hash, so the collision case tests
    // what its message claims.
    ASSERT_EQ(HGNameKey::Hash("Az"), HGNameKey::Hash("BU"));
    // rigid reaches the textured quad on Bone, the root's first child; skin reaches the skinned
    // quad on Root.
    const auto rigid = [](GenFrame& m) -> GenMesh& { return m.children[0].meshes[0]; };
    const auto skin = [](GenFrame& m) -> GenMesh& { return m.meshes[0]; };
    const struct {
        const char* name;
        std::function<void(GenFrame&)> breakIt;
        const char* error;
    } cases[] = {
        {"frame name", [](GenFrame& m) { m.children.push_back(MakeGenFrame("2nd")); },
         "frame name \"2nd\" is no identifier"},
        {"hash collision",
         [](GenFrame& m) {
             m.children.push_back(MakeGenFrame("Az"));
             m.children.push_back(MakeGenFrame("BU"));
         },
         "frames \"Az\" and \"BU\" have the same name hash"},
        {"same name",
         [](GenFrame& m) {
             m.children.push_back(MakeGenFrame("Twin"));
             m.children.push_back(MakeGenFrame("Twin"));
         },
         "have the same name hash"},
        {"no faces", [&](GenFrame& m) { rigid(m).faces.clear(); }, "no vertices or no faces"},
        {"vertex index", [&](GenFrame& m) { rigid(m).faces[0].c = 4; },
         "vertex index out of range"},
        {"material index", [&](GenFrame& m) { rigid(m).faces[1].material = 1; },
         "face 1: material index out of range"},
        {"winding", [&](GenFrame& m) { std::swap(rigid(m).faces[0].b, rigid(m).faces[0].c); },
         "face 0: corners run counter-clockwise"},
        {"degenerate", [&](GenFrame& m) { rigid(m).faces[0].b = rigid(m).faces[0].a; },
         "face 0: degenerate"},
        {"normal",
         [&](GenFrame& m) {
             // Normals must have unit length; this one has length 2.
             rigid(m).vertices[2].normal = {0, 0, -2};
         },
         "not unit length"},
        {"texture name", [&](GenFrame& m) { rigid(m).materials[0].texture = "a\"b.bmp"; },
         "texture name \"a\"b.bmp\" cannot be written"},
        {"bone frame", [&](GenFrame& m) { skin(m).bones[1].frame = "Nowhere"; },
         "bone \"Nowhere\" names no frame"},
        {"bone twice", [&](GenFrame& m) { skin(m).bones.push_back(skin(m).bones[0]); },
         "bone \"Root\" is listed twice"},
        {"empty bone",
         [&](GenFrame& m) {
             skin(m).bones[1].vertices.clear();
             skin(m).bones[1].weights.clear();
         },
         "bone \"Bone\" weights no vertex"},
        {"weight sum", [&](GenFrame& m) { skin(m).bones[0].weights[0] = 0.25f; },
         "the weights of vertex 0 sum to 0.250000"},
        {"singular bone", [](GenFrame& m) { m.children[0].transform = GenScaling(1, 0, 1); },
         "bone \"Bone\": the rest transform of its frame cannot be inverted"},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, so every case breaks exactly one thing in an otherwise
        // valid model.
        GenFrame model = SampleModel();
        c.breakIt(model);
        std::string text, error;
        EXPECT_FALSE(FormatXFile(model, text, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // A refused model must leave the output text empty, with nothing half written.
        EXPECT_TRUE(text.empty()) << c.name;
    }
}
