// The names the configuration program shows for the eight bindings and for what they are
// bound to.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <string>

// What the binding does in the game ("Left: move, choose", ..., "Button 2 (C): fight; decide,
// skip, PRESS BUTTON", ...), so that a player knows which key answers which prompt; "" for
// other indices.
const char* BindingLabel(int index);

// What a binding is bound to: "(none)" when unbound; a key by its name ("Left", "Keypad 4",
// "V"); a controller input by the controller's number (its device index) and the input
// ("Pad 1 X axis -", "Pad 1 Hat 1 Up", "Pad 2 Button 3"), marked "(not attached)" when the
// input manager has no such controller now.
std::string DescribeBinding(const HGKeyBinding& binding);
