/*
 * Draws the current cell as a pre-transformed, screen-space textured quad. It builds four vertices
 * from the cell frame and places them by alignment and the world matrix. When a clipper covers the
 * sprite's priority, it binds the clipper's texture on stage 1 with per-vertex mask coordinates,
 * and that stage multiplies the alpha.
 */
#include "engine/render/HGSpriteDrawer.h"

#include "engine/render/HGClipperDrawer.h"
#include "engine/render/HGRenderDevice.h"

#include <vector>

namespace {

struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
    // Second texture coordinate set, for the mask on stage 1; it stays 0 without a mask.
    float maskU, maskV;
};

constexpr DWORD kSpriteFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2;

} // namespace

void HGSpriteDrawer::Draw() {
    HGCellFrame frame;
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device || !GetDrawnCellFrame(frame))
        return;
    const D3DCOLOR color = GetDiffuseColor();
    const float w = static_cast<float>(frame.Width());
    const float h = static_cast<float>(frame.Height());
    // Corners in fan order, starting top-left: (0,0), (w,0), (w,h), (0,h). A flipped frame already
    // has uL and uR swapped.
    SpriteVertex vertices[] = {
        {0, 0, 0, 1, color, frame.uL, frame.vT, 0, 0},
        {w, 0, 0, 1, color, frame.uR, frame.vT, 0, 0},
        {w, h, 0, 1, color, frame.uR, frame.vB, 0, 0},
        {0, h, 0, 1, color, frame.uL, frame.vB, 0, 0},
    };
    // Whole pixels of alignment; the half pixel puts the texels on Direct3D's pixel centres.
    PlaceOnScreen(vertices, 4, AlignPixels(m_nHorizontalAlign, ALIGN_RIGHT, frame.Width()),
                  AlignPixels(m_nVerticalAlign, ALIGN_BOTTOM, frame.Height()), -0.5f);

    std::vector<HGClipperDrawer*> clippers;
    CollectClippers(m_nPriority, clippers);
    // Only the first collected clipper is used, even when several cover the priority.
    const HGClipperDrawer* mask = clippers.empty() ? nullptr : clippers.front();
    if (mask) {
        for (SpriteVertex& vertex : vertices)
            mask->Clip(vertex.x, vertex.y, &vertex.maskU, &vertex.maskV);
        // Colour passes through; alpha is multiplied by the mask's.
        SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
        SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        // A nonzero mode samples the mask with point filtering; otherwise the stage-1 filters are
        // left as they are.
        if (mask->GetMode()) {
            SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_POINT);
            SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        }
        device->SetTexture(1, mask->GetTexture());
    } else {
        // A mask recorded by an earlier draw must not apply now.
        SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
    DrawPrimitives(kSpriteFVF, D3DPT_TRIANGLEFAN, 2, vertices, sizeof(SpriteVertex));
    // Unbinding keeps the mask texture off stage 1 for later draws.
    if (mask)
        device->SetTexture(1, nullptr);
}
