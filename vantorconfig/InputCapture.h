// Finding the input the player has just pressed, on any device the input manager polls.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <cstdint>
#include <optional>

// The first input pressed in the input manager's last poll, as a binding to it: devices in
// list order (the keyboard first), codes from 0 up. Escape on the keyboard is left out: it is
// the program's own key. None when nothing was pressed.
std::optional<HGKeyBinding> FindPressedInput();

// Whether the keyboard key (a DirectInput key code) was pressed in the input manager's last
// poll.
bool WasKeyPressed(uint8_t code);
