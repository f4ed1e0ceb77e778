// Message boxes. Each distinct text is shown once in the program's life: asked for again, it is
// not shown again. A box is written to standard error and, when SDL reaches a real display,
// also shown: in a window of the program when the program shows its boxes there (the
// presenter), otherwise as the system's box (SDL's), which a box asked for before any window
// is open opens SDL's video for. With no display nothing ever blocks.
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
// be shown, with SDL's video open, for every box asked for (a repeated text too). An empty
// function restores the default behaviour.
using MessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);

// How the program shows a box in a window of its own (the owner given to MessageBoxA, which
// may be NULL): shows it until the player has dismissed it and returns true, or returns false
// when it has no window to show it in, and the system's box is used. An empty function
// removes it.
using MessageBoxPresenter =
    std::function<bool(HWND owner, const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
