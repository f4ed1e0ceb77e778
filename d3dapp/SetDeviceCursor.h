// The device's mouse cursor made from a window cursor, for full screen.
#pragma once

#include "platform/d3d9/D3D9.h"
#include "platform/win32/Cursor.h"

// Gives the device the cursor's picture and hot spot: the pixels the cursor's AND mask leaves
// opaque, in the cursor's colours (a monochrome cursor's XOR mask) with full alpha, the others
// transparent. With `watermark` the top left 12 by 5 pixels carry a light mark. E_FAIL when
// the cursor's bitmaps cannot be read; otherwise the device's result.
HRESULT SetDeviceCursor(IDirect3DDevice9* device, HCURSOR cursor, bool watermark);
