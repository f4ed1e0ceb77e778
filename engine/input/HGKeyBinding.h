// One logical input of a player bound to a device and a code on it. A player has eight:
// 0 left, 1 up, 2 right, 3 down, 4 to 7 buttons 1 to 4.
#pragma once

#include "platform/win32/WinTypes.h"

struct HGKeyBinding {
    // Index into the input manager's device list (0 is the keyboard); HG_UNBOUND when the
    // input is not bound.
    WORD wDevice;
    // A DIK_ key code on the keyboard, 0 to 63 on a controller (see HGJoystickDevice).
    WORD wCode;

    bool operator==(const HGKeyBinding&) const = default;
};

constexpr WORD HG_UNBOUND = 0xFFFF;
