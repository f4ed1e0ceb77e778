/*
 * Implements the work shared by texture drawers: taking the record from a texture source, and
 * turning a cell into texture coordinates by dividing its texel edges by the level-0 size. It also
 * provides the alignment offsets, the clamped diffuse vertex colour, and the draw call that wraps
 * the recorded states around one DrawPrimitiveUP.
 */
#include "engine/render/HGTextureDrawer.h"

#include "engine/core/HGFailureText.h"
#include "engine/render/HGRenderDevice.h"
#include "platform/classlib/AfxMessageBox.h"

#include <cmath>
#include <utility>

void HGCellFrame::Flip() {
    std::swap(uL, uR);
}

void HGTextureDrawer::Init(HGTextureSource* textures, const CString& textureName) {
    SetLastErrorText({});
    // A null source counts as a failed lookup: no record and a message box.
    m_pTextureRecord = textures ? textures->GetTexture(textureName) : nullptr;
    if (!m_pTextureRecord)
        AfxMessageBox(FileFailureText("HGTextureDrawer::Init failed.", textureName).c_str());
}

IDirect3DTexture9* HGTextureDrawer::GetTexture() const {
    return m_pTextureRecord ? m_pTextureRecord->m_pTexture : nullptr;
}

bool HGTextureDrawer::GetCellFrame(int64_t index, HGCellFrame& frame) const {
    IDirect3DTexture9* texture = GetTexture();
    if (!texture || index < 0 || static_cast<size_t>(index) >= m_pTextureRecord->m_vecCells.size())
        return false;
    D3DSURFACE_DESC desc{};
    // A zero size would divide by zero below, so it counts as no frame.
    if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
        return false;
    const HGTextureCell& cell = m_pTextureRecord->m_vecCells[static_cast<size_t>(index)];
    frame.texels = cell;
    frame.textureWidth = static_cast<float>(desc.Width);
    frame.textureHeight = static_cast<float>(desc.Height);
    // Example: a cell with left 64 and right 128 on a 256-texel-wide texture gives uL 0.25 and uR
    // 0.5.
    frame.uL = static_cast<float>(cell.left) / frame.textureWidth;
    frame.vT = static_cast<float>(cell.top) / frame.textureHeight;
    frame.uR = static_cast<float>(cell.right) / frame.textureWidth;
    frame.vB = static_cast<float>(cell.bottom) / frame.textureHeight;
    return true;
}

bool HGTextureDrawer::GetDrawnCellFrame(HGCellFrame& frame) const {
    if (!GetCellFrame(m_nCell, frame))
        return false;
    // The flip only swaps u after the frame is built, so GetCellUV, which skips this step, reports
    // unflipped coordinates.
    if (m_nFlip)
        frame.Flip();
    return true;
}

int32_t HGTextureDrawer::GetCellUV(float* uL, float* vT, float* uR, float* vB) const {
    HGCellFrame frame;
    if (!GetCellFrame(m_nCell, frame))
        return 0;
    *uL = frame.uL;
    *vT = frame.vT;
    *uR = frame.uR;
    *vB = frame.vB;
    return 1;
}

void HGTextureDrawer::DrawPrimitives(DWORD fvf, D3DPRIMITIVETYPE type, UINT primitives,
                                     const void* vertices, UINT stride) {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    ApplyStates();
    device->SetTexture(0, GetTexture());
    device->SetFVF(fvf);
    device->DrawPrimitiveUP(type, primitives, vertices, stride);
    RestoreStates();
}

int64_t HGTextureDrawer::AlignPixels(int32_t align, int32_t farEdge, int64_t size) {
    // Example: ALIGN_RIGHT against farEdge ALIGN_RIGHT with size 40 gives -40. ALIGN_CENTER with
    // size 33 gives -16, because the division truncates. Any other code gives 0.
    if (align == farEdge)
        return -size;
    return align == ALIGN_CENTER ? -(size / 2) : 0;
}

float HGTextureDrawer::AlignFraction(int32_t align, int32_t farEdge) {
    if (align == farEdge)
        return 1.0f;
    return align == ALIGN_CENTER ? 0.5f : 0.0f;
}

D3DCOLOR HGTextureDrawer::GetDiffuseColor() const {
    // Channels outside 0..1 (materials may be brighter than white) saturate rather than spill
    // into their neighbours.
    const auto channel = [](float value) {
        // Example: diffuse 1.5 clamps to 1 and gives 255; 0.5 gives 127, because the cast
        // truncates 127.5.
        return static_cast<DWORD>(std::fmax(0.0f, std::fmin(value, 1.0f)) * 255.0f);
    };
    const D3DCOLORVALUE& diffuse = m_Material.Diffuse;
    return D3DCOLOR_ARGB(channel(diffuse.a), channel(diffuse.r), channel(diffuse.g),
                         channel(diffuse.b));
}
