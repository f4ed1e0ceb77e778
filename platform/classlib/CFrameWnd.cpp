/*
 * Makes and destroys the program's top-level SDL OpenGL windows and routes their commands and
 * accelerators. LoadFrame starts SDL's video for each frame and DestroyWindow stops it again, so
 * the two calls pair. Between them, AddView hands the frame its view and InitialUpdateFrame shows
 * it. Destroying the application's main window also ends the message loop.
 */
#include "platform/classlib/CFrameWnd.h"

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CFormView.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWinApp.h"
#include "platform/win32/Window.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Tells the user in a message box why no window exists, with the reason SDL gave.
void ReportNoWindow(const char* what, const char* reason) {
    CString text;
    text.Format("%s (%s).\nThe program needs a graphical display with OpenGL.", what, reason);
    AfxMessageBox(text.c_str(), MB_ICONERROR);
}

// SDL falls back to a driver without a screen when it reaches no display. Such a driver
// serves only when it was asked for by name (SDL_VIDEODRIVER), as for tests.
bool IsUnrequestedHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The driver counts as asked for when its name appears anywhere in the hint. For example, the
    // hint "dummy" with the driver "dummy" returns false, and the window is made.
    return !requested || !std::strstr(requested, driver);
}

} // namespace

// KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and the right key, so either side sets
// the flag.
BYTE ModifiersFromKeyMod(WORD keyMod) {
    BYTE modifiers = 0;
    if (keyMod & KMOD_SHIFT)
        modifiers |= FSHIFT;
    if (keyMod & KMOD_CTRL)
        modifiers |= FCONTROL;
    if (keyMod & KMOD_ALT)
        modifiers |= FALT;
    return modifiers;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    DestroyWindow();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT, DWORD defaultStyle) {
    // Without an application object the window gets an empty title.
    CREATESTRUCT cs{defaultStyle, AfxGetApp() ? AfxGetApp()->m_pszAppName : ""};
    if (!PreCreateWindow(cs))
        return FALSE;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportNoWindow("No display could be opened", SDL_GetError());
        return FALSE;
    }
    // Video is stopped before returning so that its start and stop stay paired.
    if (IsUnrequestedHeadlessDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ReportNoWindow("No display could be opened", "no X11 or Wayland display was found");
        return FALSE;
    }
    // The window stays hidden until InitialUpdateFrame, so the view can set it up first.
    // WS_OVERLAPPEDWINDOW (0x00CF0000) includes WS_THICKFRAME (0x00040000), so a frame made with
    // the default style is resizable.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (cs.style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(cs.lpszName, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         kDefaultWidth, kDefaultHeight, flags);
    // SDL_GetError is read as the argument, before video is stopped.
    if (!window) {
        ReportNoWindow("No OpenGL window could be opened", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return FALSE;
    }
    m_hWnd = HwndFromSDL(window);
    // Paired with UnregisterHandle in DestroyWindow.
    RegisterHandle();
    m_pKeyWatch = std::make_unique<CKeyStateWatch>();
    return TRUE;
}

void CFrameWnd::LoadAccelTable(std::vector<ACCEL> table) {
    m_Accelerators = std::move(table);
}

WORD CFrameWnd::FindAccelerator(UINT virtualKey, BYTE modifiers) const {
    constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
    // Only FVIRTKEY entries match, and the three modifier bits must be equal, so Ctrl+Shift+S does
    // not fire a Ctrl+S entry. The first match in table order wins. A command of 0 cannot be told
    // apart from no match.
    for (const ACCEL& accel : m_Accelerators)
        if ((accel.fVirt & FVIRTKEY) && accel.key == virtualKey &&
            (accel.fVirt & kModifiers) == (modifiers & kModifiers))
            return accel.cmd;
    return 0;
}

void CFrameWnd::AddView(CFormView* view) {
    // Deletes any earlier view. The view takes the frame's handle, so both name one SDL window.
    m_pView.reset(view);
    view->m_hWnd = m_hWnd;
    view->m_pParentFrame = this;
}

void CFrameWnd::InitialUpdateFrame() {
    // Needs a view from AddView. The view's setup runs while the window is still hidden, and the
    // focus is set only once the window is shown.
    m_pView->OnInitialUpdate();
    ShowWindow();
    m_pView->SetFocus();
}

void CFrameWnd::ShowWindow() {
    SDL_ShowWindow(SDLFromHwnd(m_hWnd));
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_pView && m_pView->OnCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    // The view goes first, while the window it draws into still exists.
    m_pView.reset();
    m_pKeyWatch.reset();
    UnregisterHandle();
    SDL_DestroyWindow(SDLFromHwnd(m_hWnd));
    CWnd::DestroyWindow();
    // Balances the SDL_InitSubSystem of LoadFrame.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    CWinApp* app = AfxGetApp();
    // Only the main window ends the loop; other frames just close.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    return TRUE;
}
