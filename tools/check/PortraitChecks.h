// The data checker's checks of the fighters' portraits: every picture of a fighter that the
// scenes show is rendered from the fighter's model as the data set has it (PortraitRecord.h).
// - Every portrait record of a PNG picture reads, lies inside the picture and lists the files it
//   was made from with the digests they have now: a picture made from what a model used to be
//   (or from another data set) fails.
// - When the data set has the character select's sheet, the face cell of each fighter holds a
//   portrait of the fighter's model and none of another.
// - When it has the fight indicator, so do the cells its faces show of each fighter.
// - When it has the character select's standing pictures, each fighter's "MOT_<player>_<id + 1>"
//   shows a cell that holds a portrait of the fighter's model, and none that holds another's.
#pragma once

#include "engine/motion/HGMotionData.h"
#include "tools/check/DataSetFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the checks ask of the rest of the checker: the motions of a model (NULL when it cannot be
// read, which the lookup reports) and the cells of an image (none without a cell table).
struct PortraitCheckLookups {
    std::function<const HGMotionMap*(const std::string& model)> motions;
    std::function<std::vector<DataSetCell>(const std::string& image)> cells;
};

// Appends the problems found, each "<game path>: <what>".
void CheckPortraits(const std::filesystem::path& gameFolder, const std::vector<std::string>& files,
                    const PortraitCheckLookups& lookups, std::vector<std::string>& problems);
