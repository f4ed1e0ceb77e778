// A camera that draws into an off-screen texture of its own. The texture is shared through its
// record (GetTexture), which texture drawers hold: when the device is reset the texture is
// created anew and the drawers show the new one without being told.
#pragma once

#include "engine/render/HGCamera.h"
#include "engine/render/HGTexture.h"

class HGRenderTarget : public HGCamera {
public:
    // A width x height X8R8G8B8 render-target texture with a D24S8 depth buffer, and one cell
    // covering it. When the device refuses any of them the target has none and draws nothing.
    HGRenderTarget(const CString& name, uint32_t width, uint32_t height);
    ~HGRenderTarget() override;

    // "RestoreDeviceObjects": creates the texture and the depth buffer again, the same size as
    // before (the projection and the cells stay); "InvalidateDeviceObjects": releases them.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    HGTexture* GetTexture() { return &m_Texture; }

private:
    void CreateTargets();
    void ReleaseTargets();

    uint32_t m_dwWidth;
    uint32_t m_dwHeight;
    HGTexture m_Texture;
};
