// The test model with the drawing kinds registered and the priority dictionary loaded, a camera
// on the back buffer, texture sheets made in memory and a ground to draw on: the setting in
// which the drawable attachments, the shadow and the sun are drawn and read back.
#pragma once

#include "tests/engine/motion/AttachmentProbe.h"
#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/render/TextureSheets.h"

#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A square of one colour lying flat at a height, ten units each way from the origin, drawn
// unlit, untextured and from both sides.
class GroundDrawable : public HGDrawable {
public:
    explicit GroundDrawable(D3DCOLOR color) : m_Color(color) {
        SetRenderState(D3DRS_LIGHTING, FALSE);
        SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    void SetHeight(float height) { m_fHeight = height; }
    void Draw() override {
        const ColorVertex quad[] = {{-10, m_fHeight, -10, m_Color},
                                    {-10, m_fHeight, 10, m_Color},
                                    {10, m_fHeight, 10, m_Color},
                                    {10, m_fHeight, -10, m_Color}};
        IDirect3DDevice9* device = GetRenderDevice();
        const D3DMATRIX identity = Identity();
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetTexture(0, nullptr);
        ApplyStates();
        device->SetFVF(kColorFVF);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ColorVertex));
        RestoreStates();
    }

private:
    D3DCOLOR m_Color;
    float m_fHeight = 0;
};

class DrawingKindTest : public MotionDrawTest {
protected:
    void SetUp() override {
        MotionDrawTest::SetUp();
        RegisterDrawableAttachmentKinds();
        ASSERT_GT(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 0);
        m_rig = MakeRig();
    }
    void TearDown() override {
        m_rig.reset();
        m_sheets.Clear();
        MotionDrawTest::TearDown();
    }

    // A kind made directly from a block, on the test model (which deletes it).
    template <class Kind>
    Kind* Make(const HGAttachmentBlock& block) {
        auto* attachment = new Kind(m_rig.get(), &m_receiver, &block);
        m_rig->GetSender()->AddListener(attachment);
        return attachment;
    }

    // One step of the model with its world matrix.
    void StepAt(const D3DXMATRIX& world) {
        m_rig->SetWorldMatrix(world);
        m_rig->AdvanceFrame();
    }

    // The camera drawing what is submitted while it is filled; the picture read back.
    void RenderWith(HGCamera& camera, const std::function<void()>& submit) {
        g_pCurrentCamera = &camera;
        submit();
        camera.Render();
        g_pCurrentCamera = &m_camera;
        ReadBack();
    }

    PixelBox Lit(uint32_t rgb, const PixelBox& area = kWholeScreen) const {
        return LitBox(m_pixels, rgb, area);
    }
    // Where a world point appears on the camera's screen.
    D3DXVECTOR2 Project(const D3DXVECTOR3& world) {
        const D3DXMATRIX viewProjection =
            *m_camera.GetMatrix(D3DTS_VIEW) * *m_camera.GetMatrix(D3DTS_PROJECTION);
        D3DXVECTOR3 clip;
        D3DXVec3TransformCoord(&clip, &world, &viewProjection);
        return {(clip.x + 1) * 320, (1 - clip.y) * 240};
    }

    // A sheet of one colour with its cells.
    HGTexture* Plain(UINT width, UINT height, uint32_t argb, std::vector<HGTextureCell> cells) {
        return m_sheets.Make(
            Device(), width, height, [argb](UINT, UINT) { return argb; }, std::move(cells));
    }

    std::unique_ptr<HGMotionObject> m_rig;
    TextureSheets m_sheets;
};
