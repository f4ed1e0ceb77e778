// How far the fighters' own motions take them, as the fighter's step moves them by the speed
// and gravity that the property sets of their motions give: the highest point their feet reach
// above the floor and the fastest they move along it. Each motion is played from a stand on
// the floor, and its fighter followed after the motion's end while gravity brings it down (the
// next status's motion takes over a fighter that floats); what a motion does after another one
// has lifted the fighter (a blow taken in the air) is not counted.
#pragma once

#include "engine/motion/HGMotionData.h"

#include <vector>

struct FighterReach {
    float highest = 0;
    float fastest = 0;
};

// Over every motion of the fighters' models.
FighterReach MeasureFighterReach(const std::vector<const HGMotionMap*>& fighters);
