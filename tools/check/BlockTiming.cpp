/*
 * Reads an attachment block's timing and lifetime lines as frame counts, first skipping the
 * one-letter prefix that each line may carry.
 */
#include "tools/check/BlockTiming.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGTextNumber.h"

int64_t BlockMadeAt(const HGAttachmentBlock& block, const HGMotionData& motion) {
    const CString& timing = block.GetLine(AttachmentLine::Timing);
    const char* rest = timing.c_str() + (!timing.empty() && timing[0] == 'R' ? 1 : 0);
    if (rest[0] == '#')
        return int64_t{TextToInt(rest + 1)} - motion.m_nBlendFrames;
    return TextToInt(rest);
}

std::optional<int32_t> BlockFrames(const HGAttachmentBlock& block) {
    const CString& lifetime = block.GetLine(AttachmentLine::Lifetime);
    const char* count = lifetime.c_str() + (!lifetime.empty() && lifetime[0] == 'M' ? 1 : 0);
    if (count[0] == 0)
        return std::nullopt;
    return TextToInt(count);
}
