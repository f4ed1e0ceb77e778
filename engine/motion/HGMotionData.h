// One motion of a model: its blend-in, flags, key frames and attachment blocks.
#pragma once

#include "engine/motion/HGAttachmentBlock.h"
#include "engine/motion/HGKeyFrame.h"
#include "platform/classlib/CString.h"

#include <cstdint>
#include <map>
#include <vector>

// How a motion's model is blended with what is drawn before it.
enum HGRenderStateClass : int32_t {
    RSC_CLEAR = 0,      // render states cleared
    RSC_DONOTHING = 1,  // left as they are
    RSC_ALPHANORM = 2,  // alpha blending
    RSC_ALPHAADD = 3,   // additive blending
    RSC_ALPHABLACK = 4, // multiplying blend
    RSC_ALPHAWHITE = 5, // screen blend
    RSC_ALPHATEST = 6,  // alpha reference 144
};

class HGMotionData {
public:
    // The largest KeyFrameLength and blend frames a motion file may give.
    static constexpr int32_t MAX_FRAMES = 1000000;

    virtual ~HGMotionData() = default;

    // The sum of the key frames' lengths (0 without key frames), at most INT32_MAX.
    int32_t GetTotalLength() const;

    int32_t m_nBlendFrames = 0;
    uint32_t m_dwLoop = 1;
    // 1: the key frames' materials are used in drawing.
    uint32_t m_dwEnableMaterialControl = 0;
    int32_t m_nRSCClass = RSC_CLEAR;
    std::vector<HGKeyFrame> m_vecKeyFrames;
    std::vector<HGAttachmentBlock> m_vecAttachmentBlocks;
};

// A model's motions by name.
typedef std::map<CString, HGMotionData> HGMotionMap;
