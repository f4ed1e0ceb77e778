// What the application object does to the SDL windows that hold its device: where a window
// is, putting it back there, a window of its own, the mouse cursor in full screen, and the
// request that ends the program.
#pragma once

#include "platform/d3d9/D3D9Types.h"

// The screen rectangle of the window's client area.
RECT GetWindowBounds(HWND window);
// The client area's size as a rectangle at (0, 0).
RECT GetWindowClientRect(HWND window);
// Moves and sizes the client area to `bounds` and shows the window.
void PlaceWindow(HWND window, const RECT& bounds);
// A window for the device: centred, with this title and client size; NULL when SDL cannot
// make one.
HWND CreateDeviceWindow(const char* title, int width, int height);
void DestroyDeviceWindow(HWND window);

// Keeps the mouse inside the window, or lets it go.
void ConfineCursor(HWND window, bool confine);

// Asks the program to close, as the close button of its window does (SDL_QUIT).
void PostQuitRequest();
