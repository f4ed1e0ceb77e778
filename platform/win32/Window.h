// A window handle of this system is the SDL window it names.
#pragma once

#include "platform/win32/WinTypes.h"

struct SDL_Window;

inline HWND HwndFromSDL(SDL_Window* window) {
    return reinterpret_cast<HWND>(window);
}
inline SDL_Window* SDLFromHwnd(HWND window) {
    return reinterpret_cast<SDL_Window*>(window);
}
