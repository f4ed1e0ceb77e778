/*
 * Builds the display object's device on the tool's frame window and tears it down exactly once,
 * from the window's destruction or the application's exit, whichever runs first.
 */
#include "tools/shell/DisplayToolApp.h"

#include "platform/win32/ModuleHandle.h"

BOOL DisplayToolFrame::DestroyWindow() {
    m_App.Shutdown();
    return CFrameWnd::DestroyWindow();
}

int DisplayToolApp::ExitInstance() {
    Shutdown();
    return CWinApp::ExitInstance();
}

void DisplayToolApp::Shutdown() {
    if (m_bShutDown)
        return;
    // Set before the teardown steps, so a second call returns at once and the device is cleaned up
    // only one time.
    m_bShutDown = true;
    BeforeShutdown();
    m_Display.CleanupEnvironment();
    m_Display.FinalCleanup();
}

BOOL DisplayToolApp::CreateFrameAndDisplay(std::unique_ptr<DisplayToolFrame> frame) {
    m_pFrame = std::move(frame);
    if (!m_pFrame->LoadFrame(0))
        return FALSE;
    m_pMainWnd = m_pFrame.get();
    m_Display.m_hWnd = m_Display.m_hWndFocus = m_pFrame->GetSafeHwnd();
    return SUCCEEDED(m_Display.CreateDisplay(GetModuleHandleA(nullptr)));
}
