// A model's frames and meshes from a description's "frame", "material" and "mesh" tables.
#pragma once

#include "tools/gen/GenModel.h"
#include "tools/gen/source/SourceDocument.h"

#include <set>
#include <string>

// The frame tree: the first frame written is the root; every other frame hangs on the frame
// its "parent" names, the root when it names none. `where` is the description's place.
GenFrame ReadModel(const toml::table& description, const toml::source_region& where);

// The names of every frame of the tree.
std::set<std::string> FrameNames(const GenFrame& root);
