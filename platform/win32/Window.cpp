#include "platform/win32/Window.h"

#include <SDL.h>

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!window || !rect)
        return FALSE;
    int x = 0, y = 0, width = 0, height = 0;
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
    SDL_DestroyWindow(SDLFromHwnd(window));
    return TRUE;
}

void ConfineCursor(HWND window, bool confine) {
    SDL_SetWindowGrab(SDLFromHwnd(window), confine ? SDL_TRUE : SDL_FALSE);
}

void PostQuitRequest() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
