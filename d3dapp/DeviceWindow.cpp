/*
 * Maps each HWND to its SDL window through SDLFromHwnd and HwndFromSDL and does the work with SDL
 * calls. The functions keep no state of their own.
 */
#include "d3dapp/DeviceWindow.h"

#include "platform/win32/Window.h"

#include <SDL.h>

RECT GetWindowBounds(HWND window) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(SDLFromHwnd(window), &x, &y);
    SDL_GetWindowSize(SDLFromHwnd(window), &width, &height);
    // Turns SDL's position and size into left, top, right and bottom: a 640 by 480 window at (100,
    // 50) gives {100, 50, 740, 530}.
    return {x, y, x + width, y + height};
}

RECT GetWindowClientRect(HWND window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(SDLFromHwnd(window), &width, &height);
    return {0, 0, width, height};
}

void PlaceWindow(HWND window, const RECT& bounds) {
    SDL_Window* sdl = SDLFromHwnd(window);
    SDL_SetWindowPosition(sdl, bounds.left, bounds.top);
    // Width and height come from the differences of the rectangle's edges.
    SDL_SetWindowSize(sdl, bounds.right - bounds.left, bounds.bottom - bounds.top);
    SDL_ShowWindow(sdl);
}

HWND CreateDeviceWindow(const char* title, int width, int height) {
    return HwndFromSDL(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_OPENGL));
}

void DestroyDeviceWindow(HWND window) {
    SDL_DestroyWindow(SDLFromHwnd(window));
}

void ConfineCursor(HWND window, bool confine) {
    SDL_SetWindowGrab(SDLFromHwnd(window), confine ? SDL_TRUE : SDL_FALSE);
}

void PostQuitRequest() {
    // Does nothing until SDL's event system is initialised, so a call during start-up or after
    // shutdown is ignored.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
