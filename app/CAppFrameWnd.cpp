/*
 * Fixes the frame's style, adds two accelerators after loading, and routes F2 to the view. Closing
 * from full screen first switches back to the window. The view is reached through g_pAppForm,
 * which is checked for null each time.
 */
#include "app/CAppFrameWnd.h"

#include "app/AppIds.h"
#include "app/CAppForm.h"

BOOL CAppFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Assignment, not OR: every style bit the caller passed is dropped.
    cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CAppFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle) {
    if (!CFrameWnd::LoadFrame(resourceId, defaultStyle))
        return FALSE;
    LoadAccelTable(
        {{FVIRTKEY | FALT, VK_RETURN, ID_VIEW_FULLSCREEN}, {FVIRTKEY, VK_F2, ID_CONFIG_DISPLAY}});
    return TRUE;
}

BOOL CAppFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(static_cast<DWORD>(wParam)) == ID_CONFIG_DISPLAY && g_pAppForm) {
        g_pAppForm->OnChangeDevice();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CAppFrameWnd::OnClose() {
    if (g_pAppForm && !g_pAppForm->m_bWindowed)
        g_pAppForm->OnViewFullscreen();
    CFrameWnd::OnClose();
}
