/*
 * Tests device loss and Reset, using SimulateDeviceLoss. After a loss, the first
 * TestCooperativeLevel answers DEVICELOST and later ones DEVICENOTRESET. Reset succeeds only once
 * the device is resettable and the test holds none of the listed default-pool objects, back buffer
 * or depth buffer. The other tests check that references held only by device bindings and held
 * queries do not block Reset, that managed resources keep their contents, and that Reset drops
 * lights and the material and can resize the back buffer.
 */
#include "platform/d3d9/DeviceLoss.h"
#include "DrawFixture.h"

#include <cstring>

namespace {

class DeviceLossTest : public DrawTest {
protected:
    // Reset is given a copy, so the fixture's stored parameters stay as they were whatever Reset
    // writes back.
    HRESULT ResetDevice() {
        D3DPRESENT_PARAMETERS params = m_device.Params();
        return Device()->Reset(&params);
    }
};

} // namespace

TEST_F(DeviceLossTest, ALostDeviceWaitsThenAsksForAReset) {
    IDirect3DDevice9* device = Device();
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    ASSERT_TRUE(SimulateDeviceLoss(device));
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // A Reset right after the loss is refused with DEVICELOST, and Present keeps failing until a
    // Reset succeeds.
    EXPECT_EQ(ResetDevice(), D3DERR_DEVICELOST); // not yet resettable
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    ASSERT_EQ(ResetDevice(), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(DeviceLossTest, ResetWaitsUntilDefaultPoolResourcesAreReleased) {
    IDirect3DDevice9* device = Device();
    struct Case {
        const char* what;
        IUnknown* (*make)(IDirect3DDevice9*);
    };
    // Each lambda returns one reference for the test to hold. The level lambda releases its
    // texture, so the surface alone must be what blocks Reset.
    const Case cases[] = {
        {"render-target texture",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DTexture9* t = nullptr;
             d->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                              &t, nullptr);
             return t;
         }},
        {"level of a render-target texture",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DTexture9* t = nullptr;
             IDirect3DSurface9* s = nullptr;
             d->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                              &t, nullptr);
             t->GetSurfaceLevel(0, &s);
             t->Release();
             return s;
         }},
        {"depth-stencil surface",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DSurface9* s = nullptr;
             d->CreateDepthStencilSurface(64, 64, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &s,
                                          nullptr);
             return s;
         }},
        {"default-pool vertex buffer",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DVertexBuffer9* b = nullptr;
             d->CreateVertexBuffer(64, 0, kScreenFVF, D3DPOOL_DEFAULT, &b, nullptr);
             return b;
         }},
        {"back buffer",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DSurface9* s = nullptr;
             d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &s);
             return s;
         }},
        {"automatic depth buffer",
         [](IDirect3DDevice9* d) -> IUnknown* {
             IDirect3DSurface9* s = nullptr;
             d->GetDepthStencilSurface(&s);
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IUnknown* held = c.make(device);
        ASSERT_NE(held, nullptr);
        ASSERT_TRUE(SimulateDeviceLoss(device));
        EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
        // While the object is held, Reset answers INVALIDCALL, and the device stays in the
        // not-reset state.
        EXPECT_EQ(ResetDevice(), D3DERR_INVALIDCALL);
        EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
        held->Release();
        // Once the object is released, the same parameters reset the device, and the next case
        // starts from a working device.
        EXPECT_EQ(ResetDevice(), D3D_OK);
        EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    }
}

TEST_F(DeviceLossTest, ObjectsOnlyTheDeviceStillBindsDoNotHoldUpAReset) {
    IDirect3DDevice9* device = Device();
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                    D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
    // Once both local references are released, only the render-target binding and texture stage 1
    // still refer to the texture. These must not block Reset, which puts the back buffer back as
    // the target: viewport width 640.
    ASSERT_EQ(device->SetTexture(1, target), D3D_OK);
    surface->Release();
    target->Release();
    EXPECT_EQ(ResetDevice(), D3D_OK);
    D3DVIEWPORT9 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 640u); // back on the back buffer
}

TEST_F(DeviceLossTest, ManagedResourcesSurviveAReset) {
    IDirect3DDevice9* device = Device();
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        device->CreateTexture(1, 1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
        D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(locked.pBits) = 0xFF20C040;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    const ScreenTexVertex quad[] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                    {16, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                    {16, 16, 0, 1, 0xFFFFFFFF, 1, 1},
                                    {0, 16, 0, 1, 0xFFFFFFFF, 0, 1}};
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof quad, 0, kScreenTexFVF, D3DPOOL_MANAGED, &vertices,
                                         nullptr),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, quad, sizeof quad);
    ASSERT_EQ(vertices->Unlock(), D3D_OK);

    ASSERT_TRUE(SimulateDeviceLoss(device));
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    ASSERT_EQ(ResetDevice(), D3D_OK);

    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    ClearTo(0xFF000000);
    // The quad is drawn from the array itself; the vertex buffer is only checked for unchanged
    // bytes afterwards.
    EXPECT_EQ(Draw(kScreenTexFVF, D3DPT_TRIANGLEFAN, 2, quad), D3D_OK);
    ReadBack();
    EXPECT_EQ(Rgb(8, 8), 0x20C040u);
    void* after = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &after, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(std::memcmp(after, quad, sizeof quad), 0);
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    vertices->Release();
    texture->Release();
}

TEST_F(DeviceLossTest, QueriesAnswerLostThenCountAgainAfterAReset) {
    IDirect3DDevice9* device = Device();
    IDirect3DQuery9* query = nullptr;
    // The first begin and end pair is issued before the loss, and the device is lost before its
    // result is read.
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    ClearTo(0xFF000000);
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    DrawRect(0, 0, 4, 4, 0xFFFFFFFF);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    ASSERT_TRUE(SimulateDeviceLoss(device));
    DWORD count = 0;
    // Never answered while lost, so that nobody waits for it for ever.
    EXPECT_EQ(query->GetData(&count, sizeof count, D3DGETDATA_FLUSH), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // A query held does not hold up the reset.
    ASSERT_EQ(ResetDevice(), D3D_OK);
    ClearTo(0xFF000000);
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    DrawRect(0, 0, 4, 2, 0xFFFFFFFF);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    HRESULT hr = S_FALSE;
    // Up to 10000 polls while the result is still pending. A 4x2 rectangle covers 8 pixels.
    for (int tries = 0; tries < 10000 && hr == S_FALSE; ++tries)
        hr = query->GetData(&count, sizeof count, D3DGETDATA_FLUSH);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(count, 8u);
    query->Release();
}

TEST_F(DeviceLossTest, ResetLosesLightsAndCanResizeTheBackBuffer) {
    IDirect3DDevice9* device = Device();
    D3DMATERIAL9 material{};
    material.Diffuse = {1, 1, 1, 1};
    ASSERT_EQ(device->SetMaterial(&material), D3D_OK);
    ASSERT_EQ(device->LightEnable(0, TRUE), D3D_OK);
    // Only the size differs from the fixture's parameters, 320x240, and the viewport must follow
    // it.
    D3DPRESENT_PARAMETERS params = m_device.Params();
    params.BackBufferWidth = 320;
    params.BackBufferHeight = 240;
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(backBuffer->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 320u);
    EXPECT_EQ(desc.Height, 240u);
    backBuffer->Release();
    D3DVIEWPORT9 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 320u);

    // The light table and the material are gone: a lit square facing the default light
    // direction stays black.
    ASSERT_EQ(device->SetMaterial(&material), D3D_OK);
    const LitVertex square[] = {{-1, 1, 0.5f, 0, 0, -1},
                                {1, 1, 0.5f, 0, 0, -1},
                                {1, -1, 0.5f, 0, 0, -1},
                                {-1, -1, 0.5f, 0, 0, -1}};
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1, 0),
              D3D_OK);
    EXPECT_EQ(Draw(kLitFVF, D3DPT_TRIANGLEFAN, 2, square), D3D_OK);
    const auto pixels = ReadRenderTarget(device);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    // Row 120, column 160 is the centre of the 320x240 back buffer.
    EXPECT_EQ(pixels[120 * 320 + 160] & 0xFFFFFF, 0u);
}
