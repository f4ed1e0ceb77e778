#include "engine/render/HGBillBoardDrawer.h"

#include "engine/render/HGCamera.h"
#include "engine/render/HGRenderDevice.h"

namespace {

struct BillBoardVertex {
    float x, y, z;
    float u, v;
};

constexpr DWORD kBillBoardFVF = D3DFVF_XYZ | D3DFVF_TEX1;

} // namespace

D3DXMATRIX HGBillBoardDrawer::GetPlacement() const {
    if (!m_nFaceCamera)
        return m_matWorld;
    // The camera's turn: its view inverted, without the translation. Without a camera (or with
    // a view that cannot be inverted) the quad keeps the world's axes.
    D3DXMATRIX turn;
    D3DXMatrixIdentity(&turn);
    if (g_pCurrentCamera &&
        D3DXMatrixInverse(&turn, nullptr, g_pCurrentCamera->GetMatrix(D3DTS_VIEW))) {
        turn._41 = 0;
        turn._42 = 0;
        turn._43 = 0;
    }
    const D3DXVECTOR3 axes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    D3DXVECTOR3 images[4];
    for (int i = 0; i < 4; ++i)
        D3DXVec3TransformCoord(&images[i], &axes[i], &m_matWorld);
    D3DXMATRIX scaling, position;
    const D3DXVECTOR3 toX = images[1] - images[0];
    const D3DXVECTOR3 toY = images[2] - images[0];
    const D3DXVECTOR3 toZ = images[3] - images[0];
    D3DXMatrixScaling(&scaling, D3DXVec3Length(&toX), D3DXVec3Length(&toY), D3DXVec3Length(&toZ));
    D3DXMatrixTranslation(&position, m_matWorld._41, m_matWorld._42, m_matWorld._43);
    return turn * scaling * position;
}

void HGBillBoardDrawer::Draw() {
    HGCellFrame frame;
    if (!GetDrawnCellFrame(frame) || frame.Width() == 0 || frame.Height() == 0)
        return;
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    const float w = static_cast<float>(frame.Width());
    const float h = static_cast<float>(frame.Height());
    // The longer side is one unit.
    const float X = w > h ? 1.0f : w / h;
    const float Y = w > h ? h / w : 1.0f;
    // Six corners as a fan of four triangles: the quad once in each winding.
    const BillBoardVertex vertices[] = {
        {0, Y, 0, frame.uL, frame.vT}, {X, Y, 0, frame.uR, frame.vT}, {X, 0, 0, frame.uR, frame.vB},
        {0, 0, 0, frame.uL, frame.vB}, {X, 0, 0, frame.uR, frame.vB}, {X, Y, 0, frame.uR, frame.vT},
    };
    // y points up: the top edge on the origin puts the whole quad below it.
    D3DXMATRIX align;
    D3DXMatrixTranslation(&align, -X * AlignFraction(m_nHorizontalAlign, ALIGN_RIGHT),
                          -Y * (1.0f - AlignFraction(m_nVerticalAlign, ALIGN_BOTTOM)), 0);
    const D3DXMATRIX world = align * GetPlacement();
    device->SetTransform(D3DTS_WORLD, &world);
    DrawPrimitives(kBillBoardFVF, D3DPT_TRIANGLEFAN, 4, vertices, sizeof(BillBoardVertex));
}
