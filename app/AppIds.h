// The numbers that name the program's windows and commands.
#pragma once

#include "platform/win32/WinTypes.h"

// The document template and its frame window.
constexpr UINT IDR_MAINFRAME = 101;
// Command: switch between the window and full screen (Alt+Enter).
constexpr WORD ID_VIEW_FULLSCREEN = 2003;
