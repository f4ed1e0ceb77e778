// Parses the body of a text .x file (what follows its 16-byte header) into a tree of data
// objects. Templates are skipped; nesting deeper than a limit is refused, so that a malformed
// file cannot exhaust the stack.
#pragma once

#include "platform/d3dx9/XFileTree.h"

// true with tree filled; false with a message naming the fault and its line.
bool ParseXFileTree(std::string_view text, int firstLine, XFileTree& tree, std::string& error);
