// The virtual keys the program uses, and the state of each key as the program's windows
// receive key events from SDL (real and pushed ones alike).
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F2 = 0x71;
// The letter keys are their upper-case letters, 'A' (0x41) to 'Z' (0x5A).

// The virtual key of an SDL scancode; 0 for a key the program does not use. Both Enter keys
// are VK_RETURN; a letter key is the letter the keyboard's layout gives it.
UINT VirtualKeyFromScancode(int scancode);

// Bit 0x8000 is set while the key is down; 0 for letters and other keys, and while no
// CKeyStateWatch lives.
SHORT GetAsyncKeyState(int virtualKey);

// Keeps GetAsyncKeyState up to date while at least one watch lives (the frame window holds
// one). The first watch starts from SDL's keyboard state; SDL must be initialised.
class CKeyStateWatch {
public:
    CKeyStateWatch();
    ~CKeyStateWatch();
    CKeyStateWatch(const CKeyStateWatch&) = delete;
    CKeyStateWatch& operator=(const CKeyStateWatch&) = delete;
};
