/*
 * Builds meshes from simple solids. Each shape turns its corners into vertices placed by a matrix
 * and appends triangles that index them, while a list of weights grows beside the vertices.
 * AddVertex applies placement, the normal, the inside flip and the weighting, and AddFace drops
 * degenerate triangles and reverses winding for inside meshes, so every shape follows those rules.
 * The weighting function and the inside flag are read at each call, so they must be set before the
 * shapes they should affect. Finish copies the mesh and groups the weights by frame into bones.
 */
#include "tools/gen/GenSolids.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

// A normal carried by the placing matrix: through the inverse transpose of its 3x3 part, so
// it stays at right angles to the surface under any scale; unit length.
D3DXVECTOR3 PlaceNormal(const D3DXVECTOR3& normal, const D3DXMATRIX& place) {
    D3DXMATRIX inverse, carry;
    // A singular matrix, such as one with a zero scale, has no inverse, so the normal comes back
    // unplaced and not renormalised.
    if (!D3DXMatrixInverse(&inverse, nullptr, &place))
        return normal;
    D3DXMatrixTranspose(&carry, &inverse);
    D3DXVECTOR3 placed;
    D3DXVec3TransformNormal(&placed, &normal, &carry);
    // Scaling changes the length: scaling x by 2 turns (1, 1, 0) into a direction along (0.5, 1,
    // 0).
    return *D3DXVec3Normalize(&placed, &placed);
}

} // namespace

GenMeshBuilder::GenMeshBuilder(const std::string& name) {
    m_Mesh.name = name;
}

uint32_t GenMeshBuilder::AddMaterial(const GenMaterial& material) {
    m_Mesh.materials.push_back(material);
    return static_cast<uint32_t>(m_Mesh.materials.size() - 1);
}

void GenMeshBuilder::SetWeights(std::function<GenWeights(const D3DXVECTOR3& position)> weigh) {
    // Only vertices added after this call are weighted by it; earlier ones keep their weights.
    m_Weigh = std::move(weigh);
}

void GenMeshBuilder::SetBone(const std::string& frame) {
    // The frame name is captured by value, so every later vertex is weighted wholly to it.
    SetWeights([frame](const D3DXVECTOR3&) { return GenWeights{{frame, 1.0f}}; });
}

uint32_t GenMeshBuilder::AddVertex(const D3DXMATRIX& place, const D3DXVECTOR3& position,
                                   const D3DXVECTOR3& normal, float u, float v) {
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &position, &place);
    const D3DXVECTOR3 outward = PlaceNormal(normal, place);
    // The inside flip of the normal here matches the winding swap in AddFace.
    m_Mesh.vertices.push_back({placed, m_bInside ? -outward : outward, u, v});
    // An unweighted vertex still gets an empty entry, keeping the weights aligned with the
    // vertices by index for Finish.
    m_vecWeights.push_back(m_Weigh ? m_Weigh(placed) : GenWeights());
    return static_cast<uint32_t>(m_Mesh.vertices.size() - 1);
}

void GenMeshBuilder::AddFace(uint32_t a, uint32_t b, uint32_t c, uint32_t material) {
    const D3DXVECTOR3& pa = m_Mesh.vertices[a].position;
    const D3DXVECTOR3 ab = m_Mesh.vertices[b].position - pa, ac = m_Mesh.vertices[c].position - pa;
    D3DXVECTOR3 turn;
    // Faces with collinear or repeated corners are dropped, such as a cone's apex faces when
    // topRadius is 0, so a call may add no face.
    if (D3DXVec3Length(D3DXVec3Cross(&turn, &ab, &ac)) <= 1e-7f)
        return;
    if (m_bInside)
        m_Mesh.faces.push_back({a, c, b, material});
    else
        m_Mesh.faces.push_back({a, b, c, material});
}

void GenMeshBuilder::AddQuadFaces(uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                                  uint32_t material) {
    // Split along the diagonal a to c; the corners must come in winding order.
    AddFace(a, b, c, material);
    AddFace(a, c, d, material);
}

void GenMeshBuilder::AddBox(const D3DXMATRIX& place, const D3DXVECTOR3& size, uint32_t material) {
    // Each side: its outward normal and the direction that is up on it; right = normal x up
    // makes the corners run clockwise seen from outside.
    static const D3DXVECTOR3 sides[6][2] = {
        {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
    };
    const D3DXVECTOR3 half = size * 0.5f;
    const auto extent = [&](const D3DXVECTOR3& axis) {
        // The half size along an axis; size (2, 4, 6) puts the +x side at (1, 0, 0), spanning 3
        // along its right (+z) and 2 along up.
        return std::fabs(D3DXVec3Dot(&axis, &half));
    };
    for (const auto& [normal, up] : sides) {
        D3DXVECTOR3 right;
        D3DXVec3Cross(&right, &normal, &up);
        const D3DXVECTOR3 centre = normal * extent(normal);
        const D3DXVECTOR3 r = right * extent(right), u = up * extent(up);
        // Each side has its own four vertices, so its normals stay flat and its texture covers the
        // whole image; v is 1 at the bottom.
        const uint32_t a = AddVertex(place, centre - r - u, normal, 0, 1);
        const uint32_t b = AddVertex(place, centre - r + u, normal, 0, 0);
        const uint32_t c = AddVertex(place, centre + r + u, normal, 1, 0);
        const uint32_t d = AddVertex(place, centre + r - u, normal, 1, 1);
        AddQuadFaces(a, b, c, d, material);
    }
}

void GenMeshBuilder::AddCylinder(const D3DXMATRIX& place, float radius, float topRadius,
                                 float height, int segments, uint32_t material) {
    const float step = 2 * std::numbers::pi_v<float> / float(segments);
    // Side: seen from outside, up is +y and right is the direction of growing angle; a taper
    // tilts the side's normal up by the slope.
    const float slope = (radius - topRadius) / height;
    std::vector<uint32_t> bottom, top;
    // segments + 1 columns: the last repeats the first position with u = 1, so the texture wraps
    // once.
    for (int i = 0; i <= segments; ++i) {
        const float c = std::cos(step * float(i)), s = std::sin(step * float(i));
        const float u = float(i) / float(segments);
        D3DXVECTOR3 normal(c, slope, s);
        D3DXVec3Normalize(&normal, &normal);
        bottom.push_back(AddVertex(place, {radius * c, 0, radius * s}, normal, u, 1));
        top.push_back(AddVertex(place, {topRadius * c, height, topRadius * s}, normal, u, 0));
    }
    for (int i = 0; i < segments; ++i)
        AddQuadFaces(bottom[i], top[i], top[i + 1], bottom[i + 1], material);
    // Caps: fans round their centres.
    for (const float y : {0.0f, height}) {
        const D3DXVECTOR3 normal = {0, y > 0 ? 1.0f : -1.0f, 0};
        const float r = y > 0 ? topRadius : radius;
        // Caps get their own vertices with a flat normal, and their texture is the circle of
        // radius 0.5 centred in the image.
        const uint32_t centre = AddVertex(place, {0, y, 0}, normal, 0.5f, 0.5f);
        std::vector<uint32_t> ring;
        for (int i = 0; i <= segments; ++i) {
            const float c = std::cos(step * float(i)), s = std::sin(step * float(i));
            ring.push_back(AddVertex(place, {r * c, y, r * s}, normal, 0.5f + c / 2, 0.5f + s / 2));
        }
        for (int i = 0; i < segments; ++i) {
            if (y > 0)
                AddFace(centre, ring[i + 1], ring[i], material);
            else
                AddFace(centre, ring[i], ring[i + 1], material);
        }
    }
}

void GenMeshBuilder::AddSphere(const D3DXMATRIX& place, float radius, int rings, int segments,
                               uint32_t material) {
    // A grid of latitude rows (row 0 at the top pole) and longitude columns; the first and
    // last columns meet at the seam with their own texture coordinates.
    std::vector<std::vector<uint32_t>> grid(rings + 1);
    for (int j = 0; j <= rings; ++j) {
        // phi runs from 0 at the top pole to pi at the bottom, so row j has radius sin(phi) and
        // height cos(phi).
        const float phi = std::numbers::pi_v<float> * float(j) / float(rings);
        // The poles' rows meet in one point exactly, however large the sphere.
        const float across = j == 0 || j == rings ? 0.0f : std::sin(phi);
        const float up = j == 0 ? 1.0f : j == rings ? -1.0f : std::cos(phi);
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
            const D3DXVECTOR3 n = {across * std::cos(theta), up, across * std::sin(theta)};
            grid[j].push_back(AddVertex(place, n * radius, n, float(i) / float(segments),
                                        float(j) / float(rings)));
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
            AddQuadFaces(grid[j + 1][i], grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], material);
}

void GenMeshBuilder::AddQuad(const D3DXMATRIX& place, float width, float height,
                             uint32_t material) {
    // The quad lies in the z = 0 plane facing -z, like the box's front side.
    const D3DXVECTOR3 normal = {0, 0, -1};
    const float w = width / 2, h = height / 2;
    const uint32_t a = AddVertex(place, {-w, -h, 0}, normal, 0, 1);
    const uint32_t b = AddVertex(place, {-w, h, 0}, normal, 0, 0);
    const uint32_t c = AddVertex(place, {w, h, 0}, normal, 1, 0);
    const uint32_t d = AddVertex(place, {w, -h, 0}, normal, 1, 1);
    AddQuadFaces(a, b, c, d, material);
}

GenMesh GenMeshBuilder::Finish() const {
    // The builder keeps its state, so Finish can be called again after more shapes.
    GenMesh mesh = m_Mesh;
    std::map<std::string, size_t> index;
    for (uint32_t v = 0; v < m_vecWeights.size(); ++v) {
        for (const auto& [frame, weight] : m_vecWeights[v]) {
            // A frame becomes a bone only when some vertex has a positive weight on it.
            if (weight <= 0)
                continue;
            // Bones appear in the order frames are first used, by vertex index.
            const auto [at, added] = index.emplace(frame, mesh.bones.size());
            if (added)
                mesh.bones.push_back({frame, {}, {}});
            mesh.bones[at->second].vertices.push_back(v);
            mesh.bones[at->second].weights.push_back(weight);
        }
    }
    return mesh;
}
