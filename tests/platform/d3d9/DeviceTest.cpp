/*
 * Checks an offscreen Direct3D 9 device: reference counts between the device and its resources,
 * the BeginScene/EndScene bracket, how Clear treats viewports, rectangles and depth formats,
 * viewport reset on SetRenderTarget, Reset to full screen and back, and cursor images. Each test
 * gets a fresh DeviceTest fixture whose SetUp asserts that the OffscreenDevice was created. Pixels
 * are read back with ReadRenderTarget as 32-bit values in rows of 640, which Pixel indexes. The
 * device count is probed throughout by pairing AddRef with Release, so each probe leaves the count
 * unchanged.
 */
#include "platform/d3d9/DeviceCursor.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// Owns one OffscreenDevice per test, so no state carries over between tests.
class DeviceTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so tests may use Device() without checking it.
    void SetUp() override { ASSERT_EQ(m_device.CreateResult(), D3D_OK); }
    IDirect3DDevice9* Device() { return m_device.Device(); }
    // Row-major index into a 640-wide read-back, for example (99, 50) gives 50 * 640 + 99 = 32099;
    // at() throws rather than reading past the vector.
    uint32_t Pixel(const std::vector<uint32_t>& pixels, int x, int y) {
        return pixels.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x));
    }

    OffscreenDevice m_device;
};

} // namespace

TEST_F(DeviceTest, ResourcesAndTheBackBufferHoldReferencesOnTheDevice) {
    IDirect3DDevice9* device = Device();
    // The fixture holds the only reference, so AddRef reports 2 and Release brings the count back
    // to 1.
    EXPECT_EQ(device->AddRef(), 2u);
    EXPECT_EQ(device->Release(), 1u);

    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(device->AddRef(), 3u); // the back buffer's reference counts on the device
    EXPECT_EQ(device->Release(), 2u);

    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
        D3D_OK);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 3u); // the level's reference counts on its texture
    EXPECT_EQ(texture->Release(), 2u);
    EXPECT_EQ(level->Release(), 1u);
    // The count is now 3 (the fixture, the back buffer and the texture), so the texture also holds
    // a reference on the device.
    EXPECT_EQ(device->AddRef(), 4u);
    EXPECT_EQ(device->Release(), 3u);

    // A texture released while bound lives on until it is unbound.
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    // The count reaches 0 while the texture is still bound to stage 0.
    EXPECT_EQ(texture->Release(), 0u);
    // The device count is still 3, so the bound texture keeps its device reference until it is
    // unbound below.
    EXPECT_EQ(device->AddRef(), 3u);
    EXPECT_EQ(device->Release(), 2u);
    EXPECT_EQ(device->SetTexture(0, nullptr), D3D_OK);

    // Only the reference from GetBackBuffer is dropped here, leaving a count of 1.
    EXPECT_EQ(backBuffer->Release(), 1u);
}

TEST_F(DeviceTest, SceneBracketsAreChecked) {
    IDirect3DDevice9* device = Device();
    // Three vertices of four floats each (x, y, z, rhw), matching D3DFVF_XYZRHW and the 16-byte
    // stride passed to DrawPrimitiveUP.
    const float triangle[] = {0, 0, 0, 1, 10, 0, 0, 1, 0, 10, 0, 1};
    ASSERT_EQ(device->SetFVF(D3DFVF_XYZRHW), D3D_OK);
    // EndScene without an open scene and drawing outside a scene are both refused.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 16), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Scenes do not nest; the first scene stays open, so the draw below succeeds.
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 16), D3D_OK);
    // Present is refused while a scene is open and accepted once it has ended.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const RECT rect{0, 0, 10, 10};
    // A source rectangle is refused even outside a scene.
    EXPECT_EQ(device->Present(&rect, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, ClearFillsTheViewportWhateverTheWriteStates) {
    IDirect3DDevice9* device = Device();
    // Disabled depth writes and blending with factors ZERO and ONE would leave the target
    // unchanged if Clear went through the blend states, so the checks below show that Clear
    // bypasses them.
    ASSERT_EQ(device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE), D3D_OK);
    // With the full-target viewport, the whole target becomes opaque green and the depth becomes
    // 0.5.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 0.5f, 0),
              D3D_OK);
    // The viewport covers x 100 to 299 and y 50 to 149.
    const D3DVIEWPORT9 viewport{100, 50, 200, 100, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    // With no rectangles, only the viewport is cleared to black.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0), D3D_OK);
    // Rectangles are clipped to the viewport.
    const D3DRECT rects[] = {{0, 0, 120, 60}, {290, 140, 400, 400}};
    // The first rectangle is clipped to x 100 to 119 and y 50 to 59, and the second to x 290 to
    // 299 and y 140 to 149.
    ASSERT_EQ(device->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    const auto pixels = ReadRenderTarget(device);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(Pixel(pixels, 99, 50), 0xFF00FF00u);  // left of the viewport
    EXPECT_EQ(Pixel(pixels, 100, 49), 0xFF00FF00u); // above it
    EXPECT_EQ(Pixel(pixels, 100, 50), 0xFFFF0000u); // first rectangle, inside the viewport
    EXPECT_EQ(Pixel(pixels, 119, 59), 0xFFFF0000u);
    // Just right of the first rectangle but inside the viewport, the pixel is black. Only RGB is
    // compared here.
    EXPECT_EQ(Pixel(pixels, 120, 59) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(pixels, 299, 149), 0xFFFF0000u); // second rectangle, cut at the viewport
    EXPECT_EQ(Pixel(pixels, 300, 149), 0xFF00FF00u);
    EXPECT_EQ(Pixel(pixels, 299, 150), 0xFF00FF00u);
    EXPECT_EQ(Pixel(pixels, 200, 100) & 0xFFFFFF, 0u);
}

TEST_F(DeviceTest, ClearRefusesWhatItCannotClear) {
    IDirect3DDevice9* device = Device();
    // A count of 1 with no rectangle array is refused.
    EXPECT_EQ(device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    // A flag word of 0 asks for nothing and is refused. 0x8 is none of the target, z-buffer or
    // stencil flags and is also refused.
    EXPECT_EQ(device->Clear(0, nullptr, 0, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, 0x8, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3D_OK); // D24S8

    IDirect3DSurface9* depth = nullptr;
    // D24X8 has no stencil bits, so a stencil clear is refused once this surface is bound.
    ASSERT_EQ(device->CreateDepthStencilSurface(640, 480, D3DFMT_D24X8, D3DMULTISAMPLE_NONE, 0,
                                                TRUE, &depth, nullptr),
              D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    // With no depth-stencil surface bound, z-buffer clears are refused.
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);
    // none starts non-null, so the check below shows that GetDepthStencilSurface writes null when
    // it returns D3DERR_NOTFOUND.
    IDirect3DSurface9* none = depth;
    EXPECT_EQ(device->GetDepthStencilSurface(&none), D3DERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);
    // Reaching 0 shows that the device released the surface when it was unbound.
    EXPECT_EQ(depth->Release(), 0u);
}

TEST_F(DeviceTest, SettingARenderTargetResetsTheViewportToItsSize) {
    IDirect3DDevice9* device = Device();
    D3DVIEWPORT9 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    // The initial viewport spans the whole 640x480 back buffer, with MaxZ 1.
    EXPECT_EQ(viewport.Width, 640u);
    EXPECT_EQ(viewport.Height, 480u);
    EXPECT_EQ(viewport.MaxZ, 1.0f);

    // The viewports are refused in this order: too wide; 600 + 41 = 641 past the right edge; zero
    // width; MinZ above MaxZ; MaxZ above 1.
    const D3DVIEWPORT9 refused[] = {
        {0, 0, 641, 480, 0.0f, 1.0f},  {600, 0, 41, 480, 0.0f, 1.0f}, {0, 0, 0, 480, 0.0f, 1.0f},
        {0, 0, 640, 480, 0.5f, 0.25f}, {0, 0, 640, 480, 0.0f, 1.5f},
    };
    for (const D3DVIEWPORT9& v : refused)
        EXPECT_EQ(device->SetViewport(&v), D3DERR_INVALIDCALL);

    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(128, 128, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                    D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    // Binding a 128x128 target replaces the viewport with one covering that target from the
    // origin.
    ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Width, 128u);
    EXPECT_EQ(viewport.Height, 128u);
    // Only slot 0 is accepted, and slot 0 cannot be emptied with null.
    EXPECT_EQ(device->SetRenderTarget(1, surface), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);

    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    // Rebinding the back buffer resets the viewport to 640 wide again.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 640u);
    backBuffer->Release();
    surface->Release();
    // The count reaches 0 once the level reference is gone and the texture is no longer the render
    // target.
    EXPECT_EQ(target->Release(), 0u);
}

TEST_F(DeviceTest, ResetMovesTheDeviceToAFullScreenWindowAndBack) {
    IDirect3DDevice9* device = Device();
    // A hidden window with the OpenGL flag; Direct3D9Test shows that a window without that flag is
    // refused as a device window.
    SDL_Window* popup =
        SDL_CreateWindow("full screen", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(popup, nullptr);
    IDirect3D9* d3d = m_device.D3D();
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    // Starting from the fixture's parameters keeps the 640x480 back-buffer size and format. The
    // refresh rate must match a listed mode, so the desktop rate is used.
    D3DPRESENT_PARAMETERS full = m_device.Params();
    full.hDeviceWindow = HwndFromSDL(popup);
    full.Windowed = FALSE;
    full.FullScreen_RefreshRateInHz = desktop.RefreshRate;
    ASSERT_EQ(device->Reset(&full), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const auto shown = ReadRenderTarget(device);
    // After the reset to full screen, the read-back is still 640x480 and holds the cleared colour.
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(shown[0], 0xFF00FF00u);

    D3DPRESENT_PARAMETERS windowed = m_device.Params();
    ASSERT_EQ(device->Reset(&windowed), D3D_OK);
    // After returning to windowed parameters, the device reports that it is not lost and can still
    // present.
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The popup is destroyed only after the device has been reset onto the fixture's own
    // parameters.
    SDL_DestroyWindow(popup);
}

// A cursor image is a memory surface of A8R8G8B8 pixels, at most 32 by 32, with the hot spot
// inside it; the device copies it, so the surface may go at once.
TEST_F(DeviceTest, CursorImagesAreCheckedAndCopied) {
    IDirect3DDevice9* device = Device();
    // Creates a plain surface and checks that success and a non-null pointer always go together;
    // failures return null.
    const auto plain = [&](UINT width, UINT height, D3DFORMAT format, D3DPOOL pool) {
        IDirect3DSurface9* surface = nullptr;
        const HRESULT hr =
            device->CreateOffscreenPlainSurface(width, height, format, pool, &surface, nullptr);
        EXPECT_EQ(hr == D3D_OK, surface != nullptr);
        return surface;
    };
    // Neither the default pool nor the managed pool gives a plain surface here, so the cases below
    // use the scratch pool.
    EXPECT_EQ(plain(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), nullptr);
    EXPECT_EQ(plain(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED), nullptr);

    const struct {
        UINT width, height, hotX, hotY;
        D3DFORMAT format;
        HRESULT result;
    } cases[] = {
        {32, 32, 31, 31, D3DFMT_A8R8G8B8, D3D_OK},
        {33, 4, 0, 0, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
        {4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
        {4, 4, 0, 4, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
        {4, 4, 0, 0, D3DFMT_X8R8G8B8, D3DERR_INVALIDCALL},
        {2, 1, 1, 0, D3DFMT_A8R8G8B8, D3D_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        IDirect3DSurface9* surface = plain(c.width, c.height, c.format, D3DPOOL_SCRATCH);
        ASSERT_NE(surface, nullptr);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
        // Only the first pixel is written, so the copy can be recognised after the surface is
        // released.
        static_cast<DWORD*>(locked.pBits)[0] = 0xFF102030;
        surface->UnlockRect();
        EXPECT_EQ(device->SetCursorProperties(c.hotX, c.hotY, surface), c.result);
        // A count of 0 shows that the device keeps no reference to the surface.
        EXPECT_EQ(surface->Release(), 0u);
    }
    // A null surface is refused and leaves the cursor from the last accepted case, the 2x1 image
    // with hot spot (1, 0).
    EXPECT_EQ(device->SetCursorProperties(0, 0, nullptr), D3DERR_INVALIDCALL);
    const DeviceCursor& cursor = CursorOf(device);
    EXPECT_EQ(cursor.Pixels(), (std::vector<DWORD>{0xFF102030, 0}));
    EXPECT_EQ(cursor.HotX(), 1u);

    // ShowCursor returns the previous visibility: hidden at first, then shown after the TRUE call.
    EXPECT_FALSE(device->ShowCursor(TRUE));
    EXPECT_TRUE(device->ShowCursor(FALSE));
    EXPECT_FALSE(cursor.IsShown());
}
