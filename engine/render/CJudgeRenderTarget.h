// The fighter's judging camera ("JUDGE", 128 x 128), whose picture is counted pixel by pixel: it
// draws unlit, with point sampling and no mipmaps on sampler 0.
#pragma once

#include "engine/render/HGRenderTarget.h"

class CJudgeRenderTarget : public HGRenderTarget {
public:
    CJudgeRenderTarget();

    // Draws with sampler 0's MIPFILTER NONE, MINFILTER and MAGFILTER POINT and lighting off;
    // then puts back the filters and the lighting state it found.
    void Render() override;
};
