// Processor skinning over strided vertex arrays.
#include "platform/d3dx9/SkinVertices.h"

#include <algorithm>
#include <cstring>

namespace {

// The normal is stored right after the position, so its offset is one three-float vector; a stride
// of one such vector holds positions only, two hold positions and normals.
constexpr DWORD kNormalOffset = sizeof(D3DXVECTOR3);

// memcpy lets a vector be read at any byte address, because a stride does not have to keep each
// vertex aligned for floats.
D3DXVECTOR3 Load(const BYTE* p) {
    D3DXVECTOR3 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(BYTE* p, const D3DXVECTOR3& v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace

bool SkinVertices(std::span<const XSkinWeights> bones, const D3DXMATRIX* boneTransforms,
                  const D3DXMATRIX* normalTransforms, const void* src, void* dst, DWORD vertexCount,
                  DWORD stride, bool hasNormals) {
    // Only the position, and the normal when hasNormals, are ever read or written, so these bytes
    // are all the stride must hold.
    const DWORD needed = kNormalOffset * (hasNormals ? 2 : 1);
    if (stride < needed) {
        return false;
    }
    const BYTE* in = static_cast<const BYTE*>(src);
    BYTE* out = static_cast<BYTE*>(dst);
    for (DWORD v = 0; v < vertexCount; ++v) {
        // Copying the source first gives any vertex that no bone weights its own position and
        // normal in dst.
        std::memcpy(out + size_t{v} * stride, in + size_t{v} * stride, needed);
    }
    // Weighted vertices are summed from zero.
    const D3DXVECTOR3 zero(0, 0, 0);
    // Zeroing needs a pass of its own before any sums: if it were done bone by bone, a vertex
    // weighted by two bones would lose the first bone's share when the second bone cleared it.
    for (const XSkinWeights& bone : bones) {
        for (DWORD v : bone.vertexIndices) {
            if (v < vertexCount) {
                Store(out + size_t{v} * stride, zero);
                if (hasNormals) {
                    Store(out + size_t{v} * stride + kNormalOffset, zero);
                }
            }
        }
    }
    for (size_t b = 0; b < bones.size(); ++b) {
        const XSkinWeights& bone = bones[b];
        const D3DXMATRIX& m = boneTransforms[b];
        // When no normal matrices are given, the bone matrix is used. D3DXVec3TransformNormal
        // ignores its translation row.
        const D3DXMATRIX& n = normalTransforms ? normalTransforms[b] : m;
        // If a bone's index and weight lists differ in length, only the pairs they have in common
        // are used.
        const size_t count = std::min(bone.vertexIndices.size(), bone.weights.size());
        for (size_t i = 0; i < count; ++i) {
            const DWORD v = bone.vertexIndices[i];
            if (v >= vertexCount) {
                continue;
            }
            const float w = bone.weights[i];
            const BYTE* from = in + size_t{v} * stride;
            BYTE* to = out + size_t{v} * stride;
            // w = 1 makes the matrix's translation apply to the position.
            D3DXVECTOR4 p(Load(from), 1.0f);
            D3DXVec4Transform(&p, &p, &m);
            Store(to, Load(to) + D3DXVECTOR3(p.x, p.y, p.z) * w);
            if (hasNormals) {
                D3DXVECTOR3 normal = Load(from + kNormalOffset);
                D3DXVec3TransformNormal(&normal, &normal, &n);
                Store(to + kNormalOffset, Load(to + kNormalOffset) + normal * w);
            }
        }
    }
    return true;
}
