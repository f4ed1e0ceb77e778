// The picture of a texture as plain words: to keep it while the texture is gone with the
// device's objects, and to copy one picture into another.
#pragma once

#include "platform/d3d9/D3D9.h"

#include <cstdint>
#include <vector>

// Level 0 of an X8R8G8B8 texture as 0xXXRRGGBB words, row after row; none when there is no
// texture or it cannot be read.
std::vector<uint32_t> ReadTexturePixels(IDirect3DTexture9* texture);
// Writes words that ReadTexturePixels gave of a texture of the same size into level 0 of this
// one; nothing when there is no texture or the sizes differ.
void WriteTexturePixels(IDirect3DTexture9* texture, const std::vector<uint32_t>& pixels);
