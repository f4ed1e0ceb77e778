// A model's motions from a description's "pose", "attach_set" and "motion" tables: key frames
// built from named poses (turns in degrees), or screen tracks laid out on a timeline, with the
// motions' flags and attachment blocks (written out, or named sets of them).
#pragma once

#include "engine/motion/HGMotionData.h"
#include "tools/gen/source/SourceBlock.h"

// Every motion of the description, by name; the context's frames are the model's.
HGMotionMap ReadMotions(const toml::table& description, const SourceBlockContext& context);
