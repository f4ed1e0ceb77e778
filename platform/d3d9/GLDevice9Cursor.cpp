// The device's memory surfaces and its mouse cursor.
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLDevice9.h"

#include <cstring>

// Only the two memory pools are accepted, so the surface never has OpenGL storage behind it. A
// shared handle is refused before anything else, and the output is cleared before the pool check
// so that any later failure leaves it null.
HRESULT GLDevice9::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                               D3DPOOL Pool, IDirect3DSurface9** ppSurface,
                                               HANDLE* pSharedHandle) {
    if (!ppSurface || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    if (Pool != D3DPOOL_SYSTEMMEM && Pool != D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    // The surface is the one level of a memory texture, which lives as long as it does.
    IDirect3DTexture9* texture = nullptr;
    // The texture has one level and no usage. Its pool is not DEFAULT or MANAGED, so CreateTexture
    // keeps the requested size unrounded (a 100 by 60 surface stays 100 by 60) and creates no
    // OpenGL name.
    const HRESULT hr = CreateTexture(Width, Height, 1, 0, Format, Pool, &texture, nullptr);
    if (FAILED(hr))
        return hr;
    texture->GetSurfaceLevel(0, ppSurface);
    texture->Release();
    return D3D_OK;
}

HRESULT GLDevice9::SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                       IDirect3DSurface9* pCursorBitmap) {
    D3DSURFACE_DESC desc{};
    // The cursor image must be A8R8G8B8, no larger than kMaxSize on either side, with the hot spot
    // strictly inside it. For a 32 by 32 image the hot spot runs from 0 to 31 on each axis.
    if (!pCursorBitmap || FAILED(pCursorBitmap->GetDesc(&desc)) || desc.Format != D3DFMT_A8R8G8B8 ||
        desc.Width > DeviceCursor::kMaxSize || desc.Height > DeviceCursor::kMaxSize ||
        XHotSpot >= desc.Width || YHotSpot >= desc.Height)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked{};
    if (FAILED(pCursorBitmap->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return D3DERR_INVALIDCALL;
    std::vector<DWORD> pixels(size_t(desc.Width) * desc.Height);
    // Rows are copied one at a time because Pitch can exceed Width * 4; the copy packs them
    // tightly. For example, 32 pixels wide with a pitch of 256 copies 128 bytes per row and skips
    // the other 128.
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(pixels.data() + size_t(y) * desc.Width,
                    static_cast<const BYTE*>(locked.pBits) + size_t(y) * locked.Pitch,
                    desc.Width * 4);
    // The lock is released before the packed pixels are handed to the cursor, which owns them from
    // then on.
    pCursorBitmap->UnlockRect();
    m_cursor.SetImage(desc.Width, desc.Height, XHotSpot, YHotSpot, std::move(pixels));
    return D3D_OK;
}

BOOL GLDevice9::ShowCursor(BOOL bShow) {
    // The BOOL is narrowed to bool for the cursor and its answer widened back to TRUE or FALSE.
    return m_cursor.Show(bShow != FALSE) ? TRUE : FALSE;
}
