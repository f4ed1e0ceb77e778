// A cell of a texture as a quad in screen pixels (y down), placed by the world matrix. The
// first clipper whose range holds the sprite's priority masks it: the sprite's alpha is
// multiplied by the mask's alpha at each pixel.
#pragma once

#include "engine/render/HGTextureDrawer.h"

class HGSpriteDrawer : public HGTextureDrawer {
public:
    // The stage-1 states of a mask stay recorded on the sprite; a draw without a mask records
    // stage 1 as disabled, and the mask texture is unbound again after each masked draw.
    void Draw() override;
};
