// Reads a picture back from the device: what tests compare and what the data viewer saves.
#pragma once

#include "platform/d3d9/D3D9.h"

#include <cstdint>
#include <vector>

// The pixels of a colour render target (the back buffer when `target` is NULL) as 0xAARRGGBB
// words, row 0 at the top, read with GetRenderTargetData. Empty when the read fails.
std::vector<uint32_t> ReadRenderTarget(IDirect3DDevice9* device,
                                       IDirect3DSurface9* target = nullptr);
