// The game's data set as the generator writes it: the hand-written sources of data/ and, part
// by part, the models, motions, textures and sounds described in code.
//
// To add a part: write a Build...Data function (its own file in this folder) that puts its
// files into the set, declare it here and call it from BuildGameData.
#pragma once

#include "tools/gen/GenDataSet.h"

#include <filesystem>

// Everything: the sources' "dat" and "wav" folders copied as they are, then every part.
void BuildGameData(GenDataSet& set, const std::filesystem::path& sources);

// Files several scenes share: the fighters' shadow, the sun and lens-flare textures, the
// menus' sounds.
void BuildSharedData(GenDataSet& set);
// dat\Opening and dat\Title: the opening animation, the title with its menu, and the title
// music.
void BuildTitleData(GenDataSet& set);
// dat\Test: the rigged test model with its motions, textures and sounds, for the engine's
// tests; dat\Test\Packed ships as an archive.
void BuildTestData(GenDataSet& set);
