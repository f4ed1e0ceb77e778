// The game's data set as the build made it, drawn on the off-screen device as the game draws
// it: the stage tests' device and camera, with the device's defaults, every attachment kind,
// the game's draw priorities and the game's folder as the current directory.
#pragma once

#include "d3dapp/DeviceDefaults.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "tests/stage/StageFolderFixture.h"
#include "tests/support/GameFolder.h"

#include <functional>

class StageDataTest : public StageFolderTest {
protected:
    void SetUp() override {
        StageFolderTest::SetUp();
        D3DSURFACE_DESC backBuffer{};
        backBuffer.Width = 640;
        backBuffer.Height = 480;
        SetDeviceDefaults(Device(), backBuffer);
        RegisterSimpleAttachmentKinds();
        ASSERT_EQ(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 1);
    }

    void Look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at) {
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXMATRIX view;
        m_camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    }
    // The screen's camera is filled by submit and draws; the picture is read back.
    void Render(const std::function<void()>& submit) { RenderWith(m_camera, submit); }

    GameFolder m_game{HG_GAME_DIR};
    HGEventObject m_parent;
};
