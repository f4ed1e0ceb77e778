// An alpha mask for sprites, never drawn itself. Its cell, placed on screen by its world matrix
// and its alignment as a sprite would be, masks every sprite whose priority lies within the
// clipper's range: the sprite's alpha is multiplied by the mask's. Every living clipper is
// listed, in creation order, for the sprites to find (CollectClippers).
#pragma once

#include "engine/render/HGTextureDrawer.h"

#include <vector>

class HGClipperDrawer : public HGTextureDrawer {
public:
    // The mask coordinates of a point that cannot be placed on the mask: far outside it.
    static constexpr float FAR_OUTSIDE = 10000.0f;

    HGClipperDrawer();
    ~HGClipperDrawer() override;

    // The lowest and highest sprite priority masked; returns 1.
    int32_t SetRange(int32_t low, int32_t high);
    int32_t GetLow() const { return m_nLow; }
    int32_t GetHigh() const { return m_nHigh; }
    // Nonzero: the mask is sampled with point filtering (hard edges).
    void SetMode(int32_t mode) { m_nMode = mode; }
    int32_t GetMode() const { return m_nMode; }

    // Whether a sprite of this priority is masked: low <= priority <= high, compared as unsigned
    // numbers.
    bool Masks(int32_t priority) const;

    // The mask texture coordinates (u, v) of the screen point (x, y), each within -10000 to
    // 10000: the point in the clipper's own pixels (its world matrix inverted, less the half
    // pixel the sprites are shifted by), from the cell's aligned corner, as texture
    // coordinates. A flipped clipper mirrors the point within its cell. Returns 1; returns 0 with
    // both coordinates FAR_OUTSIDE when the world matrix cannot be inverted or the clipper has
    // no texture or no such cell.
    int32_t Clip(float x, float y, float* u, float* v) const;

private:
    int32_t m_nLow = 0;
    int32_t m_nHigh = 0;
    int32_t m_nMode = 0;
};

// Empties `clippers`, then appends every living clipper that masks the priority, oldest first.
void CollectClippers(int32_t priority, std::vector<HGClipperDrawer*>& clippers);
