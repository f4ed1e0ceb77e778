// Finding the input the player has just pressed, on any device the input manager polls.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <optional>

// The first input pressed in the input manager's last poll, as a binding to it: devices in
// list order (the keyboard first), codes from 0 up. None when nothing was pressed.
std::optional<HGKeyBinding> FindPressedInput();
