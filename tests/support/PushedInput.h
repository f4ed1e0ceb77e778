// Input pushed into SDL's event queue as a player or the desktop makes it: keys, window events
// and the request to quit.
#pragma once

#include "platform/win32/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

inline void PushEvent(SDL_Event& event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A key going down or up in the window (NULL: in none in particular).
inline void PushKey(SDL_Scancode scancode, bool down, HWND window = nullptr,
                    Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.windowID = window ? SDL_GetWindowID(SDLFromHwnd(window)) : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    PushEvent(event);
}

// The left mouse button going down or up at that place of the window; SDL's mouse is moved
// there first, as the pointer would be.
inline void PushLeftButton(bool down, HWND window, int x, int y) {
    SDL_WarpMouseInWindow(SDLFromHwnd(window), x, y);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(SDLFromHwnd(window));
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    PushEvent(event);
}

// An event of the window with that id (SDL_GetWindowID); SDL_WINDOWEVENT_CLOSE is its close
// button.
inline void PushWindowEvent(Uint8 windowEvent, Uint32 windowID) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = windowID;
    PushEvent(event);
}

// What a termination signal makes.
inline void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    PushEvent(event);
}
