// Where texture drawers and models take the texture of an image file by its name. The resource
// manager, with its texture cache, is the one the game uses.
#pragma once

#include "engine/render/HGTexture.h"
#include "platform/classlib/CString.h"

class HGTextureSource {
public:
    // The record of the image, loaded when needed; NULL when the file cannot be opened.
    virtual HGTexture* GetTexture(const CString& name) = 0;

protected:
    ~HGTextureSource() = default;
};
