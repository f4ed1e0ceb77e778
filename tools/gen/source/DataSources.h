// The data sources of a data set: a folder laid out as the game's folder ("dat", "wav").
// Every description file ("*.toml") is built into the files it describes, beside it; files
// named "*.base.toml" are only extended by others and build nothing themselves; every other
// file is copied as it is. data/README.md describes the format.
#pragma once

#include "tools/gen/GenDataSet.h"
#include "tools/gen/GenPortrait.h"

#include <filesystem>

// Builds the sources into the set: first every texture and sound (so that attachments can
// name the textures' cells), then every model with its motions, and last the textures that
// show portraits, which the painter takes of the models just written; each such texture is
// a PNG file that keeps a record of every portrait (tools/check/PortraitRecord.h). Each
// problem is an error of the set naming the description file and line; portraits without a
// painter are problems too.
void BuildDataSources(GenDataSet& set, const std::filesystem::path& sources,
                      GenPortraitPainter* painter = nullptr);
