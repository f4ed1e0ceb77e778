// What the X server itself says of a window, where SDL's own record of it can be wrong: an X
// server without a window manager leaves a full-screen window at its old place and size, while
// SDL records the display's bounds as the window's. On other video drivers (none of them X)
// these answer false and leave their outputs alone.
#pragma once

struct SDL_Window;

// The window's size on the X server: the size of what it shows.
bool QueryX11WindowSize(SDL_Window* window, int* width, int* height);
// Whether the window is on an X server where no window manager makes full-screen windows
// cover the display: none runs, or the one that runs does not know full-screen windows.
bool IsOnX11WithoutFullScreenManager(SDL_Window* window);
// Moves and sizes the window on the X server, and raises it.
bool PlaceX11Window(SDL_Window* window, int x, int y, int width, int height);
