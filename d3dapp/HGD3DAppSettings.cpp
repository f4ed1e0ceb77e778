// The application object's choice of adapter, device, combo and mode from the enumeration,
// and the present parameters of the current choice.
#include "d3dapp/HGD3DApp.h"

namespace {

// Calls `visit(adapter, device, combo)` for every combo of the devices allowed by the two
// requirements, until it returns true.
template <class Visit>
void ForEachCombo(const HGD3DEnumeration& enumeration, bool requireHAL, bool requireREF,
                  Visit visit) {
    for (uint32_t a = 0; a < enumeration.GetAdapterCount(); ++a) {
        HGAdapterInfo* adapter = enumeration.GetAdapterInfo(a);
        for (uint32_t d = 0; d < adapter->m_DeviceInfoList.Count(); ++d) {
            HGDeviceInfo* device = adapter->m_DeviceInfoList.GetAs<HGDeviceInfo>(d);
            if ((requireHAL && device->m_DevType != D3DDEVTYPE_HAL) ||
                (requireREF && device->m_DevType != D3DDEVTYPE_REF))
                continue;
            for (uint32_t c = 0; c < device->m_DeviceComboList.Count(); ++c) {
                if (visit(adapter, device, device->m_DeviceComboList.GetAs<HGDeviceCombo>(c)))
                    return;
            }
        }
    }
}

// Takes the combo and the first entry of each of its option lists.
void TakeCombo(HGD3DModeSettings& settings, HGAdapterInfo* adapter, HGDeviceInfo* device,
               HGDeviceCombo* combo, bool usesDepthBuffer) {
    settings.m_pAdapterInfo = adapter;
    settings.m_pDeviceInfo = device;
    settings.m_pDeviceCombo = combo;
    if (usesDepthBuffer)
        settings.m_DepthStencilBufferFormat = *combo->m_DepthStencilFormatList.GetAs<D3DFORMAT>(0);
    settings.m_MultisampleType = *combo->m_MultiSampleTypeList.GetAs<D3DMULTISAMPLE_TYPE>(0);
    settings.m_MultisampleQuality = 0;
    settings.m_VertexProcessingType = *combo->m_VertexProcessingTypeList.GetAs<int>(0);
    settings.m_PresentInterval = *combo->m_PresentIntervalList.GetAs<UINT>(0);
}

bool Is640x480(const D3DDISPLAYMODE& mode) {
    return mode.Width == 640 && mode.Height == 480;
}

} // namespace

bool HGD3DApp::FindBestWindowedMode(bool requireHAL, bool requireREF) {
    D3DDISPLAYMODE desktop;
    if (FAILED(m_pD3D->GetAdapterDisplayMode(0, &desktop)))
        return false;
    HGAdapterInfo* bestAdapter = nullptr;
    HGDeviceInfo* bestDevice = nullptr;
    HGDeviceCombo* bestCombo = nullptr;
    ForEachCombo(m_d3dEnumeration, requireHAL, requireREF,
                 [&](HGAdapterInfo* adapter, HGDeviceInfo* device, HGDeviceCombo* combo) {
                     if (!combo->m_IsWindowed || combo->m_AdapterFormat != desktop.Format)
                         return false;
                     const bool hal = device->m_DevType == D3DDEVTYPE_HAL;
                     const bool sameFormats = combo->m_BackBufferFormat == combo->m_AdapterFormat;
                     if (!bestCombo || (bestDevice->m_DevType != D3DDEVTYPE_HAL && hal) ||
                         (hal && sameFormats)) {
                         bestAdapter = adapter;
                         bestDevice = device;
                         bestCombo = combo;
                     }
                     return hal && sameFormats;
                 });
    if (!bestCombo)
        return false;

    HGD3DModeSettings& settings = m_d3dSettings.m_Windowed;
    m_d3dSettings.m_IsWindowed = true;
    TakeCombo(settings, bestAdapter, bestDevice, bestCombo, m_d3dEnumeration.m_AppUsesDepthBuffer);
    settings.m_DisplayMode = desktop;
    settings.m_WindowedWidth = static_cast<UINT>(m_rcWindowClient.right - m_rcWindowClient.left);
    settings.m_WindowedHeight = static_cast<UINT>(m_rcWindowClient.bottom - m_rcWindowClient.top);
    return true;
}

bool HGD3DApp::FindBestFullscreenMode(bool requireHAL, bool requireREF) {
    HGAdapterInfo* bestAdapter = nullptr;
    HGDeviceInfo* bestDevice = nullptr;
    HGDeviceCombo* bestCombo = nullptr;
    D3DDISPLAYMODE bestDesktop{};
    ForEachCombo(m_d3dEnumeration, requireHAL, requireREF,
                 [&](HGAdapterInfo* adapter, HGDeviceInfo* device, HGDeviceCombo* combo) {
                     D3DDISPLAYMODE desktop;
                     if (combo->m_IsWindowed ||
                         FAILED(m_pD3D->GetAdapterDisplayMode(adapter->m_AdapterOrdinal, &desktop)))
                         return false;
                     const bool hal = device->m_DevType == D3DDEVTYPE_HAL;
                     const bool onDesktopFormat = combo->m_AdapterFormat == desktop.Format;
                     const bool sameFormats = combo->m_BackBufferFormat == combo->m_AdapterFormat;
                     if (!bestCombo || (bestDevice->m_DevType != D3DDEVTYPE_HAL && hal) ||
                         (hal && onDesktopFormat &&
                          (bestCombo->m_AdapterFormat != bestDesktop.Format || sameFormats))) {
                         bestAdapter = adapter;
                         bestDevice = device;
                         bestCombo = combo;
                         bestDesktop = desktop;
                     }
                     return hal && onDesktopFormat && sameFormats;
                 });
    if (!bestCombo)
        return false;

    // The picture is laid out for 640x480: that size at the desktop's refresh rate, else at
    // the highest rate, else another mode 640 wide, else any mode of the combo's format.
    D3DDISPLAYMODE bestMode{};
    bool haveMode = false;
    for (uint32_t i = 0; i < bestAdapter->m_DisplayModeList.Count(); ++i) {
        const D3DDISPLAYMODE& mode = *bestAdapter->m_DisplayModeList.GetAs<D3DDISPLAYMODE>(i);
        if (mode.Format != bestCombo->m_AdapterFormat)
            continue;
        if (Is640x480(mode) && mode.RefreshRate == bestDesktop.RefreshRate) {
            bestMode = mode;
            haveMode = true;
            break;
        }
        const bool have640x480 = haveMode && Is640x480(bestMode);
        if ((Is640x480(mode) && mode.RefreshRate > bestMode.RefreshRate) ||
            (mode.Width == 640 && !have640x480) || !haveMode) {
            bestMode = mode;
            haveMode = true;
        }
    }
    if (!haveMode)
        return false;

    HGD3DModeSettings& settings = m_d3dSettings.m_Fullscreen;
    m_d3dSettings.m_IsWindowed = false;
    TakeCombo(settings, bestAdapter, bestDevice, bestCombo, m_d3dEnumeration.m_AppUsesDepthBuffer);
    settings.m_DisplayMode = bestMode;
    settings.m_PresentInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return true;
}

HRESULT HGD3DApp::ChooseInitialSettings() {
    const bool fullscreen = FindBestFullscreenMode(false, false);
    const bool windowed = FindBestWindowedMode(false, false);
    if ((m_bStartFullscreen && fullscreen) || (!windowed && fullscreen))
        m_d3dSettings.m_IsWindowed = false;
    if (!windowed && !fullscreen)
        return HGERR_NOCOMPATIBLEDEVICES;
    return S_OK;
}

void HGD3DApp::BuildPresentParameters() {
    const HGD3DModeSettings& settings = m_d3dSettings.Current();
    D3DPRESENT_PARAMETERS& params = m_PresentParams;
    params = {};
    params.Windowed = m_d3dSettings.m_IsWindowed;
    params.BackBufferCount = 1;
    params.MultiSampleType = settings.m_MultisampleType;
    params.MultiSampleQuality = settings.m_MultisampleQuality;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.hDeviceWindow = m_hWnd;
    params.EnableAutoDepthStencil = m_d3dEnumeration.m_AppUsesDepthBuffer;
    if (params.EnableAutoDepthStencil) {
        params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        params.AutoDepthStencilFormat = settings.m_DepthStencilBufferFormat;
    }
    params.BackBufferFormat = settings.m_pDeviceCombo->m_BackBufferFormat;
    if (params.Windowed) {
        params.BackBufferWidth = static_cast<UINT>(m_rcWindowClient.right - m_rcWindowClient.left);
        params.BackBufferHeight = static_cast<UINT>(m_rcWindowClient.bottom - m_rcWindowClient.top);
    } else {
        params.BackBufferWidth = settings.m_DisplayMode.Width;
        params.BackBufferHeight = settings.m_DisplayMode.Height;
        params.FullScreen_RefreshRateInHz = settings.m_DisplayMode.RefreshRate;
    }
    params.PresentationInterval = settings.m_PresentInterval;
}

bool HGD3DApp::ConfirmDeviceCallback(const D3DCAPS9& caps, int vertexProcessingType,
                                     D3DFORMAT backBufferFormat) {
    return g_pD3DApp &&
           SUCCEEDED(g_pD3DApp->AcceptDeviceSettings(
               caps, VertexProcessingBehavior(vertexProcessingType), backBufferFormat));
}
