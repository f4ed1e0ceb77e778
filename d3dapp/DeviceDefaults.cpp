/*
 * Puts a freshly created or reset device into the game's starting state through a fixed series of
 * setter calls. The projection's aspect comes from the back-buffer description passed in, so after
 * each reset the caller passes the new back buffer's description.
 */
#include "d3dapp/DeviceDefaults.h"

#include "d3dapp/InitMaterial.h"
#include "platform/d3dx9/D3DXMath.h"

void SetDeviceDefaults(IDirect3DDevice9* device, const D3DSURFACE_DESC& backBuffer) {
    D3DMATERIAL9 material;
    InitMaterial(material, 1.0f, 0.0f, 0.0f, 1.0f);
    device->SetMaterial(&material);

    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Only samplers 0 to 3 are set, and higher samplers keep whatever state they had.
    for (DWORD sampler = 0; sampler < 4; ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }

    device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    // With a reference of 1 and GREATEREQUAL, only pixels of alpha 0 are discarded; alpha 1 to 255
    // passes.
    device->SetRenderState(D3DRS_ALPHAREF, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0);

    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    device->SetTransform(D3DTS_WORLD, &world);
    const D3DXVECTOR3 eye(0.0f, 0.0f, -5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    device->SetTransform(D3DTS_VIEW, &view);
    // A 640 by 480 back buffer gives 1.333.
    const float aspect =
        static_cast<float>(backBuffer.Width) / static_cast<float>(backBuffer.Height);
    D3DXMATRIX projection;
    // The near plane is at 1 and the far plane at 100. With the eye at z = -5, anything nearer
    // than 1 unit to the eye or farther than 100 is clipped.
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, aspect, 1.0f, 100.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
}
