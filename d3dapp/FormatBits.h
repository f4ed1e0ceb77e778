// Channel widths of the Direct3D formats the device enumeration filters by: colour and alpha
// bits of display and back-buffer formats, depth and stencil bits of depth/stencil formats.
// Formats outside these tables have 0 bits of the kind asked for.
#pragma once

#include "platform/d3d9/D3D9Formats.h"

UINT ColorChannelBits(D3DFORMAT format);
UINT AlphaChannelBits(D3DFORMAT format);
UINT DepthBits(D3DFORMAT format);
UINT StencilBits(D3DFORMAT format);
