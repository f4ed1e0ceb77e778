/*
 * Fills the capability record for an adapter from the limits in DeviceCaps.h; every member not set
 * here stays zero.
 */
#include "platform/d3d9/DeviceCaps.h"

D3DCAPS9 MakeDeviceCaps(UINT adapter) {
    D3DCAPS9 caps{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.AdapterOrdinal = adapter;
    // Only immediate presentation and presentation once per refresh are offered.
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps.DevCaps = 0; // vertices are processed by the fixed-function emulation, not "hardware"
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW;
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_ALPHA |
                       D3DPTEXTURECAPS_MIPMAP;
    caps.MaxTextureWidth = kMaxTextureSize;
    caps.MaxTextureHeight = kMaxTextureSize;
    // The low 16 bits of FVFCaps (D3DFVFCAPS_TEXCOORDCOUNTMASK) hold the texture coordinate set
    // count, here one set per stage.
    caps.FVFCaps = kMaxStages;
    caps.MaxTextureBlendStages = kMaxStages;
    caps.MaxSimultaneousTextures = kMaxStages;
    caps.MaxActiveLights = kMaxActiveLights;
    // Both limits fit in 24 bits: 16,777,215.
    caps.MaxPrimitiveCount = 0x00FFFFFF;
    caps.MaxVertexIndex = 0x00FFFFFF;
    caps.MaxStreams = 1;
    caps.MaxVertexShaderConst = kMaxVertexShaderConstants;
    caps.NumSimultaneousRTs = 1;
    return caps;
}
