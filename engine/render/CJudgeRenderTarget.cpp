/*
 * Renders the judging target with point sampling and lighting off, saving sampler 0's filters and
 * the lighting state first and restoring them after the base render.
 */
#include "engine/render/CJudgeRenderTarget.h"

#include "engine/render/HGRenderDevice.h"

CJudgeRenderTarget::CJudgeRenderTarget() : HGRenderTarget("JUDGE", 128, 128) {}

void CJudgeRenderTarget::Render() {
    IDirect3DDevice9* device = GetRenderDevice();
    // Without a device nothing can be saved or restored, so the base render runs with the states
    // as they are.
    if (!device) {
        HGRenderTarget::Render();
        return;
    }
    struct Filter {
        D3DSAMPLERSTATETYPE type;
        DWORD judging;
        DWORD found;
    };
    Filter filters[] = {{D3DSAMP_MIPFILTER, D3DTEXF_NONE, D3DTEXF_NONE},
                        {D3DSAMP_MINFILTER, D3DTEXF_POINT, D3DTEXF_POINT},
                        {D3DSAMP_MAGFILTER, D3DTEXF_POINT, D3DTEXF_POINT}};
    for (Filter& filter : filters)
        device->GetSamplerState(0, filter.type, &filter.found);
    // If the read fails, lighting is restored as on.
    DWORD lighting = TRUE;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);

    for (const Filter& filter : filters)
        device->SetSamplerState(0, filter.type, filter.judging);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    HGRenderTarget::Render();
    device->SetRenderState(D3DRS_LIGHTING, lighting);
    for (const Filter& filter : filters)
        device->SetSamplerState(0, filter.type, filter.found);
}
