/*
 * Runs the application. AfxWinMain starts SDL's events and calls InitInstance, then Run loops over
 * posted messages and SDL events until AfxPostQuitMessage sets m_bQuit. The one application object
 * is reached through g_pApp, which the constructor sets and the Afx functions read. PumpMessage
 * delivers one posted message or one SDL event per call, and DispatchEvent turns an SDL event into
 * window messages.
 */
#include "platform/classlib/CWinApp.h"

#include "platform/classlib/KeyState.h"
#include "platform/win32/Window.h"

#include <SDL.h>

namespace {

CWinApp* g_pApp = nullptr;

// The window an SDL event of this window id is for.
HWND WindowOfEvent(Uint32 windowID) {
    return HwndFromSDL(SDL_GetWindowFromID(windowID));
}

// What a key-up message carries in lParam: repeat count 1, the key previously down and
// being released.
constexpr LPARAM kKeyUpFlags = 0xC0000001;

} // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // Templates, and with them their frames, are deleted while g_pApp still points here. A frame's
    // DestroyWindow can then still clear m_pMainWnd and set the quit flag on this object.
    m_Templates.clear();
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

BOOL CWinApp::OnIdle(LONG) {
    return FALSE;
}

int CWinApp::Run() {
    LONG idleCount = 0;
    while (!m_bQuit) {
        // Any delivered item resets the idle count to 0.
        if (PumpMessage()) {
            idleCount = 0;
            continue;
        }
        // Posted messages are not SDL events, so the wait is skipped while one is queued.
        // Otherwise it sleeps until an event arrives or 50 ms pass.
        if (!OnIdle(idleCount++) && !m_bQuit && !HavePostedMessage())
            SDL_WaitEventTimeout(nullptr, static_cast<int>(IDLE_WAIT_MILLISECONDS));
    }
    return ExitInstance();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) {
    m_Templates.emplace_back(docTemplate);
}

BOOL CWinApp::ProcessShellCommand() {
    return !m_Templates.empty() && m_Templates.front()->OpenDocumentFile();
}

BOOL CWinApp::PumpMessage() {
    PostedMessage posted;
    // Posted messages are delivered before SDL events.
    if (TakePostedMessage(&posted)) {
        posted.pWnd->SendMessage(posted.message, posted.wParam, posted.lParam);
        return TRUE;
    }
    SDL_Event event;
    if (!SDL_PollEvent(&event))
        return FALSE;
    DispatchEvent(event);
    return TRUE;
}

void CWinApp::DispatchEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            if (CWnd* window = CWnd::FromHandle(WindowOfEvent(event.window.windowID)))
                window->SendMessage(WM_CLOSE);
        break;
    case SDL_KEYDOWN: {
        // Accelerators are looked up only in the main window, and only for key events from its own
        // SDL window.
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        const UINT key = VirtualKeyFromScancode(event.key.keysym.scancode);
        // Keys with no virtual key (0) and repeats from a held key are ignored.
        if (!frame || !key || event.key.repeat ||
            frame->GetSafeHwnd() != WindowOfEvent(event.key.windowID))
            break;
        if (const WORD command =
                frame->FindAccelerator(key, ModifiersFromKeyMod(event.key.keysym.mod)))
            frame->SendMessage(WM_COMMAND, command);
        break;
    }
    case SDL_KEYUP: {
        CWnd* focus = CWnd::GetFocus();
        const UINT key = VirtualKeyFromScancode(event.key.keysym.scancode);
        // The window with the focus gets the key-up only when the event came from its own SDL
        // window.
        if (focus && key && focus->GetSafeHwnd() == WindowOfEvent(event.key.windowID))
            focus->SendMessage(WM_KEYUP, key, kKeyUpFlags);
        break;
    }
    default:
        break;
    }
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

void AfxPostQuitMessage(int exitCode) {
    if (!g_pApp)
        return;
    // Only a flag is set; Run checks it before taking the next message.
    g_pApp->m_bQuit = true;
    g_pApp->m_nExitCode = exitCode;
}

int AfxWinMain() {
    // The message queue exists before the application starts, as on Windows: a termination
    // signal during start-up waits in it as a request to close (SDL_QUIT).
    const bool queue = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // Needs a CWinApp object constructed before this call.
    CWinApp* app = AfxGetApp();
    int result;
    if (app->InitInstance()) {
        result = app->Run();
    } else {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        // ExitInstance's return value is ignored on this path.
        app->ExitInstance();
        result = 1;
    }
    if (queue)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return result;
}
