// The data checker's checks of the fighters' own moves, for every roster fighter whose model is
// in the data set and whose motions send create commands:
// - every message of its motions named "Create..." is one of its create commands (or the
//   fighter's "CreateStopAndPlay") and lasts one frame, so that it makes one object;
// - each of its create commands is sent by the motion of a status that a request leads to
//   which both the players' command script and the computer's motive script send;
// - the models each command makes are there with the motions they play, each with key frames,
//   not looping (each must end by itself), and, for an object that ends on the ground, long
//   enough for it to come down there when the fighter makes it at the highest point its own
//   motions take it to (FighterReach.h; the move's class says how long its flight lasts);
// - the models of each command strike: one of their motions makes an attack sphere;
// - the missile's and the mine's flights note their position from their first frame for as
//   long as they play (the explosion starts there) and their attack spheres end before their
//   last frame (none lingers while the explosion plays); the trident calls the spear ("ToP2")
//   before its motion ends; the missile called down on the opponent is placed there
//   ("AdjustPos") on its first frame, before it is ever drawn.
#pragma once

#include "tools/check/StatusScriptChecks.h"

#include <filesystem>
#include <string>
#include <vector>

// Appends the problems found, each "<game path>: <what>".
void CheckSpecialMoves(const std::filesystem::path& gameFolder, const MotionLookup& motions,
                       std::vector<std::string>& problems);
