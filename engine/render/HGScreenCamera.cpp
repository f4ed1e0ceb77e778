/*
 * Holds the device's back buffer and depth-stencil surface for the screen camera. It hands them to
 * the camera at construction, and drops and takes them again around a device reset.
 */
#include "engine/render/HGScreenCamera.h"

#include "engine/render/HGRenderDevice.h"

HGScreenCamera::HGScreenCamera(const CString& name) : HGCamera(name) {
    AcquireSurfaces();
    SetSurfaces(m_pSurface, m_pDepth);
}

HGScreenCamera::~HGScreenCamera() {
    ReleaseSurfaces();
}

void HGScreenCamera::AcquireSurfaces() {
    // Dropping the held surfaces first keeps a repeated acquire from holding two of each.
    ReleaseSurfaces();
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    // A failed GetBackBuffer leaves the camera with no surface to draw into.
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_pSurface)))
        m_pSurface = nullptr;
    // Without a depth buffer the camera still draws.
    if (FAILED(device->GetDepthStencilSurface(&m_pDepth)))
        m_pDepth = nullptr;
}

uint32_t HGScreenCamera::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (*message == "RestoreDeviceObjects")
        AcquireSurfaces();
    else if (*message == "InvalidateDeviceObjects")
        ReleaseSurfaces();
    return HGCamera::OnMessage(message, arg, sender);
}
