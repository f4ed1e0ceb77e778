/*
 * Starts the game after two checks and then drives it from idle time. InitInstance takes a named
 * single-instance lock, checks for the data, and has the document template build the frame and the
 * view, whose OnInitialUpdate builds the game. OnIdle then runs one frame pass per call while the
 * view is active. The lock lives until ExitInstance.
 */
#include "app/CGameApp.h"

#include "app/AppIds.h"
#include "app/CAppDoc.h"
#include "app/CAppForm.h"
#include "app/CAppFrameWnd.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CString.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/Window.h"

#include <cstdio>
#include <filesystem>

namespace {

// The game's data: the folder "dat", or its archive "dat.pak", in the current directory.
bool HaveDataFolder() {
    // These error_code overloads do not throw and answer false on an error, so an unreadable path
    // counts as missing.
    std::error_code error;
    return std::filesystem::is_directory(HostPath("dat"), error) ||
           std::filesystem::is_regular_file(HostPath("dat.pak"), error);
}

void ReportMissingDataFolder() {
    std::error_code error;
    CString text;
    text.Format("The game's data folder \"dat\" is not in the current folder (%s).\n"
                "Start Harrow!Gale in the folder that holds the program and its data.",
                std::filesystem::current_path(error).c_str());
    AfxMessageBox(text.c_str(), MB_ICONERROR);
}

} // namespace

CGameApp::CGameApp() : CWinApp("Harrow!Gale") {}

BOOL CGameApp::InitInstance() {
    m_pInstanceLock = std::make_unique<CSingleInstanceLock>("HGale");
    if (m_pInstanceLock->IsHeldElsewhere()) {
        std::fprintf(stderr, "Harrow!Gale is already running.\n");
        m_pInstanceLock->AskHolderToShow();
        return FALSE;
    }
    if (!HaveDataFolder()) {
        ReportMissingDataFolder();
        return FALSE;
    }
    AddDocTemplate(CSingleDocTemplate::Create<CAppDoc, CAppFrameWnd, CAppForm>(IDR_MAINFRAME));
    // ProcessShellCommand creates the frame and the view, and an inactive view means the display
    // was not made.
    if (!ProcessShellCommand() || !g_pAppForm || !g_pAppForm->m_bActive)
        return FALSE;
    g_pAppForm->ResizeParentToFit(FALSE);
    m_pMainWnd->SetWindowText("Harrow!Gale");
    return TRUE;
}

int CGameApp::ExitInstance() {
    m_pInstanceLock.reset();
    return CWinApp::ExitInstance();
}

BOOL CGameApp::OnIdle(LONG) {
    // Another start found the game running: it comes to the front.
    if (m_pInstanceLock->TakeShowRequest() && m_pMainWnd)
        BringWindowToFront(m_pMainWnd->GetSafeHwnd());
    if (!m_pMainWnd || m_pMainWnd->IsIconic() || !g_pAppForm || !g_pAppForm->m_bActive)
        return FALSE;
    g_pAppForm->CheckFullscreenLost();
    g_pAppForm->RenderCycle();
    // TRUE asks for another idle call at once, so frames run back to back with FramePacer's sleep
    // as the only wait. A lost device returns FALSE, and the loop waits for messages.
    return !g_pAppForm->m_bDeviceLost;
}
