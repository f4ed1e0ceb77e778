// The shape of a model at rest, for the checks that ask where its surfaces are: its triangles
// where the frames' own matrices put them, and the frames' matrices in the model's space.
#pragma once

#include "platform/d3dx9/D3DXMath.h"
#include "platform/d3dx9/XFileData.h"

#include <array>
#include <map>
#include <string>
#include <vector>

typedef std::array<D3DXVECTOR3, 3> ShapeTriangle;

struct ModelShape {
    std::vector<ShapeTriangle> triangles;
    std::map<std::string, D3DXMATRIX> frames;

    // A mesh hangs on the frame it is written in (a skinned one on the root, as it is written
    // in the model's space); meshes outside any frame stand in the model's space.
    explicit ModelShape(const XFileData& data);
    ModelShape() = default;

private:
    void Add(const XFrame& frame, const D3DXMATRIX& parent);
    void Add(const XMesh& mesh, const D3DXMATRIX& world);
};

// Whether the segment from a to b meets the triangle (either face; touching counts).
bool SegmentMeets(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const ShapeTriangle& triangle);
