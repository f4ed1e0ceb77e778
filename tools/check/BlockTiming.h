// When an attachment block of a motion makes its attachment, and for how long, as the motion
// object reads its timing and lifetime lines.
#pragma once

#include "engine/motion/HGMotionData.h"

#include <cstdint>
#include <optional>

// The frame the block is made at in the motion's first cycle, counted from the first key
// frame: "n" and "Rn" at n, "#n" n frames after the blend-in began (negative for a frame of
// the blend-in).
int64_t BlockMadeAt(const HGAttachmentBlock& block, const HGMotionData& motion);
// The frames the attachment lives by its count ("n" or "Mn"); none when it lives until the
// motion changes ("M") or for ever ("").
std::optional<int32_t> BlockFrames(const HGAttachmentBlock& block);
