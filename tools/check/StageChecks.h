// The data checker's checks of the stages and of the stage scene's models.
//
// When the data set has landscapes (a "dat\Landscape" folder), every stage of the stage table
// has its building, sky and ground files; the building a looping "MOT_CREATEAMBIENCE" with key
// frames; the stage's music and ambience as loose waves the wave reader takes; in the stage
// whose landscape draws its lights over everything, every attachment named "Light" of the
// ambience (and of the models its mesh attachments play) is a billboard; and the fight's camera
// stays within every stage (StageReach.h).
//
// When the data set has the stage scene's models (a "dat\Stage" folder):
// - indicator.x: "MOT_DEFAULT" makes on its first frame, for good, every attachment the fight
//   indicator knows by name, of the kind it uses; the faces' and names' texture has a cell
//   for every fighter; the bars' cells are one texel wide and each side's damage, pot and
//   vital bars draw in that order; each gauge clipper masks the priority of exactly one sprite
//   of the model, on its own frame, and the two clippers' ranges are apart;
// - placard.x: "MOT_ROUNDSTART" and "MOT_ROUNDSTARTDEMO" end and send
//   "EnableFighterController" on their last frame; "MOT_KO" and "MOT_DRAW" end;
//   "RoundNumBack" and "RoundNumFront" are billboards whose texture has the cells of every
//   round; every drawing keeps out of the "USER" and "JUDGE" cameras;
// - stageCameraMotion.x: "MOT_STAGESTART1" and "MOT_STAGESTART2" end, steer a camera from
//   their first frame and send "CamChange" with "ProgramMode" on their last frame.
#pragma once

#include "engine/motion/HGMotionData.h"
#include "tools/check/DataSetFiles.h"
#include "tools/check/ModelShape.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the checks ask of the rest of the checker, each read once there: the motions and the
// shape of a model (NULL when it cannot be read, which the lookup reports), the cells of an
// image (none without a cell table), the value of a priority ("NAME" or "NAME +n"; none for a
// name the dictionary lacks) and the problem with a wave file (empty when the game reads it).
struct StageCheckLookups {
    std::function<const HGMotionMap*(const std::string& model)> motions;
    std::function<const ModelShape*(const std::string& model)> shape;
    std::function<std::vector<DataSetCell>(const std::string& image)> cells;
    std::function<std::optional<int64_t>(const std::string& priority)> priority;
    std::function<std::string(const std::string& wave)> wave;
};

// Appends the problems found, each "<game path>: <what>".
void CheckStageData(const std::vector<std::string>& files, const StageCheckLookups& lookups,
                    std::vector<std::string>& problems);
