// A two-dimensional block of pixels: the back buffer, a depth-stencil buffer or one level of a
// texture. Colour pixels are little-endian 32-bit words 0xAARRGGBB, rows top first.
#pragma once

#include "platform/d3d9/D3D9Structs.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/win32/Unknown.h"

struct IDirect3DSurface9 : IUnknown {
    virtual HRESULT GetDesc(D3DSURFACE_DESC* pDesc) = 0;
    virtual HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};
