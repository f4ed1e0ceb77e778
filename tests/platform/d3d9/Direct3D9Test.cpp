/*
 * Tests the IDirect3D9 object: which SDK versions create it, adapters and their display modes, the
 * device-type, format, depth-match and multisample checks, the caps, and what CreateDevice refuses
 * or fills in. The Direct3D9Test fixture keeps SDL video running and creates one IDirect3D9 per
 * test. TearDown expects the final Release to reach 0, so every test must release each device and
 * surface it creates. Devices are made on hidden SDL windows owned by TestWindow, from the
 * windowed baseline parameters that WindowedParams returns and each case then changes.
 */
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class Direct3D9Test : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL video must be running before Direct3DCreate9 is called; on failure the SDL error is
        // printed.
        ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
    }
    // Skipped when SetUp failed to create the object. A count above 0 here means a test left a
    // reference behind.
    void TearDown() override {
        if (m_d3d) {
            EXPECT_EQ(m_d3d->Release(), 0u);
        }
    }
    // Failures are only recorded, so on error the zero-initialised mode yields D3DFMT_UNKNOWN.
    D3DFORMAT DesktopFormat() {
        D3DDISPLAYMODE mode{};
        EXPECT_EQ(m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
        return mode.Format;
    }

    IDirect3D9* m_d3d = nullptr;
};

// A window for CreateDevice, released at the end of the test.
class TestWindow {
public:
    // SDL_WINDOW_HIDDEN is always added, so no window appears. Passing 0 gives a window without
    // OpenGL, which CreateDevice refuses.
    explicit TestWindow(Uint32 flags = SDL_WINDOW_OPENGL)
        : m_window(SDL_CreateWindow("d3d9", 0, 0, 640, 480, flags | SDL_WINDOW_HIDDEN)) {}
    ~TestWindow() { SDL_DestroyWindow(m_window); }
    HWND Handle() const { return HwndFromSDL(m_window); }

private:
    SDL_Window* m_window;
};

// Leaves the back-buffer width and height at 0, so CreateDevice takes them from the window; D24S8
// gives the auto depth buffer a stencil.
D3DPRESENT_PARAMETERS WindowedParams(HWND window) {
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = window;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return params;
}

} // namespace

TEST(Direct3DCreate9, AcceptsTheSdkVersionsOfDirect3D9Only) {
    ASSERT_TRUE(KeepVideoRunning());
    // Only versions 31 and 32 give an object; neighbouring values and 0 give null.
    const std::pair<UINT, bool> cases[] = {
        {31, true}, {32, true}, {0, false}, {30, false}, {33, false}};
    for (const auto& [version, made] : cases) {
        SCOPED_TRACE(version);
        IDirect3D9* d3d = Direct3DCreate9(version);
        EXPECT_EQ(d3d != nullptr, made);
        if (d3d) {
            // A new object starts with one reference.
            EXPECT_EQ(d3d->AddRef(), 2u);
            EXPECT_EQ(d3d->Release(), 1u);
            EXPECT_EQ(d3d->Release(), 0u);
        }
    }
}

TEST_F(Direct3D9Test, AdaptersAreDisplaysWithA640By480ModeAtTheDesktopRefreshRate) {
    ASSERT_GE(m_d3d->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(m_d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_GT(std::strlen(id.Description), 0u);
    // The adapter count is the first invalid index, and both lookups with it are refused.
    const UINT past = m_d3d->GetAdapterCount();
    EXPECT_EQ(m_d3d->GetAdapterIdentifier(past, 0, &id), D3DERR_INVALIDCALL);
    D3DDISPLAYMODE desktop{};
    EXPECT_EQ(m_d3d->GetAdapterDisplayMode(past, &desktop), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);

    // Every index below the count enumerates a mode, and the index equal to the count is refused.
    const UINT count = m_d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
    std::vector<D3DDISPLAYMODE> modes(count);
    for (UINT i = 0; i < count; ++i)
        ASSERT_EQ(m_d3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, i, &modes[i]), D3D_OK);
    D3DDISPLAYMODE mode;
    EXPECT_EQ(m_d3d->EnumAdapterModes(0, D3DFMT_X8R8G8B8, count, &mode), D3DERR_INVALIDCALL);
    // A 640x480 mode at the desktop refresh rate must be listed; full-screen creation and Reset
    // rely on that mode.
    EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
        return m.Width == 640 && m.Height == 480 && m.RefreshRate == desktop.RefreshRate &&
               m.Format == D3DFMT_X8R8G8B8;
    }));
    // No 16-bit modes are listed, so enumerating even index 0 is refused.
    EXPECT_EQ(m_d3d->GetAdapterModeCount(0, D3DFMT_R5G6B5), 0u);
    EXPECT_EQ(m_d3d->EnumAdapterModes(0, D3DFMT_R5G6B5, 0, &mode), D3DERR_INVALIDCALL);
}

TEST_F(Direct3D9Test, OnlyTheHalDeviceOnThirtyTwoBitFormatsIsOffered) {
    const D3DFORMAT display = DesktopFormat();
    struct Case {
        D3DDEVTYPE type;
        D3DFORMAT adapter, backBuffer;
        BOOL windowed;
        HRESULT expected;
    };
    // HAL accepts 32-bit back buffers and, when windowed, D3DFMT_UNKNOWN. 16-bit and 10-bit
    // formats and the reference and software device types give D3DERR_NOTAVAILABLE.
    const Case cases[] = {
        {D3DDEVTYPE_HAL, display, D3DFMT_X8R8G8B8, TRUE, D3D_OK},
        {D3DDEVTYPE_HAL, display, D3DFMT_X8R8G8B8, FALSE, D3D_OK},
        {D3DDEVTYPE_HAL, display, D3DFMT_A8R8G8B8, FALSE, D3D_OK},
        {D3DDEVTYPE_HAL, display, D3DFMT_UNKNOWN, TRUE, D3D_OK},
        {D3DDEVTYPE_HAL, display, D3DFMT_R5G6B5, TRUE, D3DERR_NOTAVAILABLE},
        {D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE, D3DERR_NOTAVAILABLE},
        {D3DDEVTYPE_HAL, D3DFMT_A2R10G10B10, D3DFMT_A2R10G10B10, FALSE, D3DERR_NOTAVAILABLE},
        {D3DDEVTYPE_REF, display, D3DFMT_X8R8G8B8, TRUE, D3DERR_NOTAVAILABLE},
        {D3DDEVTYPE_SW, display, D3DFMT_X8R8G8B8, TRUE, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.type << " " << c.adapter << " " << c.backBuffer << " " << c.windowed);
        EXPECT_EQ(m_d3d->CheckDeviceType(0, c.type, c.adapter, c.backBuffer, c.windowed),
                  c.expected);
    }
    // An adapter index past the end gives D3DERR_INVALIDCALL rather than D3DERR_NOTAVAILABLE.
    EXPECT_EQ(m_d3d->CheckDeviceType(m_d3d->GetAdapterCount(), D3DDEVTYPE_HAL, display,
                                     D3DFMT_X8R8G8B8, TRUE),
              D3DERR_INVALIDCALL);
}

TEST_F(Direct3D9Test, FormatChecksMatchWhatTheDeviceCreates) {
    const D3DFORMAT display = DesktopFormat();
    struct Case {
        DWORD usage;
        D3DRESOURCETYPE type;
        D3DFORMAT format;
        HRESULT expected;
    };
    // Render targets and textures must be 32-bit colour formats. Depth formats are accepted only
    // as depth-stencil surfaces and only with D16, D24X8, D24S8 or D32, never as textures or
    // render targets.
    const Case cases[] = {
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_X8R8G8B8, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DERR_NOTAVAILABLE},
        {0, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24X8, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D32, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D15S1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24X4S4, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usage << " " << c.type << " " << c.format);
        EXPECT_EQ(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, display, c.usage, c.type, c.format),
                  c.expected);
    }
    EXPECT_EQ(
        m_d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, display, D3DFMT_X8R8G8B8, D3DFMT_D24S8),
        D3D_OK);
    // A colour format given as the depth format does not match.
    EXPECT_EQ(
        m_d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, display, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8),
        D3DERR_NOTAVAILABLE);
    DWORD quality = 0;
    // Without multisampling, one quality level is reported.
    EXPECT_EQ(m_d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                D3DMULTISAMPLE_NONE, &quality),
              D3D_OK);
    EXPECT_EQ(quality, 1u);
    // Every multisample type from non-maskable to 16 samples is unavailable; a null quality
    // pointer is accepted.
    for (DWORD type = D3DMULTISAMPLE_NONMASKABLE; type <= D3DMULTISAMPLE_16_SAMPLES; ++type)
        EXPECT_EQ(m_d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                    static_cast<D3DMULTISAMPLE_TYPE>(type),
                                                    nullptr),
                  D3DERR_NOTAVAILABLE);
}

TEST_F(Direct3D9Test, CapsOfTheHalDevice) {
    D3DCAPS9 caps{};
    EXPECT_EQ(m_d3d->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_d3d->GetDeviceCaps(0, D3DDEVTYPE_SW, &caps), D3DERR_NOTAVAILABLE);
    ASSERT_EQ(m_d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.DeviceType, D3DDEVTYPE_HAL);
    // Eight active lights, the same limit that LightEnable enforces in the lighting tests.
    EXPECT_EQ(caps.MaxActiveLights, 8u);
    EXPECT_EQ(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE, 0u);
    EXPECT_EQ(caps.DevCaps & (D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE), 0u);
    // Only the immediate interval and interval one are listed, which is why "interval two" is
    // refused below.
    EXPECT_EQ(caps.PresentationIntervals, D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE);
    EXPECT_GE(caps.MaxTextureBlendStages, 2u);
}

TEST_F(Direct3D9Test, CreateDeviceRefusesWhatItCannotMake) {
    // gl is the usual device window; plain lacks SDL_WINDOW_OPENGL, for the first case.
    TestWindow gl;
    TestWindow plain(0);
    struct Case {
        const char* what;
        // Each case edits a copy of the baseline parameters, flags and device type through a
        // captureless lambda converted to this pointer.
        void (*change)(D3DPRESENT_PARAMETERS&, DWORD& flags, D3DDEVTYPE& type);
        HWND plainWindow; // when set, the device window
        HRESULT expected;
    };
    const Case cases[] = {
        {"window without OpenGL", [](auto&, auto&, auto&) {}, plain.Handle(), D3DERR_INVALIDCALL},
        {"no window", [](auto& p, auto&, auto&) { p.hDeviceWindow = nullptr; }, nullptr,
         D3DERR_INVALIDCALL},
        {"reference device", [](auto&, auto&, D3DDEVTYPE& t) { t = D3DDEVTYPE_REF; }, nullptr,
         D3DERR_NOTAVAILABLE},
        {"no vertex processing", [](auto&, DWORD& f, auto&) { f = D3DCREATE_MULTITHREADED; },
         nullptr, D3DERR_INVALIDCALL},
        {"two kinds of vertex processing",
         [](auto&, DWORD& f, auto&) {
             f = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING;
         },
         nullptr, D3DERR_INVALIDCALL},
        {"multisampling",
         [](auto& p, auto&, auto&) { p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES; }, nullptr,
         D3DERR_INVALIDCALL},
        {"16-bit back buffer", [](auto& p, auto&, auto&) { p.BackBufferFormat = D3DFMT_R5G6B5; },
         nullptr, D3DERR_INVALIDCALL},
        {"unsupported depth format",
         [](auto& p, auto&, auto&) { p.AutoDepthStencilFormat = D3DFMT_D15S1; }, nullptr,
         D3DERR_INVALIDCALL},
        {"two back buffers", [](auto& p, auto&, auto&) { p.BackBufferCount = 2; }, nullptr,
         D3DERR_INVALIDCALL},
        {"windowed with a refresh rate",
         [](auto& p, auto&, auto&) { p.FullScreen_RefreshRateInHz = 60; }, nullptr,
         D3DERR_INVALIDCALL},
        {"full screen in an unlisted mode",
         [](auto& p, auto&, auto&) {
             p.Windowed = FALSE;
             p.BackBufferWidth = 641;
             p.BackBufferHeight = 480;
         },
         nullptr, D3DERR_INVALIDCALL},
        {"interval two", [](auto& p, auto&, auto&) { p.PresentationInterval = 2; }, nullptr,
         D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unchanged, these baseline parameters and flags describe a device that can be created, so
        // each case fails only through its own change.
        D3DPRESENT_PARAMETERS params = WindowedParams(c.plainWindow ? c.plainWindow : gl.Handle());
        DWORD flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
        D3DDEVTYPE type = D3DDEVTYPE_HAL;
        c.change(params, flags, type);
        // Starts as a non-null value that is never dereferenced, so the check below shows that a
        // refusal writes null.
        IDirect3DDevice9* device = reinterpret_cast<IDirect3DDevice9*>(1);
        EXPECT_EQ(m_d3d->CreateDevice(0, type, nullptr, flags, &params, &device), c.expected);
        EXPECT_EQ(device, nullptr);
    }
    D3DPRESENT_PARAMETERS params = WindowedParams(gl.Handle());
    // A null output pointer is refused, and so are null parameters.
    EXPECT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                  &params, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, gl.Handle(),
                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, nullptr, nullptr),
              D3DERR_INVALIDCALL);
}

TEST_F(Direct3D9Test, CreateDeviceCompletesAWindowedBackBufferFromTheWindow) {
    TestWindow window;
    // A null device window makes CreateDevice use the focus window. Width and height 0, format
    // UNKNOWN and count 0 ask it to fill in those fields, which it writes back into params.
    D3DPRESENT_PARAMETERS params = WindowedParams(nullptr);
    params.BackBufferFormat = D3DFMT_UNKNOWN;
    params.BackBufferCount = 0;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, window.Handle(),
                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                                  &params, &device),
              D3D_OK);
    EXPECT_EQ(params.BackBufferWidth, 640u);
    EXPECT_EQ(params.BackBufferHeight, 480u);
    EXPECT_EQ(params.BackBufferFormat, DesktopFormat());
    // A back-buffer count of 0 is completed to 1.
    EXPECT_EQ(params.BackBufferCount, 1u);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(backBuffer->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 640u);
    EXPECT_EQ(desc.Height, 480u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Usage, D3DUSAGE_RENDERTARGET);
    // Only the reference from GetBackBuffer is dropped, leaving 1.
    EXPECT_EQ(backBuffer->Release(), 1u);
    // 0 shows that nothing else still holds the device once the back buffer is released.
    EXPECT_EQ(device->Release(), 0u);
}

TEST_F(Direct3D9Test, AFullScreenDeviceUsesTheVirtual640By480Mode) {
    TestWindow window;
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    D3DPRESENT_PARAMETERS params = WindowedParams(window.Handle());
    params.Windowed = FALSE;
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    // Full screen needs the listed 640x480 mode at the desktop refresh rate.
    params.FullScreen_RefreshRateInHz = desktop.RefreshRate;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, window.Handle(),
                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device->Release(), 0u);
}
