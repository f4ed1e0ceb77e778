// The back-buffer camera "SYSTEM" of a test: on the device's back buffer and depth surface,
// which it holds while it lives.
#pragma once

#include "engine/render/HGCamera.h"

class BackBufferCamera : public HGCamera {
public:
    BackBufferCamera() : HGCamera("SYSTEM") {}
    ~BackBufferCamera() override {
        for (IDirect3DSurface9* surface : {m_pBack, m_pDepth})
            if (surface)
                surface->Release();
    }
    BackBufferCamera(const BackBufferCamera&) = delete;
    BackBufferCamera& operator=(const BackBufferCamera&) = delete;

    // Takes the device's surfaces; false when it has none.
    [[nodiscard]] bool Attach(IDirect3DDevice9* device) {
        if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_pBack) != D3D_OK ||
            device->GetDepthStencilSurface(&m_pDepth) != D3D_OK)
            return false;
        SetSurfaces(m_pBack, m_pDepth);
        return true;
    }
    // Another camera drawing on the same surfaces.
    void Share(HGCamera& camera) const { camera.SetSurfaces(m_pBack, m_pDepth); }

private:
    IDirect3DSurface9* m_pBack = nullptr;
    IDirect3DSurface9* m_pDepth = nullptr;
};
