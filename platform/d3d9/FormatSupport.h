// Which formats this runtime supports for what: 32-bit colour for back buffers, render targets
// and textures; 16-, 24- and 32-bit depth buffers. Shared by the format checks of the
// Direct3D object and by the device's own validation, so that both always agree.
#pragma once

#include "platform/d3d9/D3D9Formats.h"

bool IsColorFormat(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);
bool HasStencil(D3DFORMAT format);

// The display (adapter) format a back-buffer format is shown in.
D3DFORMAT DisplayFormatOf(D3DFORMAT backBufferFormat);
