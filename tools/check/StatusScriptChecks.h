// The data checker's checks of the fighters' status scripts. For every roster fighter whose
// model or status script is in the data set:
// - the script is there and reads (includes that resolve, no malformed rows), "ST_START" is a
//   status and every destination is one;
// - every status can be reached from "ST_START" (through request destinations, the guard
//   arming's destinations and "ChangeDestStatus" commands of the statuses' motions); statuses
//   that only serve to be inserted into others are exempt;
// - every status reached is left by a request that something sends on its own: a controller
//   ("RQ_"), the fighter or the stage ("EX_LAND", "EX_GETUP", "EX_GUARDEND"), or a
//   "StatusChange" command of the status's own motion;
// - every request name is one that something sends: the code, the command or motive script of
//   the controllers, or a command of the fighters' motions (also through "ToEnemy" and the hit
//   spheres' messages);
// - the model's motion file has "MOT_START" and every motion a status plays;
// - a request that costs gauge bars leads to a status whose motion's "SubtructExgage" commands
//   take that many bars (100 each) from the gauge;
// - the commands of the fighters' motions and of their display models read as meant, their
//   requests and statuses those of the scripts (CommandArgumentChecks.h).
#pragma once

#include "engine/motion/HGMotionData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The motions of the model at a game path; NULL when the model cannot be read (the lookup
// reports that itself).
typedef std::function<const HGMotionMap*(const std::string& modelPath)> MotionLookup;

// Appends the problems found, each "<game path>: <what>" or "<game path>(<row>): <what>", each
// once.
void CheckStatusScripts(const std::filesystem::path& gameFolder, const MotionLookup& motions,
                        std::vector<std::string>& problems);
