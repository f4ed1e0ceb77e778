#include "platform/d3d9/testing/OffscreenDevice.h"

#include "platform/d3d9/GLDevice9.h"
#include "platform/win32/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool StartVideo() {
    // Mesa's software renderer rasterises on worker threads that are still alive when the
    // leak checker stops the process at exit, which now and then crashes the checker; tests
    // draw small pictures, so the calling thread rasterises instead (unless told otherwise).
    setenv("LP_NUM_THREADS", "0", 0);
    // SDL unloads the OpenGL library when its last OpenGL window goes; loading it once more
    // here keeps it (and the driver) loaded too.
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
}

} // namespace

bool KeepVideoRunning() {
    static const bool running = StartVideo();
    return running;
}

OffscreenDevice::OffscreenDevice(const OffscreenDeviceOptions& options) {
    if (!KeepVideoRunning()) {
        std::fprintf(stderr, "OffscreenDevice: %s\n", SDL_GetError());
        return;
    }
    const UINT windowWidth = options.windowWidth ? options.windowWidth : options.width;
    const UINT windowHeight = options.windowHeight ? options.windowHeight : options.height;
    m_window = SDL_CreateWindow("OffscreenDevice", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                static_cast<int>(windowWidth), static_cast<int>(windowHeight),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_window || !m_d3d) {
        std::fprintf(stderr, "OffscreenDevice: %s\n", SDL_GetError());
        return;
    }
    m_params.BackBufferWidth = options.width;
    m_params.BackBufferHeight = options.height;
    m_params.BackBufferFormat = D3DFMT_X8R8G8B8;
    m_params.BackBufferCount = 1;
    m_params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_params.hDeviceWindow = HwndFromSDL(m_window);
    m_params.Windowed = TRUE;
    m_params.EnableAutoDepthStencil = options.autoDepthStencil;
    m_params.AutoDepthStencilFormat = options.depthFormat;
    m_params.Flags = options.presentFlags;
    m_params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    m_result = m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_params.hDeviceWindow,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &m_params, &m_device);
}

OffscreenDevice::~OffscreenDevice() {
    if (m_device) {
        if (const ULONG left = m_device->Release())
            std::fprintf(stderr, "OffscreenDevice: %u references left on the device\n", left);
    }
    if (m_d3d)
        m_d3d->Release();
    if (m_window)
        SDL_DestroyWindow(m_window);
}

const DeviceCursor& CursorOf(IDirect3DDevice9* device) {
    return dynamic_cast<GLDevice9&>(*device).Cursor();
}
