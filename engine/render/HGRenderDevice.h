// The device everything in the renderer draws with: the Direct3D application object's.
#pragma once

#include "d3dapp/HGD3DApp.h"

// NULL while there is no application object or it has no device.
inline IDirect3DDevice9* GetRenderDevice() {
    return g_pD3DApp ? g_pD3DApp->m_pDevice : nullptr;
}
