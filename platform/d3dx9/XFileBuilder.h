// The second pass of reading a text .x file: the frames (with their transforms and meshes)
// and the top-level meshes, read from the tree of data objects by their templates' layouts,
// with references resolved by name.
#pragma once

#include "platform/d3dx9/XFileData.h"
#include "platform/d3dx9/XFileTree.h"

// true with out filled; false with a message naming the fault and its line.
bool BuildXFileData(const XFileTree& tree, XFileData& out, std::string& error);
