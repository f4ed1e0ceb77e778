#include "d3dapp/HGD3DApp.h"

#include "engine/core/HGDeviceObject.h"

HGD3DApp* g_pD3DApp = nullptr;

HGD3DApp::HGD3DApp() {
    g_pD3DApp = this;
    HGDeviceObject::SetLifecycleSender(this);
}

HGD3DApp::~HGD3DApp() {
    if (HGDeviceObject::GetLifecycleSender() == this)
        HGDeviceObject::SetLifecycleSender(nullptr);
    if (g_pD3DApp == this)
        g_pD3DApp = nullptr;
}
