// Numbers in the text lines of motion data, read as the C library's atoi and atof read them:
// leading white space skipped, as much of a number as there is, 0 when there is none.
#pragma once

#include "platform/classlib/CString.h"
#include "platform/d3dx9/D3DXMath.h"

#include <cstdint>

// atoi, saturating at the ends of the 32-bit range where atoi's result is undefined.
int32_t TextToInt(const char* text);
float TextToFloat(const char* text);
// Three white-space separated numbers x y z; a missing word reads as 0.
D3DXVECTOR3 TextToVector3(const CString& text);
