// The device everything in the renderer draws with: the one the device provider holds.
#pragma once

#include "engine/core/HGDeviceProvider.h"
#include "platform/d3d9/D3D9.h"

// NULL while there is no provider or it has no device.
inline IDirect3DDevice9* GetRenderDevice() {
    HGDeviceProvider* provider = HGDeviceProvider::Get();
    return provider ? provider->GetDevice() : nullptr;
}
