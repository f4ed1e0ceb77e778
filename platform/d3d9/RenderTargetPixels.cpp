/*
 * Reads a render target back by making a one-level system-memory texture of its size and format,
 * copying into it with GetRenderTargetData, locking it read-only and copying the pixels out row by
 * row. Each step runs only if the one before it succeeded, and whatever was acquired is released
 * at the end.
 */
#include "platform/d3d9/RenderTargetPixels.h"

#include <cstring>

std::vector<uint32_t> ReadRenderTarget(IDirect3DDevice9* device, IDirect3DSurface9* target) {
    std::vector<uint32_t> pixels;
    IDirect3DSurface9* source = target;
    // A NULL target fetches the back buffer, which adds a reference released at the end; a target
    // passed in is never released here.
    if (!source && FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &source)))
        return pixels;
    D3DSURFACE_DESC desc;
    IDirect3DTexture9* copy = nullptr;
    IDirect3DSurface9* level = nullptr;
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(source->GetDesc(&desc)) &&
        SUCCEEDED(device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format,
                                        D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(copy->GetSurfaceLevel(0, &level)) &&
        SUCCEEDED(device->GetRenderTargetData(source, level)) &&
        SUCCEEDED(level->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        // Rows are copied one at a time because Pitch may exceed width*4; four bytes per pixel
        // takes the format to be 32-bit.
        pixels.resize(static_cast<size_t>(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * desc.Width],
                        static_cast<const BYTE*>(locked.pBits) +
                            static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch),
                        desc.Width * 4);
        // The level is unlocked only when the lock succeeded.
        level->UnlockRect();
    }
    if (level)
        level->Release();
    if (copy)
        copy->Release();
    if (!target)
        source->Release();
    return pixels;
}
