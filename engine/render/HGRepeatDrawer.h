// A ground: a flat quad on y = 0, width by depth world units, over which the texture repeats
// tiles u by tiles v times. Its texture coordinates move by exactly the distance the quad
// moves, so the pattern stays fixed in the world while the quad follows the action. The
// texture repeats by the device's default wrap addressing.
#pragma once

#include "engine/render/HGTextureDrawer.h"

class HGRepeatDrawer : public HGTextureDrawer {
public:
    // Takes the texture (HGTextureDrawer::Init); the world matrix becomes the scaling to the
    // size.
    void Init(HGTextureSource* textures, const CString& textureName, float width, float depth,
              int32_t tilesU, int32_t tilesV);
    // Moves the quad's centre to (x, 0, z); the size stays.
    void SetPosition(float x, float z);

    // Draws nothing without a texture.
    void Draw() override;

private:
    float m_fWidth = 0;
    float m_fDepth = 0;
    int32_t m_nTilesU = 1;
    int32_t m_nTilesV = 1;
};
