// The view's part of each idle pass: the full-screen check, the arrow-key rotation and the
// paced game frame.
#include "app/CAppForm.h"

#include "engine/core/HGEventObject.h"
#include "engine/input/HGInputMgr.h"
#include "engine/render/HGRenderer.h"
#include "platform/classlib/KeyState.h"
#include "platform/d3dx9/D3DXMath.h"
#include "scene/CScene.h"

void ReadArrowKeys(const CAppForm* form, DWORD flags[4]) {
    static constexpr int kKeys[4] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
    for (int i = 0; i < 4; ++i)
        flags[i] = form->m_bActive && (GetAsyncKeyState(kKeys[i]) & 0x8000) ? 1 : 0;
}

HRESULT CAppForm::CheckFullscreenLost() {
    // Only in full screen and only with a device: a failed TestCooperativeLevel drops the game
    // back to the window.
    if (!m_bWindowed && m_pDevice && FAILED(m_pDevice->TestCooperativeLevel()))
        ForceWindowed();
    return S_OK;
}

HRESULT CAppForm::StepFrame() {
    HGD3DApp::StepFrame();
    ReadArrowKeys(this, m_dwArrowKeys);
    const DWORD up = m_dwArrowKeys[0], down = m_dwArrowKeys[1];
    const DWORD left = m_dwArrowKeys[2], right = m_dwArrowKeys[3];
    // Opposite keys held together cancel out. Each axis turns by m_fElapsedTime radians per frame,
    // so holding left for 0.5 s adds 0.5 to the Y angle.
    if (left && !right)
        m_fRotationY += m_fElapsedTime;
    else if (right && !left)
        m_fRotationY -= m_fElapsedTime;
    if (up && !down)
        m_fRotationX += m_fElapsedTime;
    else if (down && !up)
        m_fRotationX -= m_fElapsedTime;
    D3DXMATRIX rotationX, rotationY, world;
    D3DXMatrixRotationX(&rotationX, m_fRotationX);
    D3DXMatrixRotationY(&rotationY, m_fRotationY);
    // The X rotation is applied first and the Y rotation second, in D3DX's row-vector order.
    D3DXMatrixMultiply(&world, &rotationX, &rotationY);
    m_pDevice->SetTransform(D3DTS_WORLD, &world);
    return S_OK;
}

HRESULT CAppForm::PaceAndPresent() {
    HGD3DApp::PaceAndPresent();
    // Between due frames nothing runs except the base call and FramePacer's sleep, so input and
    // events advance at most 60 times a second.
    if (!m_Pacer.FrameDue())
        return S_OK;
    HGInputMgr::Update();
    // Runs after the input update, so this frame's handlers see this frame's keys.
    HGEventObject::PumpEvents();
    // A frame the renderer did not draw is not shown either (HGRenderer::SetDrawing).
    if (m_pRenderer->IsDrawing() &&
        m_pDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
        m_bDeviceLost = true;
    // The scene chain has ended.
    if (!g_pCurrentScene)
        PostCloseToMainWindow();
    return S_OK;
}
