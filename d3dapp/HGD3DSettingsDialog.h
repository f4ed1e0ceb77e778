// The device settings dialog "Direct3D Settings": the player picks adapter, device, window or
// full screen, adapter format, resolution, refresh rate, back-buffer format, depth/stencil
// format, multisample type and quality, vertex processing and presentation interval, each
// offered only from what the enumeration found. It works on a copy of the application
// object's settings; the application object (SelectDeviceByDialog) reads the edited copy
// after OK.
//
// The lists depend on each other in a chain: each change handler stores the selection in the
// record of the current mode (window or full screen), refills the next list and selects the
// stored value there, else the first item; that selection posts its own change, so the
// handlers run one after another through the dialog's message queue down to the last list.
#pragma once

#include "d3dapp/HGD3DSettings.h"
#include "platform/classlib/CDialog.h"

// The dialog's controls.
constexpr int IDC_DEVICE = 1000;
constexpr int IDC_ADAPTER = 1002;
constexpr int IDC_ADAPTER_FORMAT = 1003;
constexpr int IDC_RESOLUTION = 1004;
constexpr int IDC_MULTISAMPLE_TYPE = 1005;
constexpr int IDC_REFRESH_RATE = 1006;
constexpr int IDC_BACK_BUFFER_FORMAT = 1007;
constexpr int IDC_DEPTH_STENCIL_FORMAT = 1008;
constexpr int IDC_VERTEX_PROCESSING = 1009;
constexpr int IDC_PRESENT_INTERVAL = 1010;
constexpr int IDC_MULTISAMPLE_QUALITY = 1011;
constexpr int IDC_WINDOWED = 1016;
constexpr int IDC_FULLSCREEN = 1018;

class HGD3DSettingsDialog : public CDialog {
public:
    // Keeps the enumeration (not owned) and copies the settings.
    HGD3DSettingsDialog(const HGD3DEnumeration* enumeration, const HGD3DSettings& settings);

    // Shows the dialog modally in the owner window (the render window): IDOK or IDCANCEL,
    // -1 when it cannot be shown.
    int ShowDialog(HWND owner);
    // The settings as the dialog left them.
    const HGD3DSettings& GetSettings() const { return m_d3dSettings; }

    // Lists the adapters and selects the current one (else the first).
    BOOL OnInitDialog() override;
    // The change handlers, OK and Cancel. The last lists of the chain (refresh rate,
    // multisample quality, vertex processing, presentation interval) only store their choice.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    HGD3DModeSettings& Current() { return m_d3dSettings.Current(); }

    void AdapterChanged();
    void DeviceChanged();
    void WindowedFullscreenChanged();
    void AdapterFormatChanged();
    void ResolutionChanged();
    void BackBufferFormatChanged();
    void DepthStencilFormatChanged();
    void MultisampleTypeChanged();

    const HGD3DEnumeration* m_pEnumeration;
    HGD3DSettings m_d3dSettings;
};
