/*
 * Renders the photo target with a brightened ambient, restoring the ambient it read back
 * afterwards.
 */
#include "engine/render/CUserRenderTarget.h"

#include "engine/render/HGRenderDevice.h"

#include <algorithm>

CUserRenderTarget::CUserRenderTarget() : HGRenderTarget("USER", 512, 512) {}

D3DCOLOR CUserRenderTarget::BrightenAmbient(D3DCOLOR ambient) {
    D3DCOLOR brighter = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const DWORD channel = (ambient >> shift) & 0xFF;
        // Each channel gains 80, up to 192: 0x40 becomes 0x90, and 0x80 becomes 0xC0.
        brighter |= std::min<DWORD>(channel + 80, 192) << shift;
    }
    return brighter;
}

void CUserRenderTarget::Render() {
    IDirect3DDevice9* device = GetRenderDevice();
    DWORD ambient = 0;
    // If the ambient cannot be read it cannot be restored, so the target renders unchanged.
    if (!device || FAILED(device->GetRenderState(D3DRS_AMBIENT, &ambient))) {
        HGRenderTarget::Render();
        return;
    }
    device->SetRenderState(D3DRS_AMBIENT, BrightenAmbient(ambient));
    HGRenderTarget::Render();
    device->SetRenderState(D3DRS_AMBIENT, ambient);
}
