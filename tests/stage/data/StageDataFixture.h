// The game's data set as the build made it, drawn on the off-screen device as the game draws
// it: the device's defaults, the attachment kinds, the draw priorities and a camera on the
// back buffer, with the game's folder as the current directory.
#pragma once

#include "d3dapp/DeviceDefaults.h"
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"

#include <functional>

class StageDataTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        D3DSURFACE_DESC backBuffer{};
        backBuffer.Width = 640;
        backBuffer.Height = 480;
        SetDeviceDefaults(Device(), backBuffer);
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        ASSERT_EQ(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 1);
        ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
        ASSERT_EQ(Device()->GetDepthStencilSurface(&m_depth), D3D_OK);
        m_camera.SetSurfaces(m_back, m_depth);
    }
    void TearDown() override {
        g_pCurrentCamera = nullptr;
        m_back->Release();
        m_depth->Release();
        ResourceTest::TearDown();
    }

    void Look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at) {
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMATRIX view;
        m_camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    }
    // The camera, made current, is filled by submit and draws; the picture is read back.
    void Render(const std::function<void()>& submit) {
        g_pCurrentCamera = &m_camera;
        submit();
        m_camera.Render();
        g_pCurrentCamera = nullptr;
        ReadBack();
    }

    GameFolder m_game{HG_GAME_DIR};
    HGCamera m_camera{"SYSTEM"};
    IDirect3DSurface9* m_back = nullptr;
    IDirect3DSurface9* m_depth = nullptr;
    HGEventObject m_parent;
};
