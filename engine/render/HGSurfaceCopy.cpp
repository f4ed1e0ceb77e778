/*
 * Manages a default-pool render-target texture, its level-0 surface and, for readable copies, a
 * system-memory surface of the same description. Copy moves a rectangle of another surface into
 * the texture with StretchRect and, when readable, queues GetRenderTargetData into memory.
 * LockPixels then reads that memory without blocking. Create and Release run at construction,
 * destruction and in the device-reset hooks, and every Release forgets the copy.
 */
#include "engine/render/HGSurfaceCopy.h"

#include "engine/render/HGRenderDevice.h"

#include <algorithm>

HGSurfaceCopy::HGSurfaceCopy(uint32_t width, uint32_t height, bool readable)
    : HGDeviceObject(this), m_dwWidth(width), m_dwHeight(height), m_bReadable(readable) {
    // The one cell starts empty; a successful Copy sets it to the copied size.
    m_Texture.m_vecCells.push_back({0, 0, 0, 0});
    Create();
}

HGSurfaceCopy::~HGSurfaceCopy() {
    Release();
}

void HGSurfaceCopy::Create() {
    Release();
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* memory = nullptr;
    D3DSURFACE_DESC desc{};
    if (SUCCEEDED(device->CreateTexture(m_dwWidth, m_dwHeight, 1, D3DUSAGE_RENDERTARGET,
                                        D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr)) &&
        SUCCEEDED(texture->GetSurfaceLevel(0, &surface)) && SUCCEEDED(surface->GetDesc(&desc)) &&
        (!m_bReadable ||
         SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                       D3DPOOL_SYSTEMMEM, &memory, nullptr)))) {
        m_Texture.m_pTexture = texture;
        m_pSurface = surface;
        m_pMemory = memory;
        return;
    }
    // All or nothing: without its texture the copy copies nothing.
    if (surface)
        surface->Release();
    if (texture)
        texture->Release();
}

void HGSurfaceCopy::Release() {
    for (IDirect3DSurface9** surface : {&m_pSurface, &m_pMemory}) {
        if (*surface)
            (*surface)->Release();
        *surface = nullptr;
    }
    if (m_Texture.m_pTexture)
        m_Texture.m_pTexture->Release();
    m_Texture.m_pTexture = nullptr;
    Forget();
}

bool HGSurfaceCopy::Copy(IDirect3DSurface9* surface, const RECT& area) {
    // The old copy is forgotten first, so every failure below leaves no copy.
    Forget();
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device || !m_pSurface || !surface)
        return false;
    // Example: a 300 x 200 area into a 256 x 256 room gives width 256 and height 200, taken from
    // the area's top-left corner.
    const LONG width = std::min<LONG>(area.right - area.left, static_cast<LONG>(m_dwWidth));
    const LONG height = std::min<LONG>(area.bottom - area.top, static_cast<LONG>(m_dwHeight));
    if (width <= 0 || height <= 0)
        return false;
    const RECT from{area.left, area.top, area.left + width, area.top + height};
    const RECT to{0, 0, width, height};
    // The source and destination rectangles are the same size, so StretchRect copies without
    // scaling.
    if (FAILED(device->StretchRect(surface, &from, m_pSurface, &to, D3DTEXF_NONE)) ||
        (m_pMemory && FAILED(device->GetRenderTargetData(m_pSurface, m_pMemory))))
        return false;
    m_nCopyWidth = width;
    m_nCopyHeight = height;
    m_Texture.m_vecCells.front() = {0, 0, width, height};
    return true;
}

HRESULT HGSurfaceCopy::LockPixels(D3DLOCKED_RECT* locked) {
    if (!HasCopy() || !m_pMemory)
        return D3DERR_INVALIDCALL;
    const RECT copied{0, 0, m_nCopyWidth, m_nCopyHeight};
    // D3DLOCK_DONOTWAIT makes the lock return at once instead of blocking until the queued copy
    // into memory is done; only the copied rectangle is locked.
    return m_pMemory->LockRect(locked, &copied, D3DLOCK_READONLY | D3DLOCK_DONOTWAIT);
}

void HGSurfaceCopy::UnlockPixels() {
    if (m_pMemory)
        m_pMemory->UnlockRect();
}

uint32_t HGSurfaceCopy::InvalidateDeviceObjects() {
    Release();
    return 0;
}

uint32_t HGSurfaceCopy::RestoreDeviceObjects() {
    Create();
    return 0;
}
