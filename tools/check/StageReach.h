// The data checker's check that the fight's camera stays within every stage's landscape, when
// the data set has landscapes.
//
// The computed camera stands up to its reach from the fight's centre (FightCamera::Reach: the
// fighters at most the tether apart and a frame of their fastest move more, one of them up to
// the highest point of their own motions above the other, both moving at their fastest;
// FighterReach.h), towards any side, since it turns with the fighters' line; its eye and the
// centre it looks at lie between the centre's lowest height and that height plus the highest
// point. The building, the models its ambience places and the ground follow the centre, so in
// the building's space the camera stands on that circle round the origin. From every side:
// - no surface of the building or of a model its ambience places (at rest, to a few models
//   deep) lies between the camera and the centre: the camera neither passes behind a wall
//   (where it would show the stage's outside) nor has the scenery between it and the fight;
// - a floor lies below the camera: the building's, or the stage's ground round the centre.
#pragma once

#include "tools/check/StageChecks.h"

// Appends the problems found, each "<building's game path>: <what>".
void CheckStageReach(const std::vector<std::string>& files, const StageCheckLookups& lookups,
                     std::vector<std::string>& problems);
