// Texture sheets made in memory for the texture drawers, drawn by a camera on the back buffer.
#pragma once

#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/render/TextureSheets.h"

class DrawerTest : public BackBufferCameraTest {
protected:
    void TearDown() override {
        m_sheets.Clear();
        BackBufferCameraTest::TearDown();
    }

    // A texture record of width x height texels (0xAARRGGBB from `texel`) with the cells.
    HGTexture* MakeSheet(UINT width, UINT height, const std::function<uint32_t(UINT, UINT)>& texel,
                         std::vector<HGTextureCell> cells) {
        return m_sheets.Make(Device(), width, height, texel, std::move(cells));
    }

    TextureSheets m_sheets;
};
