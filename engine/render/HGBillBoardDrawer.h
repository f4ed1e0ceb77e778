// A cell of a texture as a flat quad in the world (y up), its longer side one unit long,
// placed by the world matrix. While it faces the camera it keeps only the world matrix's
// position and scale and turns toward the camera that draws it. Both windings are drawn, so
// it shows from either side whatever the cull mode.
#pragma once

#include "engine/render/HGTextureDrawer.h"

class HGBillBoardDrawer : public HGTextureDrawer {
public:
    void SetFaceCamera(int32_t faceCamera) { m_nFaceCamera = faceCamera; }
    int32_t GetFaceCamera() const { return m_nFaceCamera; }

    void Draw() override;

private:
    // The world transform without the alignment: the world matrix, or, facing the camera, the
    // world matrix's scale and position around the current camera's turn.
    D3DXMATRIX GetPlacement() const;

    int32_t m_nFaceCamera = 1;
};
