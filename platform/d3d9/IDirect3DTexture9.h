// Textures: the base every texture kind shares (what SetTexture takes) and the two-dimensional
// texture with its mip levels.
#pragma once

#include "platform/d3d9/IDirect3DSurface9.h"

struct IDirect3DBaseTexture9 : IUnknown {};

struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
    virtual HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) = 0;
    virtual HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) = 0;
    virtual HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                             DWORD Flags) = 0;
    virtual HRESULT UnlockRect(UINT Level) = 0;
};
