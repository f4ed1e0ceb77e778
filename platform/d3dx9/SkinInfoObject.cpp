// Skin information over SkinVertices.
#include "platform/d3dx9/SkinInfoObject.h"

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/VertexLayout.h"
#include "platform/d3dx9/SkinVertices.h"
#include "platform/win32/RefCounted.h"

namespace {

// The vertex layout of a format that can be skinned.
bool SkinnableLayout(DWORD fvf, VertexLayout& layout) {
    // Formats with pretransformed positions are refused.
    return ParseVertexFormat(fvf, &layout) && !layout.pretransformed;
}

// Keeps the bones (names, offset matrices, weights) together with the vertex count and the layout
// parsed from the FVF, which gives UpdateSkinnedMesh its stride and tells it whether normals are
// present.
class SkinInfoObject final : public RefCounted<ID3DXSkinInfo> {
public:
    SkinInfoObject(DWORD vertexCount, DWORD fvf, const VertexLayout& layout,
                   std::vector<XSkinWeights> bones)
        : m_vertexCount(vertexCount), m_fvf(fvf), m_layout(layout), m_bones(std::move(bones)) {}

    DWORD GetNumBones() override { return static_cast<DWORD>(m_bones.size()); }
    LPCSTR GetBoneName(DWORD Bone) override {
        // Out-of-range bones give null. The returned pointers stay tied to this object's m_bones.
        return Bone < m_bones.size() ? m_bones[Bone].frameName.c_str() : nullptr;
    }
    D3DXMATRIX* GetBoneOffsetMatrix(DWORD Bone) override {
        return Bone < m_bones.size() ? &m_bones[Bone].offset : nullptr;
    }
    DWORD GetFVF() override { return m_fvf; }
    // The new format is parsed before anything is assigned, so a refused FVF leaves m_fvf and
    // m_layout unchanged and still matching.
    HRESULT SetFVF(DWORD FVF) override {
        VertexLayout layout;
        if (!SkinnableLayout(FVF, layout))
            return D3DERR_INVALIDCALL;
        m_fvf = FVF;
        m_layout = layout;
        return D3D_OK;
    }
    HRESULT UpdateSkinnedMesh(const D3DXMATRIX* pBoneTransforms,
                              const D3DXMATRIX* pBoneInvTransposeTransforms,
                              const void* pVerticesSrc, void* pVerticesDst) override {
        // Bone transforms are required only when there are bones; the inverse-transpose array is
        // passed on as given.
        if (!pVerticesSrc || !pVerticesDst || (!pBoneTransforms && !m_bones.empty()))
            return D3DERR_INVALIDCALL;
        // Uses the vertex count fixed at creation and the stride of the current layout.
        SkinVertices(m_bones, pBoneTransforms, pBoneInvTransposeTransforms, pVerticesSrc,
                     pVerticesDst, m_vertexCount, m_layout.size, m_layout.normal);
        return D3D_OK;
    }

private:
    DWORD m_vertexCount;
    DWORD m_fvf;
    VertexLayout m_layout;
    std::vector<XSkinWeights> m_bones;
};

} // namespace

HRESULT CreateSkinInfoObject(DWORD vertexCount, DWORD fvf, std::vector<XSkinWeights> bones,
                             ID3DXSkinInfo** skinInfo) {
    VertexLayout layout;
    // vertexCount is not checked here, and on failure *skinInfo is not written.
    if (!skinInfo || !SkinnableLayout(fvf, layout))
        return D3DERR_INVALIDCALL;
    *skinInfo = new SkinInfoObject(vertexCount, fvf, layout, std::move(bones));
    return D3D_OK;
}
