/*
 * Owns the off-screen texture, depth buffer and level-0 surface a render-target camera draws into.
 * The constructor creates them and hands the surface and depth buffer to the camera. The
 * device-reset messages release them and create them again, and the destructor releases them. Each
 * new texture is stored in the shared record, so drawers holding that record pick it up.
 */
#include "engine/render/HGRenderTarget.h"

#include "engine/render/HGRenderDevice.h"

HGRenderTarget::HGRenderTarget(const CString& name, uint32_t width, uint32_t height)
    : HGCamera(name), m_dwWidth(width), m_dwHeight(height) {
    CreateTargets();
    // The single cell covering the whole texture is pushed even when creation failed, so the
    // record always has cell 0.
    m_Texture.m_vecCells.push_back(
        {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)});
    SetSurfaces(m_pSurface, m_pDepth);
}

HGRenderTarget::~HGRenderTarget() {
    ReleaseTargets();
}

void HGRenderTarget::CreateTargets() {
    // Releasing first means a second create does not leave the old texture behind.
    ReleaseTargets();
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* depth = nullptr;
    IDirect3DSurface9* surface = nullptr;
    if (SUCCEEDED(device->CreateTexture(m_dwWidth, m_dwHeight, 1, D3DUSAGE_RENDERTARGET,
                                        D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr)) &&
        SUCCEEDED(device->CreateDepthStencilSurface(
            m_dwWidth, m_dwHeight, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &depth, nullptr)) &&
        SUCCEEDED(texture->GetSurfaceLevel(0, &surface))) {
        m_Texture.m_pTexture = texture;
        m_pDepth = depth;
        m_pSurface = surface;
        return;
    }
    // All or nothing: a target without a surface is skipped by Render.
    if (texture)
        texture->Release();
    if (depth)
        depth->Release();
}

void HGRenderTarget::ReleaseTargets() {
    if (m_Texture.m_pTexture)
        m_Texture.m_pTexture->Release();
    m_Texture.m_pTexture = nullptr;
    ReleaseSurfaces();
}

uint32_t HGRenderTarget::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (*message == "RestoreDeviceObjects")
        CreateTargets();
    else if (*message == "InvalidateDeviceObjects")
        ReleaseTargets();
    return HGCamera::OnMessage(message, arg, sender);
}
