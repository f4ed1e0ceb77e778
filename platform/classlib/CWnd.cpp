/*
 * Implements the window object over one process-wide queue of posted messages, a map from SDL
 * window handles to the windows that own them, and a single focus pointer. PostMessage appends to
 * the queue, and TakePostedMessage and TakePostedMessageFor remove entries from it, while
 * SendMessage calls WindowProc directly without queueing. A window's destructor purges its queued
 * messages and clears the focus if it holds it, so a queued entry never outlives its window.
 */
#include "platform/classlib/CWnd.h"

#include "platform/win32/Window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>

namespace {

// A function-local static, so the queue exists at first use whatever order other statics are built
// in.
std::deque<PostedMessage>& Queue() {
    static std::deque<PostedMessage> queue;
    return queue;
}

std::map<HWND, CWnd*>& Owners() {
    static std::map<HWND, CWnd*> owners;
    return owners;
}

CWnd* g_pFocus = nullptr;

} // namespace

CWnd::~CWnd() {
    // Drops every message still naming this window, so a later Take never returns a pointer to a
    // destroyed window.
    std::erase_if(Queue(), [this](const PostedMessage& posted) { return posted.pWnd == this; });
    if (g_pFocus == this)
        g_pFocus = nullptr;
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    Queue().push_back({this, message, wParam, lParam});
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYUP:
        // lParam carries the repeat count in its low word and the flags in its high word.
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD>(lParam)),
                HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {}

void CWnd::OnClose() {
    DestroyWindow();
}

BOOL CWnd::DestroyWindow() {
    if (g_pFocus == this)
        g_pFocus = nullptr;
    // Only the handle is cleared and the Owners entry stays; UnregisterHandle erases by m_hWnd, so
    // it must run before this to remove the entry.
    m_hWnd = nullptr;
    return TRUE;
}

void CWnd::SetFocus() {
    g_pFocus = this;
}

CWnd* CWnd::GetFocus() {
    return g_pFocus;
}

CWnd* CWnd::FromHandle(HWND window) {
    const auto owner = Owners().find(window);
    return owner == Owners().end() ? nullptr : owner->second;
}

void CWnd::RegisterHandle() {
    // Registering a handle that is already mapped replaces its earlier owner.
    Owners()[m_hWnd] = this;
}

void CWnd::UnregisterHandle() {
    Owners().erase(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    // A window with no handle is never iconic.
    return m_hWnd && (SDL_GetWindowFlags(SDLFromHwnd(m_hWnd)) & SDL_WINDOW_MINIMIZED) != 0;
}

void CWnd::SetWindowText(LPCSTR text) {
    SDL_SetWindowTitle(SDLFromHwnd(m_hWnd), text);
}

void CWnd::CenterWindow() {
    SDL_Rect display{};
    // If SDL cannot report display 0's bounds, the window stays where it is.
    if (SDL_GetDisplayBounds(0, &display) != 0)
        return;
    SDL_Window* window = SDLFromHwnd(m_hWnd);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // For a 1920x1080 display at the origin and an 801-pixel-wide window, left is 960 - 400 = 560.
    SDL_SetWindowPosition(window, display.x + display.w / 2 - width / 2,
                          display.y + display.h / 2 - height / 2);
}

void ShowMouseCursor(BOOL show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

BOOL TakePostedMessage(PostedMessage* out) {
    if (Queue().empty())
        return FALSE;
    *out = Queue().front();
    Queue().pop_front();
    return TRUE;
}

BOOL TakePostedMessageFor(const CWnd* window, PostedMessage* out) {
    auto& queue = Queue();
    // Linear search from the front, so the oldest message for that window is the one taken.
    const auto found = std::find_if(queue.begin(), queue.end(), [&](const PostedMessage& posted) {
        return posted.pWnd == window;
    });
    if (found == queue.end())
        return FALSE;
    *out = *found;
    queue.erase(found);
    return TRUE;
}

BOOL HavePostedMessage() {
    return !Queue().empty();
}
