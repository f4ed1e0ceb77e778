/*
 * Implements the window functions over SDL, with a window handle cast straight to its SDL window.
 * Two maps keyed by window hold the per-window state that the functions share. One holds the
 * painter set by SetWindowPainter and called by PaintWindow. The other holds the place a window
 * had before SetWindowFullScreen stretched it over its display by hand, which leaving full screen
 * restores. DestroyWindow drops both entries before the SDL window goes.
 */
#include "platform/win32/Window.h"

#include "platform/win32/X11Window.h"

#include <SDL.h>

#include <map>

namespace {

// Where the windows that this program placed over the display itself were before.
std::map<SDL_Window*, SDL_Rect>& PlacesBeforeFullScreen() {
    static std::map<SDL_Window*, SDL_Rect> places;
    return places;
}

std::map<HWND, std::function<void()>>& Painters() {
    static std::map<HWND, std::function<void()>> painters;
    return painters;
}

} // namespace

void SetWindowPainter(HWND window, std::function<void()> painter) {
    if (painter)
        Painters()[window] = std::move(painter);
    else
        Painters().erase(window);
}

bool PaintWindow(HWND window) {
    const auto painter = Painters().find(window);
    if (painter == Painters().end())
        return false;
    painter->second();
    return true;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!window || !rect)
        return FALSE;
    int x = 0, y = 0, width = 0, height = 0;
    // SDL reports the client area's position and size, so the right and bottom edges are the
    // position plus the size.
    SDL_GetWindowPosition(SDLFromHwnd(window), &x, &y);
    SDL_GetWindowSize(SDLFromHwnd(window), &width, &height);
    *rect = {x, y, x + width, y + height};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!window || !rect)
        return FALSE;
    int width = 0, height = 0;
    SDL_GetWindowSize(SDLFromHwnd(window), &width, &height);
    *rect = {0, 0, width, height};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    if (!window)
        return FALSE;
    SDL_Window* sdl = SDLFromHwnd(window);
    SDL_SetWindowPosition(sdl, x, y);
    SDL_SetWindowSize(sdl, width, height);
    // Every flag other than SWP_SHOWWINDOW is ignored.
    if (flags & SWP_SHOWWINDOW)
        SDL_ShowWindow(sdl);
    return TRUE;
}

HWND CreateDeviceWindow(const char* title, int width, int height) {
    return HwndFromSDL(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL));
}

BOOL DestroyWindow(HWND window) {
    if (!window)
        return FALSE;
    PlacesBeforeFullScreen().erase(SDLFromHwnd(window));
    Painters().erase(window);
    SDL_DestroyWindow(SDLFromHwnd(window));
    return TRUE;
}

BOOL SetWindowFullScreen(HWND window, bool fullScreen) {
    SDL_Window* sdl = SDLFromHwnd(window);
    if (!sdl)
        return FALSE;
    if (!fullScreen) {
        if (SDL_SetWindowFullscreen(sdl, 0) != 0)
            return FALSE;
        const auto before = PlacesBeforeFullScreen().find(sdl);
        if (before != PlacesBeforeFullScreen().end()) {
            const SDL_Rect place = before->second;
            PlacesBeforeFullScreen().erase(before);
            // This puts back the size and place the window had before it was stretched over the
            // display.
            SDL_SetWindowSize(sdl, place.w, place.h);
            SDL_SetWindowPosition(sdl, place.x, place.y);
        }
        return TRUE;
    }
    SDL_Rect place{};
    SDL_GetWindowPosition(sdl, &place.x, &place.y);
    SDL_GetWindowSize(sdl, &place.w, &place.h);
    // This is read before the switch, so a window that is already full screen, whose place is now
    // the display's bounds, does not overwrite the place saved earlier.
    const bool wasFullScreen = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return FALSE;
    SDL_Rect display{};
    // The window is placed by hand only where no window manager covers the display. If any step
    // fails, SDL's full-screen state stays, TRUE is still returned and no place is saved.
    if (!IsOnX11WithoutFullScreenManager(sdl) ||
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &display) != 0 ||
        !PlaceX11Window(sdl, display.x, display.y, display.w, display.h))
        return TRUE;
    if (!wasFullScreen)
        PlacesBeforeFullScreen()[sdl] = place;
    return TRUE;
}

void GetDrawableSize(HWND window, int* width, int* height) {
    SDL_Window* sdl = SDLFromHwnd(window);
    // On X11 the server's own size is used, since SDL's record can be wrong there; other drivers
    // use SDL's drawable size.
    if (!QueryX11WindowSize(sdl, width, height))
        SDL_GL_GetDrawableSize(sdl, width, height);
}

void ConfineCursor(HWND window, bool confine) {
    SDL_SetWindowGrab(SDLFromHwnd(window), confine ? SDL_TRUE : SDL_FALSE);
}

void PostQuitRequest() {
    // Without the event subsystem there is no queue to post to, so the request is dropped.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

BOOL BringWindowToFront(HWND window) {
    SDL_Window* sdl = SDLFromHwnd(window);
    if (!sdl)
        return FALSE;
    if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(sdl);
    SDL_RaiseWindow(sdl);
    return TRUE;
}
