// The data checker's checks of the roster fighters' models, for every fighter whose model is in
// the data set:
// - one of its materials shows hip picture 0 of the fighter's hip-texture pattern (the picture
//   the fighter swaps for the judging blue and for the chosen picture), and pictures 0 to
//   GetPantsMax() - 1 are there;
// - every motion places the position notes "Pants" (the hip point photographs aim at) and
//   "Eye" (where they are taken from).
#pragma once

#include "engine/motion/HGMotionData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the checks need of a model: the texture files its materials name (as written, from the
// model's folder) and its motions.
struct CheckedModel {
    std::vector<std::string> textures;
    const HGMotionMap* motions = nullptr;
};

// The model at a game path; false when it cannot be read (the lookup reports that itself).
typedef std::function<bool(const std::string& modelPath, CheckedModel& model)> ModelLookup;

// Appends the problems found, each "<game path>: <what>".
void CheckFighterModels(const std::filesystem::path& gameFolder, const ModelLookup& models,
                        std::vector<std::string>& problems);
