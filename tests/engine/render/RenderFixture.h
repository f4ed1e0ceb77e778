// The Direct3D application object with a real off-screen device, as start-up makes it, and
// drawables for tests: one that runs a function when drawn and one that draws a rectangle in
// screen pixels with its recorded states.
#pragma once

#include "d3dapp/HGD3DApp.h"
#include "engine/render/HGCamera.h"
#include "engine/render/HGDrawable.h"
#include "tests/platform/d3d9/DrawFixture.h"

#include <functional>
#include <string>
#include <vector>

class RenderTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        m_app.m_pD3D = m_device.D3D();
        m_app.m_pDevice = m_device.Device();
        ASSERT_EQ(Device()->GetDeviceCaps(&m_app.m_Caps), D3D_OK);
    }
    void TearDown() override {
        g_pCurrentCamera = nullptr;
        // The device belongs to the fixture's OffscreenDevice.
        m_app.m_pD3D = nullptr;
        m_app.m_pDevice = nullptr;
    }

    void Send(const char* message) {
        const CString name(message);
        m_app.Send(&name, 0);
    }

    HGD3DApp m_app;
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
        IDirect3DDevice9* device = g_pD3DApp->m_pDevice;
        ApplyStates();
        device->SetFVF(kScreenFVF);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_quad, sizeof(ScreenVertex));
        RestoreStates();
    }

private:
    ScreenVertex m_quad[4];
};
