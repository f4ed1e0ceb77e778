// The fighter's photo camera ("USER", 512 x 512). It draws with a brighter ambient light.
#pragma once

#include "engine/render/HGRenderTarget.h"

class CUserRenderTarget : public HGRenderTarget {
public:
    CUserRenderTarget();

    // Draws with each of the ambient's red, green and blue raised by 80, up to 192 (alpha 255),
    // and puts the old ambient back afterwards.
    void Render() override;

    static D3DCOLOR BrightenAmbient(D3DCOLOR ambient);
};
