/*
 * Checks the vertex-format and primitive-count helpers from VertexLayout without a device.
 * ParseVertexFormat fills a VertexLayout with flags, byte offsets and the stride for each format
 * the game draws, and returns false for the formats it cannot draw. VerticesForPrimitives converts
 * a primitive count into a vertex count for each primitive type.
 */
#include "platform/d3d9/VertexLayout.h"

#include <gtest/gtest.h>

TEST(VertexLayout, OffsetsOfTheFormatsTheGameDraws) {
    struct Case {
        DWORD fvf;
        bool pretransformed, normal, diffuse;
        UINT sets, normalOffset, diffuseOffset, textureOffset, size;
    };
    // Offsets build up in order. For XYZRHW | DIFFUSE | TEX1, the position takes 16 bytes, so
    // diffuse sits at 16 and texture at 20, and one pair of floats ends the stride at 28.
    const Case cases[] = {
        {D3DFVF_XYZ | D3DFVF_TEX1, false, false, false, 1, 12, 12, 12, 20},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, true, false, true, 1, 16, 16, 20, 28},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2, true, false, true, 2, 16, 16, 20, 36},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, false, true, false, 1, 12, 24, 24, 32},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1, false, true, true, 1, 12, 24,
         28, 36},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE, false, false, true, 0, 12, 12, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fvf);
        VertexLayout l{};
        ASSERT_TRUE(ParseVertexFormat(c.fvf, &l));
        EXPECT_EQ(l.pretransformed, c.pretransformed);
        EXPECT_EQ(l.normal, c.normal);
        EXPECT_EQ(l.diffuse, c.diffuse);
        EXPECT_EQ(l.textureSets, c.sets);
        // Normal and diffuse offsets are compared only when that element is present.
        if (c.normal) {
            EXPECT_EQ(l.normalOffset, c.normalOffset);
        }
        if (c.diffuse) {
            EXPECT_EQ(l.diffuseOffset, c.diffuseOffset);
        }
        EXPECT_EQ(l.textureOffset, c.textureOffset);
        EXPECT_EQ(l.size, c.size);
    }
}

TEST(VertexLayout, RefusesFormatsItCannotDraw) {
    const DWORD refused[] = {
        0,                                  // no position
        D3DFVF_NORMAL,                      // no position
        D3DFVF_XYZ | D3DFVF_XYZRHW,         // two positions (a blend-weight format)
        D3DFVF_XYZ | D3DFVF_SPECULAR,       // specular colours
        D3DFVF_XYZ | D3DFVF_PSIZE,          // point sizes
        D3DFVF_XYZ | 0x900,                 // nine texture sets
        D3DFVF_XYZ | D3DFVF_TEX1 | 0x30000, // a one-float texture coordinate
    };
    for (DWORD fvf : refused) {
        SCOPED_TRACE(fvf);
        VertexLayout l;
        EXPECT_FALSE(ParseVertexFormat(fvf, &l));
    }
}

TEST(VertexLayout, VerticesPerPrimitiveCount) {
    struct Case {
        D3DPRIMITIVETYPE type;
        UINT primitives, vertices;
    };
    // Lists take 2 or 3 vertices per primitive, strips and fans share vertices (n + 1 for lines, n
    // + 2 for triangles), and both zero primitives and type 7, which is none of the listed types,
    // give 0.
    const Case cases[] = {
        {D3DPT_POINTLIST, 5, 5},     {D3DPT_LINELIST, 2, 4},
        {D3DPT_LINESTRIP, 2, 3},     {D3DPT_TRIANGLELIST, 2, 6},
        {D3DPT_TRIANGLESTRIP, 2, 4}, {D3DPT_TRIANGLEFAN, 4, 6},
        {D3DPT_TRIANGLELIST, 0, 0},  {static_cast<D3DPRIMITIVETYPE>(7), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.primitives);
        EXPECT_EQ(VerticesForPrimitives(c.type, c.primitives), c.vertices);
    }
}
