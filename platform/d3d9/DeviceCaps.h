// The capabilities of this runtime's one device type (HAL): what the fixed-function pipeline on
// OpenGL offers and what the device enforces.
#pragma once

#include "platform/d3d9/D3D9Caps.h"

constexpr DWORD kMaxTextureSize = 4096;
constexpr DWORD kMaxStages = 8;
constexpr DWORD kMaxActiveLights = 8;
constexpr DWORD kMaxVertexShaderConstants = 256;

D3DCAPS9 MakeDeviceCaps(UINT adapter);
