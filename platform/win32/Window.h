// Windows of this system: a window handle is the SDL window it names. The windows have no frame
// of their own (the desktop draws it), so a window's rectangle is its client area's on the
// screen.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>

struct SDL_Window;

inline HWND HwndFromSDL(SDL_Window* window) {
    return reinterpret_cast<HWND>(window);
}
inline SDL_Window* SDLFromHwnd(HWND window) {
    return reinterpret_cast<SDL_Window*>(window);
}

inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(intptr_t{-2});
constexpr UINT SWP_SHOWWINDOW = 0x0040;

// The client area's rectangle on the screen.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client area's size, as a rectangle at (0, 0).
BOOL GetClientRect(HWND window, RECT* rect);
// Moves and sizes the window; SWP_SHOWWINDOW also shows it. The stacking order (insertAfter)
// is left to the desktop.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// A window of a program's own for its device, for a program without a frame window: centred,
// with this title and client size, drawn with OpenGL. NULL when none can be made.
HWND CreateDeviceWindow(const char* title, int width, int height);
BOOL DestroyWindow(HWND window);
// Shows the window over the whole of its display (a full-screen window of the desktop's mode),
// or gives it back to the desktop as a window. Where no window manager makes a full-screen
// window cover the display (an X server without one), the window is moved and sized to the
// display's bounds here, and put back where it was when it leaves full screen.
BOOL SetWindowFullScreen(HWND window, bool fullScreen);
// The size in pixels of what the window really shows, which is what drawing into it must fit.
void GetDrawableSize(HWND window, int* width, int* height);
// Keeps the mouse inside the window, or lets it go (as ClipCursor to the window's rectangle, or
// to NULL, does).
void ConfineCursor(HWND window, bool confine);
// How the window's picture is drawn again into its back buffer while something is shown over it
// (a message box): what draws the window (its device) sets it. An empty function removes it.
void SetWindowPainter(HWND window, std::function<void()> painter);
// Draws the window's picture again into its back buffer; false when nothing draws the window.
bool PaintWindow(HWND window);
// Asks the program to close, as a termination signal or the close button of its main window
// does: the application's message loop closes its main window in turn.
void PostQuitRequest();
// Shows the window in front with the keyboard focus, as far as the desktop lets a program do
// so; a minimised window is restored first.
BOOL BringWindowToFront(HWND window);
