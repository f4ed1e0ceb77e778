/*
 * Estimates how high, and how fast across the ground, the fighters' motions can carry a fighter.
 * It replays each motion frame by frame through CFighter's own movement and landing code, starting
 * from a default state. Property-set blocks active in a frame set gravity and speed control before
 * that frame's move. After the motion ends, the replay goes on until the fighter is at height 0 or
 * has gravity off, for at most 600 more frames. Every motion of every fighter adds to one shared
 * maximum.
 */
#include "tools/check/FighterReach.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "fighter/CFighter.h"
#include "tools/check/BlockTiming.h"

#include <algorithm>
#include <cmath>

namespace {

// Gravity brings any fighter down within this many frames after its motion's end.
constexpr int64_t kFramesAfterMotion = 600;

// The property sets of the motion that act in the frame (a set lives for its count of frames,
// or to the motion's end).
void ApplyPropertySets(const HGMotionData& motion, int64_t frame, CFighterState& state) {
    const CString& kind = GetAttachmentKind(AttachmentKind::PropertySet).name;
    for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks) {
        if (block.GetLine(AttachmentLine::Kind) != kind)
            continue;
        // A block made before the start acts from frame 0, and a block without a frame count lasts
        // to the motion's end. For example, a block made at frame 10 with 5 frames acts in frames
        // 10 to 14.
        const int64_t from = std::max<int64_t>(BlockMadeAt(block, motion), 0);
        const std::optional<int32_t> frames = BlockFrames(block);
        const int64_t until = frames ? from + *frames : motion.GetTotalLength();
        if (frame < from || frame >= until)
            continue;
        // An empty gravity line leaves gravity as it was, but speed control is applied for every
        // active block.
        if (const CString& gravity = block.GetLine(PropertySetLine::GravityControl);
            !gravity.empty())
            CFighter::ControlGravity(state, gravity);
        CFighter::ControlSpeed(state, block.GetLine(PropertySetLine::SpeedControl));
    }
}

void Measure(const HGMotionData& motion, FighterReach& reach) {
    CFighterState state;
    const int64_t length = motion.GetTotalLength();
    // Past the motion's end no blocks apply, and the test runs before the frame's move.
    for (int64_t frame = 0; frame < length + kFramesAfterMotion; ++frame) {
        if (frame < length)
            ApplyPropertySets(motion, frame, state);
        else if (state.m_vPos.y == 0 || !state.m_bGravity)
            break;
        CFighter::Move(state);
        CFighter::Land(state);
        reach.highest = std::max(reach.highest, state.m_vPos.y);
        // Only the horizontal x and z velocity counts toward the speed; vertical speed is ignored.
        reach.fastest =
            std::max(reach.fastest, std::hypot(state.m_vVelocity.x, state.m_vVelocity.z));
    }
}

} // namespace

// Each motion starts from a fresh CFighterState, so nothing carries over between motions, while
// the maxima carry over across all of them.
FighterReach MeasureFighterReach(const std::vector<const HGMotionMap*>& fighters) {
    FighterReach reach;
    for (const HGMotionMap* motions : fighters)
        for (const auto& [name, motion] : *motions)
            Measure(motion, reach);
    return reach;
}
