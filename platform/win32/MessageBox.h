// Message boxes. Every box is written to standard error and, when SDL reaches a real
// display, also shown as an SDL message box: a box asked for before any window is open
// opens SDL's video for its own time. With no display nothing ever blocks.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>
#include <string>

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Replaces what a message box does (tests record the texts); it runs where the box would
// be shown, with SDL's video open. An empty function restores the default behaviour.
using MessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);
