/*
 * Builds each solid with the mesh builder, passes it to the X file writer and measures the result:
 * normals against the solid's centre, texture coordinates within 0..1, and summed triangle area
 * against the area of the ideal solid. Each solid is built under three placements, so rotation,
 * translation and uniform scaling are covered too, and the expected area grows by the square of
 * the scale. The other tests cover a cone's normals and face count, a large sphere turned inwards,
 * one quad's facing and texture rows, and which bone weights go to vertices added after SetWeights
 * or SetBone.
 */
#include "tools/gen/GenSolids.h"
#include "tools/gen/GenMath.h"
#include "tools/gen/XFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds up each triangle's area as half the length of the cross product of two edges from its first
// corner; the result ignores winding, so it checks size and not facing.
float Area(const GenMesh& mesh) {
    float area = 0;
    for (const GenFace& f : mesh.faces) {
        const D3DXVECTOR3& a = mesh.vertices[f.a].position;
        const D3DXVECTOR3 ab = mesh.vertices[f.b].position - a,
                          ac = mesh.vertices[f.c].position - a;
        D3DXVECTOR3 turn;
        area += D3DXVec3Length(D3DXVec3Cross(&turn, &ab, &ac)) / 2;
    }
    return area;
}

} // namespace

// Every solid, however placed, has clockwise faces and unit normals (the writer accepts it),
// normals pointing away from its centre, texture coordinates inside the image and the surface
// area of the solid it stands for.
TEST(GenSolidsTest, SolidsAreClosedOutwardAndOfTheirSize) {
    // Turns about all three axes so that no box face stays lined up with an axis after placing.
    const D3DXMATRIX turned = GenRotationX(0.7f) * GenRotationY(-1.9f) * GenRotationZ(0.3f);
    const struct {
        const char* name;
        D3DXMATRIX place;
        // The uniform factor the placement puts on lengths; the doubled box expects 22 * 2 * 2 =
        // 88.
        float scale;
    } placements[] = {
        {"in place", GenIdentity(), 1},
        {"turned and moved", turned * GenTranslation(3, -2, 5), 1},
        {"doubled", GenScaling(2, 2, 2) * GenTranslation(0, 1, 0), 2},
    };
    const struct {
        const char* name;
        std::function<void(GenMeshBuilder&, const D3DXMATRIX&)> add;
        // Cylinders and cones stand from y 0 up to their height of 2, so their centre before
        // placing is at y 1.
        D3DXVECTOR3 centre; // before placing
        float area;
        // Solids faceted with 24 segments fall a little short of the true area, so they get 2
        // percent; the box is exact up to float rounding.
        float tolerance; // relative
    } solids[] = {
        {"box",
         [](GenMeshBuilder& b, const D3DXMATRIX& p) {
             // A 1 by 2 by 3 box: area 2 * (1*2 + 2*3 + 1*3) = 22.
             b.AddBox(p, {1, 2, 3}, 0);
         },
         {0, 0, 0},
         22,
         1e-5f},
        {"cylinder",
         [](GenMeshBuilder& b, const D3DXMATRIX& p) { b.AddCylinder(p, 0.5f, 0.5f, 2, 24, 0); },
         {0, 1, 0},
         2 * kPi * 0.5f * 2 + 2 * kPi * 0.25f,
         0.02f},
        {"cone",
         [](GenMeshBuilder& b, const D3DXMATRIX& p) { b.AddCylinder(p, 0.5f, 0, 2, 24, 0); },
         {0, 1, 0},
         kPi * 0.5f * std::sqrt(0.25f + 4) + kPi * 0.25f,
         0.02f},
        // A frustum: its side is pi (r1 + r2) times its slant height.
        {"tapering cylinder",
         [](GenMeshBuilder& b, const D3DXMATRIX& p) { b.AddCylinder(p, 0.5f, 0.25f, 2, 24, 0); },
         {0, 1, 0},
         kPi * 0.75f * std::sqrt(4 + 0.0625f) + kPi * (0.25f + 0.0625f),
         0.02f},
        {"sphere",
         [](GenMeshBuilder& b, const D3DXMATRIX& p) { b.AddSphere(p, 1.5f, 16, 24, 0); },
         {0, 0, 0},
         4 * kPi * 2.25f,
         0.02f},
    };
    for (const auto& solid : solids)
        for (const auto& placement : placements) {
            SCOPED_TRACE(std::string(solid.name) + ", " + placement.name);
            GenMeshBuilder builder("Solid");
            solid.add(builder, placement.place);
            const GenMesh mesh = builder.Finish();
            GenFrame frame = MakeGenFrame("Frame");
            frame.meshes.push_back(mesh);
            std::string text, error;
            EXPECT_TRUE(FormatXFile(frame, text, error)) << error;

            D3DXVECTOR3 centre;
            // The normals are checked against the centre after placing, because the mesh holds
            // placed positions.
            D3DXVec3TransformCoord(&centre, &solid.centre, &placement.place);
            for (const GenVertex& v : mesh.vertices) {
                const D3DXVECTOR3 out = v.position - centre;
                EXPECT_GT(D3DXVec3Dot(&v.normal, &out), 0);
                EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1);
            }
            const float expected = solid.area * placement.scale * placement.scale;
            EXPECT_NEAR(Area(mesh), expected, expected * solid.tolerance);
            // Solids added with no SetWeights or SetBone call carry no bones.
            EXPECT_TRUE(mesh.bones.empty());
        }
}

// A cone's side normals stand at right angles to its slant; its point has no cap.
TEST(GenSolidsTest, ConeSidesLeanTheirNormalsUp) {
    GenMeshBuilder builder("Cone");
    builder.AddCylinder(GenIdentity(), 1, 0, 1, 8, 0);
    const GenMesh mesh = builder.Finish();
    // Eight side triangles and eight for the base; the point has no cap.
    EXPECT_EQ(mesh.faces.size(), 8u + 8u); // the side's triangles and the base
    // With radius 1 and height 1 the slant runs from (1,0,0) to (0,1,0), so a normal square to it
    // and leaning outwards is (1,1,0) / sqrt 2, whose y is sqrt 0.5, about 0.707.
    const D3DXVECTOR3 slant = D3DXVECTOR3(0, 1, 0) - D3DXVECTOR3(1, 0, 0);
    const GenVertex& rim = mesh.vertices[0]; // the side's first bottom corner
    EXPECT_EQ(rim.position, D3DXVECTOR3(1, 0, 0));
    EXPECT_NEAR(D3DXVec3Dot(&rim.normal, &slant), 0, 1e-6f);
    EXPECT_NEAR(rim.normal.y, std::sqrt(0.5f), 1e-6f);
}

// A sky: a sphere far larger than a fighter, turned inside out; both ways it is a mesh the
// writer accepts (clockwise faces round their normals, its poles closed).
TEST(GenSolidsTest, LargeSpheresAreWholeAndShowFromWithinWhenTurnedInwards) {
    for (const bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "inside" : "outside");
        GenMeshBuilder builder("Sky");
        builder.SetInside(inside);
        builder.AddSphere(GenTranslation(0, 1, 0), 200, 16, 32, 0);
        GenFrame frame = MakeGenFrame("Frame");
        frame.meshes.push_back(builder.Finish());
        std::string text, error;
        EXPECT_TRUE(FormatXFile(frame, text, error)) << error;
        for (const GenVertex& v : frame.meshes[0].vertices) {
            const D3DXVECTOR3 out = v.position - D3DXVECTOR3(0, 1, 0);
            // SetInside decides which way the normals face: the dot product with the way out is
            // positive only when it is false.
            EXPECT_EQ(D3DXVec3Dot(&v.normal, &out) > 0, !inside);
        }
        // Radius 200 gives 4 pi * 40000; the 16 by 32 facets fall short of it by less than 3
        // percent.
        EXPECT_NEAR(Area(frame.meshes[0]), 4 * kPi * 40000, 4 * kPi * 40000 * 0.03f);
    }
}

TEST(GenSolidsTest, QuadFacesACameraLookingAlongZ) {
    GenMeshBuilder builder("Quad");
    // A 2 by 1 quad moved to z 4: area 2, every vertex at z 4 and every normal along -z.
    builder.AddQuad(GenTranslation(0, 0, 4), 2, 1, 0);
    const GenMesh mesh = builder.Finish();
    ASSERT_EQ(mesh.faces.size(), 2u);
    EXPECT_NEAR(Area(mesh), 2, 1e-6f);
    for (const GenVertex& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.normal.z, -1);
        EXPECT_FLOAT_EQ(v.position.z, 4);
        // The image's top row at the top.
        EXPECT_EQ(v.v, v.position.y > 0 ? 0 : 1);
    }
}

TEST(GenSolidsTest, WeightsFollowThePositionsOfTheVerticesAdded) {
    GenMeshBuilder builder("Skin");
    // Its four vertices, 0..3, come before any weights are set, so no bone lists them.
    builder.AddQuad(GenIdentity(), 1, 1, 0); // unweighted
    // The callback gets each vertex's position: the second quad's vertices 4 and 5 (x < 0) go to
    // Left at 1, and 6 and 7 to Left at 0.25 and Right at 0.75.
    builder.SetWeights([](const D3DXVECTOR3& p) {
        return p.x < 0 ? GenWeights{{"Left", 1}} : GenWeights{{"Left", 0.25f}, {"Right", 0.75f}};
    });
    builder.AddQuad(GenTranslation(0, 0, 1), 1, 1, 0);
    // The third quad's vertices 8..11 go wholly to Right at weight 1, after 6 and 7 in its list.
    builder.SetBone("Right");
    builder.AddQuad(GenTranslation(0, 0, 2), 1, 1, 0);
    const GenMesh mesh = builder.Finish();
    // Bones come in the order they first appear, each with its vertex indices rising and the
    // weights beside them.
    ASSERT_EQ(mesh.bones.size(), 2u);
    EXPECT_EQ(mesh.bones[0].frame, "Left");
    EXPECT_EQ(mesh.bones[0].vertices, (std::vector<uint32_t>{4, 5, 6, 7}));
    EXPECT_EQ(mesh.bones[0].weights, (std::vector<float>{1, 1, 0.25f, 0.25f}));
    EXPECT_EQ(mesh.bones[1].frame, "Right");
    EXPECT_EQ(mesh.bones[1].vertices, (std::vector<uint32_t>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(mesh.bones[1].weights, (std::vector<float>{0.75f, 0.75f, 1, 1, 1, 1}));
}
