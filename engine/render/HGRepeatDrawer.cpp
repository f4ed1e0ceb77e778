/*
 * Draws a ground quad whose world matrix scales a unit square to the size and whose translation
 * SetPosition sets. Draw derives the texture coordinates from that translation on every call. Init
 * overwrites the whole matrix, so SetPosition has to follow Init.
 */
#include "engine/render/HGRepeatDrawer.h"

#include "engine/render/HGRenderDevice.h"

namespace {

struct GroundVertex {
    float x, y, z;
    float u, v;
};

constexpr DWORD kGroundFVF = D3DFVF_XYZ | D3DFVF_TEX1;

} // namespace

void HGRepeatDrawer::Init(HGTextureSource* textures, const CString& textureName, float width,
                          float depth, int32_t tilesU, int32_t tilesV) {
    HGTextureDrawer::Init(textures, textureName);
    D3DXMatrixScaling(&m_matWorld, width, 1.0f, depth);
    m_fWidth = width;
    m_fDepth = depth;
    m_nTilesU = tilesU;
    m_nTilesV = tilesV;
}

void HGRepeatDrawer::SetPosition(float x, float z) {
    m_matWorld._41 = x;
    m_matWorld._42 = 0;
    m_matWorld._43 = z;
}

void HGRepeatDrawer::Draw() {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device || !GetTexture())
        return;
    const float tilesU = static_cast<float>(m_nTilesU);
    const float tilesV = static_cast<float>(m_nTilesV);
    // One tile is size / tiles long: the quad's position in tiles.
    const float ou = tilesU / m_fWidth * m_matWorld._41;
    const float ov = tilesV / m_fDepth * m_matWorld._43;
    // v runs against z: the far edge (z = +0.5) takes -ov and the near edge tilesV - ov, which is
    // why ov is subtracted.
    const GroundVertex vertices[] = {
        {-0.5f, 0, 0.5f, ou, -ov},
        {0.5f, 0, 0.5f, ou + tilesU, -ov},
        {0.5f, 0, -0.5f, ou + tilesU, tilesV - ov},
        {-0.5f, 0, -0.5f, ou, tilesV - ov},
    };
    device->SetTransform(D3DTS_WORLD, &m_matWorld);
    DrawPrimitives(kGroundFVF, D3DPT_TRIANGLEFAN, 2, vertices, sizeof(GroundVertex));
}
