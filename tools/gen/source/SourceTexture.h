// Textures painted from their descriptions: a size, a background colour and a list of
// painting steps, some of which name the cells of the texture's cell table.
#pragma once

#include "tools/gen/GenImage.h"
#include "tools/gen/GenPortrait.h"
#include "tools/gen/source/SourceDocument.h"

#include <string>
#include <vector>

// A portrait step of a texture: where it lies and the model it shows.
struct SourcePortrait {
    GenCell area;
    std::string model; // game path
};

struct SourceTexture {
    GenImage image{1, 1, 0};
    std::vector<GenCell> cells;     // in the order the steps name them
    std::vector<std::string> names; // one per cell
    std::vector<SourcePortrait> portraits;
};

// What the steps may name besides the texture's own fields: the text styles and the portrait
// shots of the description (either may be NULL), and the description's game folder, from
// which portraits name their models. Without a painter, portrait steps paint nothing (their
// areas and cells are as with one).
struct SourceTextureContext {
    const toml::table* styles = nullptr;
    const toml::table* shots = nullptr;
    std::string folder;
    GenPortraitPainter* painter = nullptr;
};

// The texture a table describes.
SourceTexture ReadTexture(const toml::node& description, const SourceTextureContext& context);
// Whether the table describes a texture with a portrait step.
bool HasPortraits(const toml::node& description);
