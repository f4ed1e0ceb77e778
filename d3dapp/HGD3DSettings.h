// The device settings the application object runs with: one record for the window and one
// for full screen, each naming an adapter, device and device combo of the enumeration with
// the mode and the options chosen from the combo's lists, and which of the two is current.
// The device settings dialog edits a copy of them.
#pragma once

#include "d3dapp/HGD3DEnumeration.h"

struct HGD3DModeSettings {
    HGAdapterInfo* m_pAdapterInfo = nullptr;
    HGDeviceInfo* m_pDeviceInfo = nullptr;
    HGDeviceCombo* m_pDeviceCombo = nullptr;
    // The desktop's mode for the window; the display mode for full screen.
    D3DDISPLAYMODE m_DisplayMode{};
    D3DFORMAT m_DepthStencilBufferFormat = D3DFMT_UNKNOWN;
    D3DMULTISAMPLE_TYPE m_MultisampleType = D3DMULTISAMPLE_NONE;
    DWORD m_MultisampleQuality = 0;
    int m_VertexProcessingType = SOFTWARE_VP;
    UINT m_PresentInterval = D3DPRESENT_INTERVAL_DEFAULT;
    // The client size of the render window (window record only).
    UINT m_WindowedWidth = 0;
    UINT m_WindowedHeight = 0;
};

struct HGD3DSettings {
    bool m_IsWindowed = true;
    HGD3DModeSettings m_Windowed;
    HGD3DModeSettings m_Fullscreen;

    HGD3DModeSettings& Current() { return m_IsWindowed ? m_Windowed : m_Fullscreen; }
    const HGD3DModeSettings& Current() const { return m_IsWindowed ? m_Windowed : m_Fullscreen; }
};
