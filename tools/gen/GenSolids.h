// Builds meshes from simple solids: boxes, cylinders and cones, spheres and flat quads, each
// placed by a matrix (rotation, translation and uniform or non-uniform scale), with outward
// normals, texture coordinates and clockwise faces. A skinned mesh gets its weights from a function
// of each vertex's position.
#pragma once

#include "tools/gen/GenModel.h"

#include <functional>
#include <utility>
#include <vector>

// The bones moving a vertex, with weights summing to 1.
typedef std::vector<std::pair<std::string, float>> GenWeights;

class GenMeshBuilder {
public:
    explicit GenMeshBuilder(const std::string& name);

    // Adds a material and returns its index for the solids that follow.
    uint32_t AddMaterial(const GenMaterial& material);
    // The weights of the vertices added from now on (a skinned mesh); an empty function makes
    // the following vertices unweighted (a rigid mesh gives none at all).
    void SetWeights(std::function<GenWeights(const D3DXVECTOR3& position)> weigh);
    // One bone for the vertices added from now on.
    void SetBone(const std::string& frame);
    // Whether the solids added from now on are seen from within (a sky round the eye): their
    // normals point inwards and their faces run clockwise seen from inside.
    void SetInside(bool inside) { m_bInside = inside; }

    // A box centred on the origin with the given side lengths; each side shows the whole image.
    void AddBox(const D3DXMATRIX& place, const D3DXVECTOR3& size, uint32_t material);
    // A closed cylinder around the y axis from y = 0 (of that radius) to y = height (of the top
    // radius: a tapering one, a cone when it is 0); the image wraps round its side once, top row
    // at the top; each cap shows the image's middle.
    void AddCylinder(const D3DXMATRIX& place, float radius, float topRadius, float height,
                     int segments, uint32_t material);
    // A sphere centred on the origin; the image wraps round it once, top row at the top pole.
    void AddSphere(const D3DXMATRIX& place, float radius, int rings, int segments,
                   uint32_t material);
    // A flat rectangle centred on the origin in the x-y plane, seen from -z (its front faces
    // a camera at the origin looking along +z at it), showing the whole image.
    void AddQuad(const D3DXMATRIX& place, float width, float height, uint32_t material);

    // The mesh built so far, its bones gathered from the vertices' weights.
    GenMesh Finish() const;

private:
    uint32_t AddVertex(const D3DXMATRIX& place, const D3DXVECTOR3& position,
                       const D3DXVECTOR3& normal, float u, float v);
    // A quadrilateral a b c d running clockwise seen from its front; degenerate halves
    // (two corners at one point, as at a sphere's poles) are left out.
    void AddQuadFaces(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t material);
    void AddFace(uint32_t a, uint32_t b, uint32_t c, uint32_t material);

    GenMesh m_Mesh;
    std::vector<GenWeights> m_vecWeights; // per vertex
    std::function<GenWeights(const D3DXVECTOR3&)> m_Weigh;
    bool m_bInside = false;
};
