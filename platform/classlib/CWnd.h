// The class library's window object: a window of the program, the messages it handles and the
// queue of messages posted to windows, which the application's message loop (CWinApp::Run)
// delivers. A window's handle is the SDL window it shows in; a view fills its frame's client
// area, so the two share one handle.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Messages still posted to the window are dropped; the window gives up the focus.
    virtual ~CWnd();

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Queues the message for this window; the message loop delivers it after the messages
    // queued before it.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Delivers the message at once and returns the handler's result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Hands a message to its handler: WM_KEYUP to OnKeyUp (virtual key, repeat count, flags),
    // WM_COMMAND to OnCommand, WM_CLOSE to OnClose. Other messages are not handled (0).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The command LOWORD(wParam); TRUE when handled. The base handles none.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A key released while the window has the focus. The base does nothing.
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The base destroys the window.
    virtual void OnClose();
    // The base gives up the focus and forgets the handle; the SDL window belongs to the frame.
    virtual BOOL DestroyWindow();

    // Key messages go to the window with the focus.
    void SetFocus();
    static CWnd* GetFocus();
    // The window that owns the SDL window (a frame), or NULL.
    static CWnd* FromHandle(HWND window);

    // Whether the window is minimised.
    BOOL IsIconic() const;
    void SetWindowText(LPCSTR text);
    // Centres the window's client area on the first display, each half truncated:
    // left = display width / 2 - width / 2, top = display height / 2 - height / 2.
    void CenterWindow();

    HWND m_hWnd = nullptr;

protected:
    // The frame window that shows in the SDL window; messages and FromHandle find it.
    void RegisterHandle();
    void UnregisterHandle();
};

// Shows or hides the mouse cursor over the program's windows.
void ShowMouseCursor(BOOL show);

// The next posted message: its window and the message; FALSE when none is queued.
struct PostedMessage {
    CWnd* pWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
BOOL TakePostedMessage(PostedMessage* out);
// The first message posted to that window; the others stay queued in their order.
BOOL TakePostedMessageFor(const CWnd* window, PostedMessage* out);
BOOL HavePostedMessage();
