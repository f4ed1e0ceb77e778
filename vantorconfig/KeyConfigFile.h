// keyconfig.dat (see engine/input/HGKeyConfigFile.h) as the configuration program reads and
// writes it.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <array>
#include <string>

using KeyBindings = std::array<std::array<HGKeyBinding, 8>, 2>;

// The game's built-in bindings, as the input manager gives them (this sets the input
// manager's own bindings to them too).
KeyBindings DefaultKeyBindings();

// Replaces `bindings` with those of the file at the Windows-style `path`, exactly as written
// (a binding to a controller that is not attached now is kept for when it is). The bindings
// a missing or short file does not hold whole are left as they were.
void ReadKeyConfigFile(const std::string& path, KeyBindings& bindings);

// Replaces the file at `path` with the bindings at once, so that the game never reads a half
// written file. False when it could not be written; the old file then stays whole.
bool WriteKeyConfigFile(const std::string& path, const KeyBindings& bindings);
