// Mastering: a synthesised sound set to the level of its class before it is written, so that
// every sound of a class is mastered the same way, whatever volumes its description gives.
#pragma once

#include "tools/check/SoundLevels.h"
#include "tools/gen/GenSound.h"

// The sound with a gain that brings its measure (average or loudest 50 ms, as the target
// says) to the target's level, and its peaks held at the target's ceiling by a limiter that
// turns the gain down smoothly around them. A silent sound stays silent.
GenSound GenMaster(const GenSound& sound, const SoundTarget& target);
