// The application's main window, as the services that tie themselves to it (input devices,
// the sound device) ask for it. The application sets it when it has created its window.
#pragma once

#include "platform/win32/WinTypes.h"

void SetMainWindowHandle(HWND window);
// NULL until the application has set it.
HWND GetMainWindowHandle();
