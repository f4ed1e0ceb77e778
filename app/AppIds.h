// The numbers that name the program's windows and commands.
#pragma once

#include "platform/win32/WinTypes.h"

// The document template and its frame window.
constexpr UINT IDR_MAINFRAME = 101;
// Command: switch between the window and full screen (Alt+Enter).
constexpr WORD ID_VIEW_FULLSCREEN = 2003;
// Commands of the view and of the frame (F2): the device settings dialog.
constexpr WORD ID_CHANGE_DEVICE = 2004;
constexpr WORD ID_CONFIG_DISPLAY = 40002;
