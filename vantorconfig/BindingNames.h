// The names the configuration program shows for the eight bindings and for what they are
// bound to.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <string>

// The binding's name: "Left", "Up", "Right", "Down", "Button 1" to "Button 4"; "" for other
// indices.
const char* BindingName(int index);
// The name and what the binding does in the game ("Left: move, choose", ..., "Button 2: fight;
// decide, skip, PRESS BUTTON", ...), so that a player knows which input answers which prompt;
// "" for other indices. It names no key: each player's key shows beside it.
std::string BindingLabel(int index);

// What a binding is bound to: "(none)" when unbound; a key by its name ("Left", "Keypad 4",
// "V"); a controller input by the controller's number (its device index) and the input
// ("Pad 1 X axis -", "Pad 1 Hat 1 Up", "Pad 2 Button 3"), marked "(not attached)" when the
// input manager has no such controller now.
std::string DescribeBinding(const HGKeyBinding& binding);
