// A texture shared by pointer between the texture cache, the render targets and the texture
// drawers, with the rectangles (cells) of the sheet. Whoever re-creates the texture stores the
// new one here, so everyone holding the record follows without being told.
#pragma once

#include "platform/d3d9/D3D9.h"

#include <cstdint>
#include <vector>

// A rectangle of the level-0 image, in texels.
struct HGTextureCell {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct HGTexture {
    // NULL while the texture is released.
    IDirect3DTexture9* m_pTexture = nullptr;
    // In file order; cell i is addressed by its index.
    std::vector<HGTextureCell> m_vecCells;
};
