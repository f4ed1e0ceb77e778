// Textures painted from their descriptions: a size, a background colour and a list of
// painting steps, some of which name the cells of the texture's cell table.
#pragma once

#include "tools/gen/GenImage.h"
#include "tools/gen/source/SourceDocument.h"

#include <string>
#include <vector>

struct SourceTexture {
    GenImage image{1, 1, 0};
    std::vector<GenCell> cells;     // in the order the steps name them
    std::vector<std::string> names; // one per cell
};

// The texture a table describes; `styles` are the text styles steps may name.
SourceTexture ReadTexture(const toml::node& description, const toml::table* styles);
