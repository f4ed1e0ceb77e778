// A copy of a rectangle of a render surface, kept in a render-target texture of its own and,
// for a readable copy, brought into memory as well. The copy is made on the device's side,
// queued behind the drawing before it, and read without waiting for it: nothing waits for the
// drawing to finish.
//
// The texture lives in the device's default pool: it is released on "InvalidateDeviceObjects"
// (a copy made before is forgotten) and made anew on "RestoreDeviceObjects".
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "engine/render/HGTexture.h"

class HGSurfaceCopy : public HGDeviceObject {
public:
    // Room for copies of up to width x height pixels.
    HGSurfaceCopy(uint32_t width, uint32_t height, bool readable);
    ~HGSurfaceCopy() override;
    HGSurfaceCopy(const HGSurfaceCopy&) = delete;
    HGSurfaceCopy& operator=(const HGSurfaceCopy&) = delete;

    // Copies the area of the surface (cut to the room) into the top-left corner of the texture;
    // a readable copy starts on its way into memory. False, keeping no copy, when the device
    // refuses (no device, no texture, or a surface it cannot copy from).
    bool Copy(IDirect3DSurface9* surface, const RECT& area);
    // Forgets the last copy.
    void Forget() { m_nCopyWidth = m_nCopyHeight = 0; }
    // Whether there is a copy, and its size in pixels.
    bool HasCopy() const { return m_nCopyWidth > 0; }
    LONG GetCopyWidth() const { return m_nCopyWidth; }
    LONG GetCopyHeight() const { return m_nCopyHeight; }

    // The texture, with one cell: the last copy; and its surface, which can be drawn into.
    HGTexture* GetTexture() { return &m_Texture; }
    IDirect3DSurface9* GetSurface() const { return m_pSurface; }

    // A readable copy's pixels, rows top first (0xAARRGGBB words), once the copy is done:
    // D3DERR_WASSTILLDRAWING before, another failure when there is no copy or it cannot be
    // read. UnlockPixels after success.
    HRESULT LockPixels(D3DLOCKED_RECT* locked);
    void UnlockPixels();

    uint32_t InvalidateDeviceObjects() override;
    uint32_t RestoreDeviceObjects() override;

private:
    void Create();
    void Release();

    uint32_t m_dwWidth;
    uint32_t m_dwHeight;
    bool m_bReadable;
    HGTexture m_Texture;
    IDirect3DSurface9* m_pSurface = nullptr; // the texture's level 0
    IDirect3DSurface9* m_pMemory = nullptr;  // readable copies: the surface in memory
    LONG m_nCopyWidth = 0;
    LONG m_nCopyHeight = 0;
};
