// The engine's device provider with a real off-screen device, as start-up sets it, and
// drawables for tests: one that runs a function when drawn and one that draws a rectangle in
// screen pixels with its recorded states.
#pragma once

#include "engine/render/HGCamera.h"
#include "engine/render/HGDrawable.h"
#include "engine/render/HGRenderDevice.h"
#include "platform/d3d9/DeviceLoss.h"
#include "tests/platform/d3d9/DrawFixture.h"
#include "tests/support/TestDeviceProvider.h"

#include <functional>
#include <string>
#include <vector>

class RenderTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_provider.m_pDevice = m_device.Device();
        ASSERT_EQ(Device()->GetDeviceCaps(&m_provider.m_Caps), D3D_OK);
    }
    void TearDown() override {
        g_pCurrentCamera = nullptr;
        m_provider.m_pDevice = nullptr;
    }

    void Send(const char* message) { m_provider.Send(message); }

    // The device lost and reset as the application resets it: the device's objects
    // invalidated, the device reset with the parameters it was made with, the objects restored.
    void LoseAndResetDevice() {
        ASSERT_TRUE(SimulateDeviceLoss(Device()));
        EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
        EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
        Send("InvalidateDeviceObjects");
        D3DPRESENT_PARAMETERS params = m_device.Params();
        ASSERT_EQ(Device()->Reset(&params), D3D_OK);
        Send("RestoreDeviceObjects");
    }

    TestDeviceProvider m_provider;
};

// Runs a function when the camera draws it.
class ProbeDrawable : public HGDrawable {
public:
    explicit ProbeDrawable(
        std::function<void()> onDraw = [] {}, int32_t priority = 0)
        : m_onDraw(std::move(onDraw)) {
        m_nPriority = priority;
    }
    void Draw() override { m_onDraw(); }

private:
    std::function<void()> m_onDraw;
};

// A rectangle of one colour in screen pixels, drawn with the drawable's recorded states.
class RectDrawable : public HGDrawable {
public:
    RectDrawable(float left, float top, float right, float bottom, D3DCOLOR color)
        : m_quad{{left, top, 0, 1, color},
                 {right, top, 0, 1, color},
                 {right, bottom, 0, 1, color},
                 {left, bottom, 0, 1, color}} {}
    void Draw() override {
        IDirect3DDevice9* device = GetRenderDevice();
        ApplyStates();
        device->SetFVF(kScreenFVF);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_quad, sizeof(ScreenVertex));
        RestoreStates();
    }

private:
    ScreenVertex m_quad[4];
};
