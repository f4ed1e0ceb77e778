/*
 * Checks ReadXFile, which parses a text .x file into XFileData. That data holds a tree of frames
 * with their matrices, meshes split and triangulated for rendering, materials, skin weights, the
 * frames each animation set names, and the names of the objects it skipped. The first tests feed
 * whole models and layout variants and inspect the result. The last test feeds broken files one by
 * one; each must be refused with a message holding a given phrase, and the output must be left as
 * it was.
 */
#include "platform/d3dx9/XFileReader.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Read(const std::string& text, XFileData& data, std::string& error) {
    return ReadXFile(text.data(), text.size(), data, error);
}

// A text .x file with the given body.
std::string X(const std::string& body) {
    return "xof 0303txt 0032\n" + body;
}

// Root sits 2 up, and its child Body scales by 2 and holds a mesh of five vertices with a quad and
// a triangle, each face having its own normal. The mesh uses two materials, one written in place
// and the top-level Shared by reference, plus two skin weight sets naming Root and Body. Arm is
// empty, and the animation set names Root.
const char* const kModel = R"(xof 0303txt 0032
// Templates, the header and animation sets are skipped.
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}
Header { 1; 0; 1; }
Material Shared {
 0.0; 0.0; 1.0; 0.5;;
 8.0;
 0.1; 0.2; 0.3;;
 0.0; 0.0; 0.0;;
}
Frame Root {
 FrameTransformMatrix {
  1.0, 0.0, 0.0, 0.0,
  0.0, 1.0, 0.0, 0.0,
  0.0, 0.0, 1.0, 0.0,
  0.0, 2.0, 0.0, 1.0;;
 }
 Frame Body {
  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 1,0,0,1;; }
  Mesh BodyMesh {
   5;
   0.0;0.0;0.0;,
   1.0;0.0;0.0;,
   1.0;1.0;0.0;,
   0.0;1.0;0.0;,
   0.0;0.0;1.0;;
   2;
   4;0,1,2,3;,
   3;0,3,4;;
   MeshNormals {
    2;
    0.0;0.0;-1.0;,
    -1.0;0.0;0.0;;
    2;
    4;0,0,0,0;,
    3;1,1,1;;
   }
   MeshTextureCoords {
    5;
    0.0;1.0;, 1.0;1.0;, 1.0;0.0;, 0.0;0.0;, 0.5;0.5;;
   }
   MeshMaterialList {
    2;
    2;
    1,
    0;;
    Material Red {
     1.0;0.0;0.0;1.0;;
     20.0;
     1.0;1.0;1.0;;
     0.5;0.0;0.0;;
     TextureFilename { "skin\red.bmp"; }
    }
    { Shared }
   }
   XSkinMeshHeader { 2; 4; 2; }
   SkinWeights {
    "Root";
    2;
    0, 3;
    1.0, 0.5;
    1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-2,0,1;;
   }
   SkinWeights {
    "Body";
    1;
    3;
    0.5;
    1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;;
   }
  }
 }
 Frame Arm { }
}
AnimationSet Walk {
 Animation { { Root } AnimationKey { 0; 1; 0; 4; 1.0, 0.0, 0.0, 0.0;;; } }
}
)";

// A mesh body of three vertices and one triangle, for cases that need just a valid mesh.
const char* const kTriangle = "3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;";

} // namespace

TEST(XFileReaderTest, ReadsFramesMeshesMaterialsAndSkin) {
    XFileData data;
    std::string error;
    ASSERT_TRUE(Read(kModel, data, error)) << error;
    // The mesh sits inside a frame, so it is not among the top-level meshes.
    EXPECT_TRUE(data.meshes.empty());
    ASSERT_EQ(data.frames.size(), 1u);
    const XFrame& root = data.frames[0];
    EXPECT_EQ(root.name, "Root");
    // Row vectors put the translation in the fourth row, so the last row 0, 2, 0, 1 reads as a
    // move of 2 along y.
    EXPECT_EQ(root.transform, MatrixTranslation(0, 2, 0));
    ASSERT_EQ(root.children.size(), 2u);
    const XFrame& body = root.children[0];
    EXPECT_EQ(body.name, "Body");
    EXPECT_EQ(body.transform, D3DXMATRIX(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1));
    EXPECT_EQ(root.children[1].name, "Arm");
    // A frame without FrameTransformMatrix gets the identity.
    EXPECT_EQ(root.children[1].transform, MatrixTranslation(0, 0, 0));
    EXPECT_TRUE(root.children[1].meshes.empty());
    ASSERT_EQ(body.meshes.size(), 1u);
    const XMesh& mesh = body.meshes[0];
    EXPECT_EQ(mesh.name, "BodyMesh");

    // The triangle's corners 0 and 3 carry another normal than in the quad: they are repeated
    // as vertices 5 and 6, with their positions, texture coordinates and skin weights.
    const D3DXVECTOR3 front(0, 0, -1), side(-1, 0, 0);
    // Vertex 4 is used by the triangle alone, so it takes the side normal without being copied,
    // and sourceVertex maps each output vertex back to its file vertex.
    EXPECT_EQ(mesh.sourceVertex, (std::vector<DWORD>{0, 1, 2, 3, 4, 0, 3}));
    ASSERT_EQ(mesh.positions.size(), 7u);
    EXPECT_EQ(mesh.positions[5], D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(mesh.positions[6], D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(mesh.normals,
              (std::vector<D3DXVECTOR3>{front, front, front, front, side, side, side}));
    ASSERT_EQ(mesh.texCoords.size(), 7u);
    EXPECT_EQ(mesh.texCoords[4], D3DXVECTOR2(0.5f, 0.5f));
    EXPECT_EQ(mesh.texCoords[5], D3DXVECTOR2(0, 1));
    // The copies take the coordinates of their source vertices: 5 those of 0, (0,1), and 6 those
    // of 3, (0,0).
    EXPECT_EQ(mesh.texCoords[6], D3DXVECTOR2(0, 0));
    // The quad becomes a fan of two triangles; each takes its polygon's material.
    EXPECT_EQ(mesh.faces, (std::vector<std::array<DWORD, 3>>{{0, 1, 2}, {0, 2, 3}, {5, 6, 4}}));
    // The file's face indices 1, 0 become 1, 1, 0: both triangles of the quad take material 1, and
    // the triangle takes material 0.
    EXPECT_EQ(mesh.faceMaterials, (std::vector<DWORD>{1, 1, 0}));

    // Materials keep their list order: the one written in place first, the referenced Shared
    // second.
    ASSERT_EQ(mesh.materials.size(), 2u);
    const XMaterial& red = mesh.materials[0];
    EXPECT_EQ(red.name, "Red");
    // The file holds a single backslash, which is kept as it is rather than read as an escape.
    EXPECT_EQ(red.textureFilename, "skin\\red.bmp");
    const D3DMATERIAL9& m = red.material;
    EXPECT_EQ((std::vector<float>{m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a}),
              (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(m.Power, 20.0f);
    EXPECT_EQ((std::vector<float>{m.Specular.r, m.Specular.g, m.Specular.b, m.Specular.a}),
              (std::vector<float>{1, 1, 1, 1}));
    // Specular and emissive come from three values each, with alpha set to 1; ambient has no
    // values in the Material object and stays zero.
    EXPECT_EQ((std::vector<float>{m.Emissive.r, m.Emissive.g, m.Emissive.b, m.Emissive.a}),
              (std::vector<float>{0.5f, 0, 0, 1}));
    EXPECT_EQ((std::vector<float>{m.Ambient.r, m.Ambient.g, m.Ambient.b, m.Ambient.a}),
              (std::vector<float>{0, 0, 0, 0}));
    const XMaterial& shared = mesh.materials[1];
    EXPECT_EQ(shared.name, "Shared");
    EXPECT_EQ(shared.textureFilename, "");
    EXPECT_EQ(shared.material.Diffuse.a, 0.5f);
    // 0.2 has no exact binary value, so this comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(shared.material.Specular.g, 0.2f);

    ASSERT_TRUE(mesh.skinHeader);
    // The header's three values fill the per-vertex maximum, the per-face maximum and the bone
    // count, in that order.
    EXPECT_EQ(mesh.skinHeader->maxSkinWeightsPerVertex, 2);
    EXPECT_EQ(mesh.skinHeader->maxSkinWeightsPerFace, 4);
    EXPECT_EQ(mesh.skinHeader->bones, 2);
    ASSERT_EQ(mesh.skinWeights.size(), 2u);
    EXPECT_EQ(mesh.skinWeights[0].frameName, "Root");
    // The weights follow the split: vertices 0 and 3 bring their copies 5 and 6 along, with the
    // same weights 1 and 0.5.
    EXPECT_EQ(mesh.skinWeights[0].vertexIndices, (std::vector<DWORD>{0, 3, 5, 6}));
    EXPECT_EQ(mesh.skinWeights[0].weights, (std::vector<float>{1, 0.5f, 1, 0.5f}));
    // The offset matrix is read like a frame matrix, so its last row gives the move (0,-2,0).
    EXPECT_EQ(mesh.skinWeights[0].offset, MatrixTranslation(0, -2, 0));
    EXPECT_EQ(mesh.skinWeights[1].frameName, "Body");
    EXPECT_EQ(mesh.skinWeights[1].vertexIndices, (std::vector<DWORD>{3, 6}));
    EXPECT_EQ(mesh.skinWeights[1].weights, (std::vector<float>{0.5f, 0.5f}));
}

TEST(XFileReaderTest, SmallerFilesAndLayoutVariants) {
    const std::string triangle = kTriangle;
    const struct {
        const char* name;
        std::string text;
        // Captureless lambdas convert to this function pointer, giving each case its own checks.
        void (*check)(const XFileData&);
    } cases[] = {
        {"mesh without normals, coordinates or materials", X("Frame { Mesh {" + triangle + "} }"),
         [](const XFileData& d) {
             const XMesh& m = d.frames.at(0).meshes.at(0);
             // A frame without a name reads as an empty name.
             EXPECT_EQ(d.frames[0].name, "");
             EXPECT_EQ(m.positions.size(), 3u);
             EXPECT_TRUE(m.normals.empty());
             EXPECT_TRUE(m.texCoords.empty());
             EXPECT_TRUE(m.materials.empty());
             EXPECT_FALSE(m.skinHeader);
             // With no material list, every face takes material 0.
             EXPECT_EQ(m.faceMaterials, std::vector<DWORD>{0});
         }},
        {"a short material list repeats its last index",
         X("Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;; 3; 3;0,1,2;, 3;1,3,2;, 3;0,2,1;;"
           " MeshMaterialList { 3; 2; 2, 1;; Material{1;1;1;1;;0;0;0;0;;0;0;0;;}"
           " Material{1;1;1;1;;0;0;0;0;;0;0;0;;} Material{1;1;1;1;;0;0;0;0;;0;0;0;;} } }"),
         [](const XFileData& d) {
             // There are two indices for three faces, so the last, 1, is repeated for the third
             // face.
             EXPECT_EQ(d.meshes.at(0).faceMaterials, (std::vector<DWORD>{2, 1, 1}));
         }},
        {"a mesh outside any frame, referenced by a frame",
         X("Mesh Box {" + triangle + "} Frame F { { Box } }"),
         [](const XFileData& d) {
             EXPECT_EQ(d.meshes.at(0).name, "Box");
             EXPECT_EQ(d.frames.at(0).meshes.at(0).name, "Box");
             // The referenced mesh appears both at the top level and in the frame, with the same
             // faces.
             EXPECT_EQ(d.frames[0].meshes[0].faces, d.meshes[0].faces);
         }},
        {"64-bit floats, # comments, GUIDs and unknown objects",
         "xof 0303txt 0064\n# comment\nFrame A { <01234567-0000-0000-0000-000000000000>\n"
         " VertexDuplicationIndices { 1; 1; 0;; } FrameTransformMatrix {"
         " 1,0,0,0,0,1,0,0,0,0,1,0,-1.5e1,+2,.5,1;; } }",
         [](const XFileData& d) {
             // The header's 0064 allows 64-bit floats. The # comment, the GUID and the unknown
             // VertexDuplicationIndices are passed over, and -1.5e1, +2 and .5 read as -15, 2 and
             // 0.5.
             EXPECT_EQ(d.frames.at(0).transform, MatrixTranslation(-15, 2, 0.5f));
         }},
        {"shared normals keep the file's vertices",
         X("Mesh {" + triangle + " MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; } }"),
         [](const XFileData& d) {
             EXPECT_EQ(d.meshes.at(0).positions.size(), 3u);
             // One normal for every corner splits no vertex, yet normals still get one entry per
             // vertex.
             EXPECT_EQ(d.meshes[0].normals.size(), 3u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XFileData data;
        std::string error;
        ASSERT_TRUE(Read(c.text, data, error)) << error;
        c.check(data);
    }
}

// As exporters write them: templates with restrictions, names spelt in other cases, objects
// the reader has no use for.
TEST(XFileReaderTest, ForeignFilesReadAsTheFormatDefinesThemAndNameWhatIsSkipped) {
    // Holds templates with [...], [Material <guid>] and [Directory, File] restrictions, keywords
    // such as TEMPLATE, FRAME and frametransformmatrix in other cases, and unknown objects,
    // VertexDuplicationIndices among them twice.
    const std::string text = X(R"(
template Mesh {
 <3D82AB44-62DA-11cf-AB39-0020AF71E433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}
TEMPLATE MeshMaterialList {
 <F6F23F42-7686-11cf-8F52-0040333594A3>
 DWORD nMaterials;
 DWORD nFaceIndexes;
 array DWORD faceIndexes[nFaceIndexes];
 [Material <3D82AB4D-62DA-11cf-AB39-0020AF71E433>]
}
template Restricted { <00000000-0000-0000-0000-000000000001> STRING name; [Directory, File] }
Header { 1; 0; 1; }
AnimTicksPerSecond { 4800; }
FRAME Root {
 frametransformmatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,3,1;; }
 Mesh Quad {
  3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;
  VertexDuplicationIndices { 3; 3; 0, 1, 2; }
  MeshMaterialList {
   1; 1; 0;;
   Material { 1;1;1;1;; 5; 0;0;0;; 0;0;0;; TextureFileName { "skin.png"; } }
  }
  MeshVertexColors { 0; ; }
  VertexDuplicationIndices { 3; 3; 0, 1, 2; }
 }
}
AnimationSet Idle { Animation { AnimationKey { 0; 0; } { Root } AnimationOptions { 1; 0; } } }
)");
    XFileData data;
    std::string error;
    ASSERT_TRUE(Read(text, data, error)) << error;
    ASSERT_EQ(data.frames.size(), 1u);
    // frametransformmatrix, in lower case, is still read, giving the move of 3 along z.
    EXPECT_EQ(data.frames[0].transform, MatrixTranslation(0, 0, 3));
    const XMesh& mesh = data.frames[0].meshes.at(0);
    ASSERT_EQ(mesh.materials.size(), 1u);
    // TextureFileName, with a capital N, is read like TextureFilename.
    EXPECT_EQ(mesh.materials[0].textureFilename, "skin.png");
    ASSERT_EQ(data.animationSets.size(), 1u);
    // The set records the frame it names even though the reference comes after AnimationKey inside
    // Animation.
    EXPECT_EQ(data.animationSets[0].frames, std::vector<std::string>{"Root"});
    // Each skipped name is listed once, in the order first met, so VertexDuplicationIndices
    // appears once though the mesh holds it twice; templates are not listed.
    EXPECT_EQ(data.skipped,
              (std::vector<std::string>{"Header", "AnimTicksPerSecond", "VertexDuplicationIndices",
                                        "MeshVertexColors", "AnimationKey", "AnimationOptions"}));

    // A restriction belongs in a template only.
    EXPECT_FALSE(Read(X("Frame { ... }"), data, error));
    EXPECT_EQ(error, "line 2: unexpected '...'");
}

TEST(XFileReaderTest, MalformedFilesAreRefusedWithAMessage) {
    const std::string triangle = kTriangle;
    // deep opens 201 frames and closes none, yet the depth message is expected, so the depth limit
    // is met before the end of the text shows the frames unclosed.
    std::string deep = "Frame {", wide = "Frame F0 {}";
    for (int i = 0; i < 200; ++i) {
        deep += " Frame {";
    }
    // A chain of 200 frames, each referring to the one before, kept in an unknown object.
    std::string chain = "Library { Frame C0 {}";
    for (int i = 1; i < 200; ++i) {
        // Each Ci refers to C(i-1), so expanding C199 from the last frame nests 200 frames while
        // the text itself nests only a few levels. The failure is about depth, not an unknown
        // reference, so frames kept in an unknown object can still be referred to.
        chain += " Frame C" + std::to_string(i) + " { { C" + std::to_string(i - 1) + " } }";
    }
    chain += " } Frame { { C199 } }";
    // Every frame refers to the previous one twice: 2^40 frames if expanded.
    for (int i = 1; i <= 40; ++i) {
        const std::string previous = "{ F" + std::to_string(i - 1) + " }";
        // F0 is empty, and each later frame holds two references to the one before, so the copies
        // double with each of the forty steps.
        wide += " Frame F" + std::to_string(i) + " {" + previous + previous + "}";
    }
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "not a .x file"},
        {"other magic", "abc 0303txt 0032", "not a .x file"},
        {"binary", "xof 0303bin 0032\x01\x02", "binary .x files are not supported"},
        {"compressed text", "xof 0303tzip0032", "compressed .x files are not supported"},
        {"compressed binary", "xof 0303bzip0032", "compressed .x files are not supported"},
        {"float size", "xof 0303txt 0016 Frame {}", "float size"},
        {"unclosed frame", X("Frame A {\n Frame B {}\n"), "line 2: Frame is not closed"},
        {"unclosed template", X("template T { <0> DWORD a; "), "template is not closed"},
        {"unterminated string", X("Frame { \"abc }"), "unterminated string"},
        {"stray character", X("Frame { @ }"), "line 2: unexpected character '@'"},
        {"value at top level", X("1;"), "expected a template or a data object"},
        {"malformed number", X("Mesh { 3x; }"), "malformed number"},
        {"missing brace", X("Frame A B C"), "expected '{' after Frame"},
        {"bad reference", X("Frame { { ; } }"), "expected a name in a reference"},
        {"vertex count beyond the values", X("Mesh { 4000000000; 0;0;0;; 0;; }"), "exceeds"},
        {"negative count", X("Mesh { -1; }"), "vertex count must be a whole number"},
        {"fractional count", X("Mesh { 1.5; }"), "vertex count must be a whole number"},
        {"string for a number", X("Mesh { \"3\"; }"), "vertex count must be a number"},
        {"truncated faces", X("Mesh { 2; 0;0;0;, 1;0;0;; }"), "line 2: Mesh: missing face count"},
        {"face index out of range", X("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }"),
         "Mesh: face vertex index 3 is out of range (3 available)"},
        {"two-cornered face", X("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;, 0;; }"),
         "a face has 2 corners"},
        {"face corners beyond the values", X("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 9;0,1,2;; }"),
         "a face has 9 corners"},
        {"normal faces differ", X("Mesh {" + triangle + " MeshNormals { 1; 0;0;1;; 2; }}"),
         "MeshNormals: has 2 faces, the mesh 1"},
        {"normal face corners differ",
         X("Mesh {" + triangle + " MeshNormals { 1; 0;0;1;; 1; 4;0,0,0,0;; }}"),
         "a face has 4 corners, the mesh's face 3"},
        {"normal index out of range",
         X("Mesh {" + triangle + " MeshNormals { 1; 0;0;1;; 1; 3;0,1,0;; }}"),
         "face normal index 1 is out of range"},
        {"texture coordinate count",
         X("Mesh {" + triangle + " MeshTextureCoords { 2; 0;0;, 1;1;; }}"),
         "has 2 coordinates for 3 vertices"},
        {"material index out of range",
         X("Mesh {" + triangle +
           " MeshMaterialList { 1; 1; 1;; Material {1;1;1;1;;0;0;0;0;;0;0;0;;} }}"),
         "material index 1 is out of range"},
        {"missing material", X("Mesh {" + triangle + " MeshMaterialList { 2; 1; 1;; }}"),
         "names 2 materials and holds 0"},
        {"short material",
         X("Mesh {" + triangle + " MeshMaterialList { 1; 1; 0;; Material {1;1;}}}"),
         "Material: missing blue"},
        {"texture name not a string",
         X("Material M {1;1;1;1;;0;0;0;0;;0;0;0;; TextureFilename { 5; } }"
           " Mesh {" +
           triangle + " MeshMaterialList { 1; 1; 0;; { M } }}"),
         "TextureFilename: file name must be a quoted string"},
        {"unknown reference", X("Frame { { Nothing } }"), "unknown reference Nothing"},
        {"frame containing itself", X("Frame A { Frame B { { A } } }"),
         "Frame A contains itself through a reference"},
        {"skin vertex out of range",
         X("Mesh {" + triangle +
           " SkinWeights { \"A\"; 1; 7; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }}"),
         "SkinWeights: vertex index 7 is out of range"},
        {"skin without its matrix", X("Mesh {" + triangle + " SkinWeights { \"A\"; 1; 0; 1.0; }}"),
         "missing matrix element"},
        {"skin header beyond a WORD", X("Mesh {" + triangle + " XSkinMeshHeader { 1; 1; 70000; }}"),
         "bone count must be a whole number from 0 to 65535"},
        {"value in a frame", X("Frame { 1; }"), "Frame: unexpected value"},
        {"nested too deeply", X(deep), "objects are nested too deeply"},
        {"references multiplying the data", X(wide),
         "references expand the file beyond its limits"},
        {"references nesting too deeply", X(chain), "references nest objects too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XFileData data;
        // A mesh placed in the output beforehand must still be the only one after a failure, which
        // shows that a refused file changes nothing.
        data.meshes.emplace_back();
        std::string error;
        EXPECT_FALSE(Read(c.text, data, error));
        // Only a phrase of each message is matched, so the wording around it may differ.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(data.meshes.size(), 1u) << "the output is left alone";
    }
}
