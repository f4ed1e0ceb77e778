// A message box drawn with Dear ImGui in a window of the program (its device's window), over
// the picture the window shows, dimmed: the picture is drawn again under the box every frame
// (PaintWindow), on the dark background where nothing draws the window. The box holds the
// caption, a mark by the type (error, warning, information), the text and an OK button, in
// the system's font for the text (Japanese too), and is shown modally, as MessageBoxA is: it
// takes all input until the player dismisses it with Enter, Space, Escape or the button, and
// every key pressed in it has been released, so that no key-up of its keys (Escape, Enter)
// reaches the program. A request to quit or the window's close button dismisses it, and the
// request is made again once it is gone, for the program to close.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

// Shows the box in the window until it is dismissed; false when it cannot be shown there (not
// a window drawn with OpenGL, or no OpenGL context to be had in it).
bool ShowMessageBoxInWindow(HWND window, const std::string& text, const std::string& caption,
                            UINT type);
