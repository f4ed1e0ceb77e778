// The Direct3D application object: owns the Direct3D object and device and sends the five
// device-lifecycle messages to every listener registered with it. There is one instance,
// published as g_pD3DApp; everyone reaches the device as its m_pDevice.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "platform/classlib/CCriticalSection.h"
#include "platform/d3d9/D3D9.h"

class HGD3DApp : public HGMessageSender {
public:
    HGD3DApp();
    ~HGD3DApp() override;

    IDirect3D9* m_pD3D = nullptr;
    IDirect3DDevice9* m_pDevice = nullptr;
    // Taken by the texture cache around its look-up and insert, and by the sound cache
    // around its look-up.
    CCriticalSection m_Lock;
    D3DCAPS9 m_Caps{};
};

extern HGD3DApp* g_pD3DApp;
