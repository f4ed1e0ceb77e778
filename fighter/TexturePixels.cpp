/*
 * Copies level 0 of a texture into a vector of words and back, locking it around the copy. Rows go
 * one by one because the lock's pitch may exceed the row's bytes.
 */
#include "fighter/TexturePixels.h"

#include <cstring>

std::vector<uint32_t> ReadTexturePixels(IDirect3DTexture9* texture) {
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    std::vector<uint32_t> pixels;
    if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) ||
        FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return pixels;
    pixels.resize(size_t{desc.Width} * desc.Height);
    // Four bytes a pixel: row y starts at y*Pitch in the lock and at y*Width in the vector.
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(&pixels[size_t{y} * desc.Width],
                    static_cast<const uint8_t*>(locked.pBits) + size_t{y} * locked.Pitch,
                    size_t{desc.Width} * 4);
    texture->UnlockRect(0);
    return pixels;
}

void WriteTexturePixels(IDirect3DTexture9* texture, const std::vector<uint32_t>& pixels) {
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    // The size check comes before the lock, so a vector of the wrong size leaves the texture
    // unlocked and untouched.
    if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) ||
        pixels.size() != size_t{desc.Width} * desc.Height ||
        FAILED(texture->LockRect(0, &locked, nullptr, 0)))
        return;
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t{y} * locked.Pitch,
                    &pixels[size_t{y} * desc.Width], size_t{desc.Width} * 4);
    texture->UnlockRect(0);
}
