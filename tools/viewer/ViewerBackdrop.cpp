#include "tools/viewer/ViewerBackdrop.h"

#include "engine/render/HGRenderDevice.h"

#include <utility>

namespace {

constexpr int kSquares = 12;
constexpr float kSquare = 0.5f;

} // namespace

ViewerBackdrop::ViewerBackdrop() {
    // Two triangles a square; lit by nothing but its vertex colours, seen from either side.
    const float first = -kSquares * kSquare / 2;
    for (int row = 0; row < kSquares; ++row) {
        for (int column = 0; column < kSquares; ++column) {
            // Colours alternate by the parity of row plus column: square (0, 0) is light and
            // square (0, 1) is dark.
            const D3DCOLOR colour = (row + column) % 2 ? kFloorDark : kFloorLight;
            const float x0 = first + column * kSquare, z0 = first + row * kSquare;
            const float x1 = x0 + kSquare, z1 = z0 + kSquare;
            // Two triangles share the corners (x0, z0) and (x1, z1); winding does not matter
            // because culling is off.
            const std::pair<float, float> corners[] = {{x0, z0}, {x0, z1}, {x1, z1},
                                                       {x0, z0}, {x1, z1}, {x1, z0}};
            for (const auto& [x, z] : corners)
                m_vecFloor.push_back({x, 0, z, colour});
        }
    }
    // Lighting off and colour taken from the diffuse vertex colour, so the floor looks the same
    // under any light.
    SetRenderState(D3DRS_LIGHTING, FALSE);
    SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
}

void ViewerBackdrop::Draw() {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    // Only the colour target is cleared here; the depth buffer is left as it is.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, m_Colour, 1.0f, 0);
    if (!m_bFloor)
        return;
    ApplyStates();
    device->SetTransform(D3DTS_WORLD, &m_matWorld);
    device->SetTexture(0, nullptr);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // 144 squares of 6 vertices make 864 vertices, drawn as 288 triangles.
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(m_vecFloor.size() / 3),
                            m_vecFloor.data(), sizeof(FloorVertex));
    // The states applied above are put back so that later draws do not inherit them.
    RestoreStates();
}
