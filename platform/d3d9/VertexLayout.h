// The layout of a vertex in a flexible vertex format, and how many vertices a primitive count
// takes. The device draws positions (XYZ or pre-transformed XYZRHW), normals, diffuse colours
// and up to eight two-float texture coordinate sets; it refuses other formats.
#pragma once

#include "platform/d3d9/D3D9Enums.h"

struct VertexLayout {
    bool pretransformed;
    bool normal;
    bool diffuse;
    UINT textureSets;
    UINT normalOffset;
    UINT diffuseOffset;
    UINT textureOffset;
    UINT size;
};

// False for a format this device cannot draw.
bool ParseVertexFormat(DWORD fvf, VertexLayout* layout);

// Vertices (or indices) that `count` primitives of `type` use; 0 for an unknown type.
UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT count);
