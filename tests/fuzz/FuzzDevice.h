// For the fuzz targets that draw: an off-screen device, set for the engine as the application
// sets it.
#pragma once

#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/TestDeviceProvider.h"

#include <cstdlib>

// The off-screen device, made once and set as the engine's device; NULL when there is no video.
inline IDirect3DDevice9* FuzzDevice() {
    static IDirect3DDevice9* const device = []() -> IDirect3DDevice9* {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        static OffscreenDevice offscreen;
        static TestDeviceProvider provider;
        if (offscreen.CreateResult() != D3D_OK)
            return nullptr;
        provider.m_pDevice = offscreen.Device();
        offscreen.Device()->GetDeviceCaps(&provider.m_Caps);
        return offscreen.Device();
    }();
    return device;
}
