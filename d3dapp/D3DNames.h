// The names of Direct3D formats and device settings, as the statistics text and the
// device settings dialog show them.
#pragma once

#include "platform/d3d9/D3D9Formats.h"

// "D3DFMT_X8R8G8B8", or "X8R8G8B8" without the prefix; "Unknown format" for a format
// that has no name here.
const char* GetFormatName(D3DFORMAT format, bool withPrefix);
// "D3DDEVTYPE_HAL" (1), "D3DDEVTYPE_REF" (2), "D3DDEVTYPE_SW" (3), else "Unknown devType".
const char* GetDevTypeName(UINT deviceType);
// "D3DMULTISAMPLE_NONE" (0), "D3DMULTISAMPLE_NONMASKABLE" (1), "D3DMULTISAMPLE_2_SAMPLES"
// to "D3DMULTISAMPLE_16_SAMPLES", else "Unknown Multisample Type".
const char* GetMultisampleName(UINT multisampleType);
// "SOFTWARE_VP" (0), "MIXED_VP" (1), "HARDWARE_VP" (2), "PURE_HARDWARE_VP" (3), else
// "Unknown VertexProcessingType".
const char* GetVertexProcessingName(int vertexProcessingType);
// "D3DPRESENT_INTERVAL_IMMEDIATE" (0x80000000), "..._DEFAULT" (0), "..._ONE" (1), "..._TWO"
// (2), "..._THREE" (4), "..._FOUR" (8), else "Unknown PresentInterval".
const char* GetPresentIntervalName(UINT presentInterval);
