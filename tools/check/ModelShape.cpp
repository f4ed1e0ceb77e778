/*
 * Flattens a parsed X file into model-space triangles and a table of frame matrices. It walks the
 * frame tree depth first, multiplying each frame's transform by its parent's. Every mesh is
 * transformed by the matrix of the frame it sits in, and meshes outside any frame use the
 * identity. SegmentMeets is a separate test of a segment against one of these triangles.
 */
#include "tools/check/ModelShape.h"

#include <cmath>

ModelShape::ModelShape(const XFileData& data) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    for (const XFrame& frame : data.frames)
        Add(frame, identity);
    for (const XMesh& mesh : data.meshes)
        Add(mesh, identity);
}

void ModelShape::Add(const XFrame& frame, const D3DXMATRIX& parent) {
    // D3DX uses row vectors, so the local matrix comes first. A frame moved by (0, 1, 0) under a
    // parent moved by (2, 0, 0) has its origin at (2, 1, 0).
    const D3DXMATRIX world = frame.transform * parent;
    // Unnamed frames get no entry, and emplace keeps the first of two frames with the same name.
    if (!frame.name.empty())
        frames.emplace(frame.name, world);
    for (const XMesh& mesh : frame.meshes)
        Add(mesh, world);
    for (const XFrame& child : frame.children)
        Add(child, world);
}

void ModelShape::Add(const XMesh& mesh, const D3DXMATRIX& world) {
    for (const std::array<DWORD, 3>& face : mesh.faces) {
        ShapeTriangle triangle;
        bool inside = true;
        for (size_t corner = 0; corner < 3; ++corner) {
            // A face with any index past the positions is dropped whole, and once one corner fails
            // the later corners are not transformed.
            inside = inside && face[corner] < mesh.positions.size();
            if (inside)
                D3DXVec3TransformCoord(&triangle[corner], &mesh.positions[face[corner]], &world);
        }
        if (inside)
            triangles.push_back(triangle);
    }
}

bool SegmentMeets(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const ShapeTriangle& triangle) {
    // Where the line a + t (b - a) crosses the triangle's plane, in the triangle's own
    // coordinates u and v (Moller and Trumbore).
    const D3DXVECTOR3 along = b - a;
    const D3DXVECTOR3 edge1 = triangle[1] - triangle[0], edge2 = triangle[2] - triangle[0];
    D3DXVECTOR3 p, q;
    D3DXVec3Cross(&p, &along, &edge2);
    const float determinant = D3DXVec3Dot(&edge1, &p);
    // A segment parallel to the plane returns false here, even one that lies in the plane.
    if (std::fabs(determinant) < 1e-12f)
        return false;
    const D3DXVECTOR3 from = a - triangle[0];
    const float u = D3DXVec3Dot(&from, &p) / determinant;
    // The bounds are inclusive, so a crossing on an edge or a corner counts.
    if (u < 0 || u > 1)
        return false;
    D3DXVec3Cross(&q, &from, &edge1);
    const float v = D3DXVec3Dot(&along, &q) / determinant;
    if (v < 0 || u + v > 1)
        return false;
    const float t = D3DXVec3Dot(&edge2, &q) / determinant;
    // A t outside 0 to 1 is a crossing of the line beyond a or b, not of the segment itself.
    return t >= 0 && t <= 1;
}
