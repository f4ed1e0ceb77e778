// What the photograph tests look at: the pixels of textures (ReadTexturePixels), the shades of
// blue a judging view must not have, the drawers of the display models' attachments and the
// judgement the stage was told.
#pragma once

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "fighter/TexturePixels.h"
#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9.h"
#include "tests/support/AttachmentLookup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
