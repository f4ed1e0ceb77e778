// The program's message boxes, in the render window over the paused game.
#include "d3dapp/HGD3DApp.h"

#include "platform/dialog/WindowMessageBox.h"

bool HGD3DApp::ShowBoxInWindow(const std::string& text, const std::string& caption, UINT type) {
    if (!m_hWnd)
        return false;
    SetPaused(true);
    const bool shown = ShowMessageBoxInWindow(m_hWnd, text, caption, type);
    SetPaused(false);
    return shown;
}
