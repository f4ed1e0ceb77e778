// keyconfig.dat: for player 0, then player 1, the eight bindings (HGKeyBinding), each a
// 16-bit device index and a 16-bit code, little-endian; 64 bytes, no header. The game only
// reads it; the configuration program writes it.
#pragma once

#include "engine/input/HGKeyBinding.h"

#include <string>
#include <vector>

// The bindings the file holds whole, in file order: sixteen, or fewer when the file is
// shorter (bytes past the sixteenth are not read). None when it cannot be opened: missing,
// or no regular file (a folder or a named pipe is never waited on).
std::vector<HGKeyBinding> ReadKeyConfigFile(const std::string& path);
