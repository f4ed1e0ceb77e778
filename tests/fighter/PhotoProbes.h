// What the photograph tests look at: the pixels of textures, the shades of blue a judging view
// must not have, the drawers of the display models' attachments and the judgement the stage
// was told.
#pragma once

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9.h"
#include "tests/support/AttachmentLookup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The whole of level 0 of a texture, as 0xAARRGGBB words.
inline std::vector<uint32_t> PixelsOf(IDirect3DTexture9* texture) {
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    std::vector<uint32_t> pixels;
    if (FAILED(texture->GetLevelDesc(0, &desc)) ||
        FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return pixels;
    pixels.resize(size_t{desc.Width} * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(&pixels[size_t{y} * desc.Width],
                    static_cast<const uint8_t*>(locked.pBits) + size_t{y} * locked.Pitch,
                    size_t{desc.Width} * 4);
    texture->UnlockRect(0);
    return pixels;
}

// A pixel near pure blue that is not exactly it.
inline bool IsShadeOfBlue(uint32_t pixel) {
    const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return red < 64 && green < 64 && blue >= 128 && (pixel & 0xFFFFFF) != 0x0000FF;
}

// The drawer of the model's attachment of that name, while it lives.
inline HGTextureDrawer* DrawerOf(HGMotionObject& model, const char* name) {
    auto* attachment = FindAttachment<HGTextureDrawerAttachment>(model, name);
    return attachment ? attachment->GetDrawer() : nullptr;
}

// The judgement among the messages a stage was sent: the count it was told to add, or "none".
inline std::string JudgementTold(const std::vector<CString>& messages) {
    for (const CString& message : messages)
        for (const char* count : {"AddGreatCount", "AddGoodCount", "AddBadCount"})
            if (message == count)
                return count;
    return "none";
}
