/*
 * Checks SkinVertices, which writes the blended positions, and when asked the normals, of a
 * strided vertex array from per-bone weights and matrices. Both tests share the two bones of
 * Bones(): A with the identity and B with Bend(). A weight on B therefore moves a point, and every
 * expected value follows from that blend. The second test adds normal matrices, which replace the
 * bone matrices for normals, runs a position-only layout, and shows that strides too short for the
 * data are refused.
 */
#include "platform/d3dx9/SkinVertices.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Vertex {
    D3DXVECTOR3 position, normal;
    float u, v;
};

struct PositionOnly {
    D3DXVECTOR3 position;
    float u, v;
};

// Bone B bends a quarter turn about z around the point (1, 0, 0).
D3DXMATRIX Bend() {
    D3DXMATRIX to, turn, back;
    D3DXMatrixTranslation(&to, -1, 0, 0);
    D3DXMatrixRotationZ(&turn, D3DX_PI / 2);
    D3DXMatrixTranslation(&back, 1, 0, 0);
    // D3DX multiplies row vectors, so a point is moved by -1, turned, then moved back. (2,0,0)
    // goes to (1,0,0), then (0,1,0), then (1,1,0), and the normal (0,1,0) turns to (-1,0,0).
    return to * turn * back;
}

// A: vertices 0, 1 (half) and 3 (half); B: 1 (half), 2, 3 (half) and one beyond the array.
// Vertex 4 has no weight.
std::vector<XSkinWeights> Bones() {
    std::vector<XSkinWeights> bones(2);
    bones[0].frameName = "A";
    bones[0].vertexIndices = {0, 1, 3};
    bones[0].weights = {1, 0.5f, 0.5f};
    bones[1].frameName = "B";
    // Index 99 lies beyond the five vertices passed, and the calls are still expected to succeed.
    bones[1].vertexIndices = {1, 2, 3, 99};
    bones[1].weights = {0.5f, 1, 0.5f, 1};
    return bones;
}

const D3DXVECTOR3 kUp(0, 1, 0);

} // namespace

TEST(SkinVerticesTest, BlendsPositionsAndNormalsByWeightedBones) {
    const std::vector<Vertex> src = {
        {{0, 0, 0}, kUp, 0, 0}, {{1, 0, 0}, kUp, 1, 0}, {{2, 0, 0}, kUp, 2, 0},
        {{2, 0, 0}, kUp, 3, 0}, {{5, 5, 5}, kUp, 4, 0},
    };
    // Filled with 9s and 7s so that any field the call leaves unwritten shows up.
    std::vector<Vertex> dst(src.size(), Vertex{{9, 9, 9}, {9, 9, 9}, 7, 7});
    const auto bones = Bones();
    const D3DXMATRIX transforms[] = {MatrixIdentity(), Bend()};
    ASSERT_TRUE(
        SkinVertices(bones, transforms, nullptr, src.data(), dst.data(), 5, sizeof(Vertex), true));
    const struct {
        D3DXVECTOR3 position, normal;
    } expected[] = {
        {{0, 0, 0}, kUp},                    // A alone: unmoved
        {{1, 0, 0}, {-0.5f, 0.5f, 0}},       // on the pivot: positions agree, normals blend
        {{1, 1, 0}, {-1, 0, 0}},             // B alone: bent a quarter turn
        {{1.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, // half and half: midway, normal not normalised
        {{5, 5, 5}, kUp},                    // no weight: the source
    };
    for (size_t i = 0; i < src.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(dst[i].position, expected[i].position);
        ExpectNear(dst[i].normal, expected[i].normal);
        EXPECT_EQ(dst[i].u, 7.0f) << "texture coordinates are left alone";
    }
}

TEST(SkinVerticesTest, NormalMatricesAndVerticesWithoutNormals) {
    const auto bones = Bones();
    const D3DXMATRIX transforms[] = {MatrixIdentity(), Bend()};
    D3DXMATRIX flip;
    D3DXMatrixScaling(&flip, 1, -1, 1);
    const D3DXMATRIX normals[] = {flip, flip};
    std::vector<Vertex> src(3, Vertex{{2, 0, 0}, kUp, 0, 0});
    std::vector<Vertex> dst(3);
    ASSERT_TRUE(
        SkinVertices(bones, transforms, normals, src.data(), dst.data(), 3, sizeof(Vertex), true));
    ExpectNear(dst[2].position, {1, 1, 0});
    // Bend() alone would turn this normal to (-1,0,0); the flip in the normal matrix gives
    // (0,-1,0), while the position still follows Bend().
    ExpectNear(dst[2].normal, {0, -1, 0});

    const std::vector<PositionOnly> plain = {
        {{0, 0, 0}, 0, 0}, {{1, 0, 0}, 0, 0}, {{2, 0, 0}, 0, 0}};
    std::vector<PositionOnly> moved(3, PositionOnly{{9, 9, 9}, 7, 7});
    ASSERT_TRUE(SkinVertices(bones, transforms, nullptr, plain.data(), moved.data(), 3,
                             sizeof(PositionOnly), false));
    ExpectNear(moved[2].position, {1, 1, 0});
    EXPECT_EQ(moved[2].u, 7.0f);

    // A position and a normal take 24 bytes and a position alone 12, so a stride of 12 with
    // normals and a stride of 8 without are both refused.
    EXPECT_FALSE(SkinVertices(bones, transforms, nullptr, plain.data(), moved.data(), 3, 12, true));
    EXPECT_FALSE(SkinVertices(bones, transforms, nullptr, plain.data(), moved.data(), 3, 8, false));
}
