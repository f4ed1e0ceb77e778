// The device's life in the application object: building it, resetting it, releasing it,
// switching between the window and full screen, and the idle pass that recovers a lost
// device and runs a frame.
#include "d3dapp/HGD3DApp.h"

#include "d3dapp/FrameworkTimer.h"
#include "d3dapp/HGD3DSettingsDialog.h"
#include "d3dapp/SetDeviceCursor.h"
#include "platform/classlib/CWnd.h"
#include "platform/win32/Window.h"

namespace {

// Shows the window at the saved place of the window's rectangle.
void PlaceWindow(HWND window, const RECT& bounds) {
    SetWindowPos(window, HWND_NOTOPMOST, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_SHOWWINDOW);
}

} // namespace

HRESULT HGD3DApp::BuildEnvironment() {
    const HGD3DModeSettings& settings = m_d3dSettings.Current();
    // Without a device combination, the current record has no usable device.
    if (!settings.m_pDeviceCombo)
        return HGERR_NOCOMPATIBLEDEVICES;
    m_bWindowed = m_d3dSettings.m_IsWindowed;
    // The mode is fixed and the windows adapted before the present parameters are built from them.
    AdaptWindowToMode();
    BuildPresentParameters();
    if (settings.m_pDeviceInfo->m_Caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE)
        ShowError(HGERR_NULLREFDEVICE, HGERRKIND_CONTINUE);

    // The record's vertex-processing type becomes its D3DCREATE flags, with MULTITHREADED always
    // added; the combined flags are kept for the device statistics.
    const DWORD flags =
        VertexProcessingBehavior(settings.m_VertexProcessingType) | D3DCREATE_MULTITHREADED;
    HRESULT hr = m_pD3D->CreateDevice(settings.m_pDeviceCombo->m_AdapterOrdinal,
                                      settings.m_pDeviceCombo->m_DevType, m_hWndFocus, flags,
                                      &m_PresentParams, &m_pDevice);
    if (SUCCEEDED(hr)) {
        if (m_bWindowed)
            PlaceWindow(m_hWnd, m_rcWindowBounds);
        m_pDevice->GetDeviceCaps(&m_Caps);
        m_dwCreateFlags = flags;
        BuildDeviceStats();
        ReadBackBufferDesc();
        SetCursorForMode();
        // Each flag is set only after its step succeeds, so CleanupEnvironment undoes just what
        // was done; a failed init deletes here directly because its flag is still false.
        hr = InitDeviceObjects();
        if (FAILED(hr)) {
            DeleteDeviceObjects();
        } else {
            m_bDeviceObjectsInited = true;
            hr = RestoreDeviceObjects();
            if (SUCCEEDED(hr)) {
                m_bDeviceObjectsRestored = true;
                return S_OK;
            }
            // A failed restore is invalidated here; the inited flag is already set, so
            // CleanupEnvironment then deletes.
            InvalidateDeviceObjects();
        }
        CleanupEnvironment();
    }

    // Missing media would be missing with any device; anything else on a hardware device
    // is worth a try on the reference device, in the window.
    if (hr != HGERR_MEDIANOTFOUND && hr != HGERR_FILENOTFOUND &&
        settings.m_pDeviceInfo->m_DevType == D3DDEVTYPE_HAL && FindBestWindowedMode(false, true)) {
        // The retry requires a REF device, and this branch needs HAL, so the recursive call cannot
        // come back here.
        ReturnToWindow();
        ShowError(hr, HGERRKIND_FALLBACK);
        return BuildEnvironment();
    }
    return hr;
}

void HGD3DApp::ReadBackBufferDesc() {
    IDirect3DSurface9* backBuffer = nullptr;
    if (SUCCEEDED(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
        backBuffer->GetDesc(&m_d3dsdBackBuffer);
        backBuffer->Release();
    }
}

void HGD3DApp::SetCursorForMode() {
    if (!m_bWindowed && m_bShowCursorWhenFullscreen) {
        // The device draws the window's own cursor, marked.
        SetDeviceCursor(m_pDevice,
                        reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hWnd, GCLP_HCURSOR)), true);
        m_pDevice->ShowCursor(TRUE);
    }
    // ConfineCursor's second argument is true only in full screen.
    if (m_bClipCursorWhenFullscreen)
        ConfineCursor(m_hWnd, !m_bWindowed);
}

HRESULT HGD3DApp::ResetEnvironment() {
    // Resources restored for the device are invalidated before Reset, as Direct3D 9 requires
    // default-pool resources to be released first. The flag is cleared first so that a failed
    // Reset does not invalidate them a second time.
    if (m_bDeviceObjectsRestored) {
        m_bDeviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    HRESULT hr = m_pDevice->Reset(&m_PresentParams);
    // A failed Reset returns with nothing restored and the restored flag false.
    if (FAILED(hr))
        return hr;
    ReadBackBufferDesc();
    SetCursorForMode();
    if (FAILED(hr = RestoreDeviceObjects())) {
        InvalidateDeviceObjects();
        return hr;
    }
    m_bDeviceObjectsRestored = true;
    return S_OK;
}

void HGD3DApp::CleanupEnvironment() {
    if (!m_pDevice)
        return;
    if (m_bDeviceObjectsRestored) {
        m_bDeviceObjectsRestored = false;
        InvalidateDeviceObjects();
    }
    if (m_bDeviceObjectsInited) {
        m_bDeviceObjectsInited = false;
        DeleteDeviceObjects();
    }
    // A count above zero means other references to the device remain, which is an error that ends
    // the program; the pointer is dropped all the same.
    if (m_pDevice->Release() > 0)
        ShowError(HGERR_NONZEROREFCOUNT, HGERRKIND_EXIT);
    m_pDevice = nullptr;
}

void HGD3DApp::ReturnToWindow() {
    // The settings and the object both switch to the window before the window is adapted and put
    // back at its saved bounds.
    m_d3dSettings.m_IsWindowed = m_bWindowed = true;
    AdaptWindowToMode();
    PlaceWindow(m_hWnd, m_rcWindowBounds);
}

HRESULT HGD3DApp::ToggleFullscreen() {
    // The target is the record of the other mode; without a device or a choice for that mode,
    // nothing changes.
    const HGD3DModeSettings& target =
        m_bWindowed ? m_d3dSettings.m_Fullscreen : m_d3dSettings.m_Windowed;
    if (!m_pDevice || !target.m_pDeviceInfo)
        return E_FAIL;
    const HGDeviceInfo* before = m_d3dSettings.Current().m_pDeviceInfo;
    SetPaused(true);
    // This stays set while the mode change resizes the window, and is cleared whether the switch
    // worked or not.
    m_bIgnoreSizeChange = true;
    m_d3dSettings.m_IsWindowed = m_bWindowed = !m_bWindowed;
    AdaptWindowToMode();

    HRESULT hr;
    // With the same adapter and device type, a Reset with new present parameters is enough;
    // otherwise the device is released and built again.
    if (target.m_pDeviceInfo->m_AdapterOrdinal == before->m_AdapterOrdinal &&
        target.m_pDeviceInfo->m_DevType == before->m_DevType) {
        BuildPresentParameters();
        hr = ResetEnvironment();
    } else {
        CleanupEnvironment();
        hr = BuildEnvironment();
    }
    m_bIgnoreSizeChange = false;
    if (FAILED(hr))
        return RecoverInWindow(hr);
    if (m_bWindowed)
        PlaceWindow(m_hWnd, m_rcWindowBounds);
    SetPaused(false);
    return S_OK;
}

HRESULT HGD3DApp::RecoverInWindow(HRESULT failure) {
    // Only out-of-video-memory keeps its own text; any other failure is shown as a failed reset.
    const HRESULT shown = failure == D3DERR_OUTOFVIDEOMEMORY ? failure : HGERR_RESETFAILED;
    ReturnToWindow();
    CleanupEnvironment();
    const HRESULT rebuilt = BuildEnvironment();
    // The error is shown after the rebuild so that its kind can tell going on from ending; the
    // unpause balances ToggleFullscreen's pause.
    ShowError(shown, SUCCEEDED(rebuilt) ? HGERRKIND_CONTINUE : HGERRKIND_EXIT);
    SetPaused(false);
    return failure;
}

HRESULT HGD3DApp::ForceWindowed() {
    if (m_bWindowed)
        return S_OK;
    if (!FindBestWindowedMode(false, false))
        return E_FAIL;
    m_bWindowed = true;
    SetPaused(true);
    CleanupEnvironment();
    const HRESULT hr = BuildEnvironment();
    SetPaused(false);
    if (FAILED(hr))
        return ShowError(hr, HGERRKIND_EXIT);
    return S_OK;
}

HRESULT HGD3DApp::SelectDeviceByDialog() {
    // The dialog shows in the window, but offers the settings as they were: from full screen,
    // full screen is the current choice, and anything but OK goes back to it. A failed switch
    // has shown its error and either goes on in the window or ends the program.
    HGD3DSettingsDialog dialog(&m_d3dEnumeration, m_d3dSettings);
    const bool fromFullscreen = !m_bWindowed;
    if (fromFullscreen && FAILED(ToggleFullscreen()))
        return E_FAIL;
    if (dialog.ShowDialog(m_hWnd) != IDOK) {
        if (fromFullscreen && FAILED(ToggleFullscreen()))
            return E_FAIL;
        return S_OK;
    }
    m_d3dSettings = dialog.GetSettings();
    m_bWindowed = m_d3dSettings.m_IsWindowed;
    CleanupEnvironment();
    const HRESULT hr = BuildEnvironment();
    if (SUCCEEDED(hr))
        return S_OK;
    // A failed full-screen build goes back to the window so the closing box is shown there.
    if (!m_bWindowed)
        ReturnToWindow();
    return ShowError(hr == D3DERR_OUTOFVIDEOMEMORY ? hr : HGERR_RESETFAILED, HGERRKIND_EXIT);
}

HRESULT HGD3DApp::RenderCycle() {
    if (!m_pDevice)
        return E_FAIL;
    if (m_bDeviceLost) {
        // DEVICELOST means the device cannot be reset yet, so the pass is skipped. DEVICENOTRESET
        // means it can be, so it is reset. Any other failure is returned, and success ends the
        // lost state.
        const HRESULT hr = m_pDevice->TestCooperativeLevel();
        if (hr == D3DERR_DEVICELOST)
            return S_OK;
        if (hr == D3DERR_DEVICENOTRESET) {
            // In the window, the back buffer takes the desktop's format, which may have changed
            // while the device was lost, so the display mode is read again.
            if (m_bWindowed) {
                HGD3DModeSettings& window = m_d3dSettings.m_Windowed;
                m_pD3D->GetAdapterDisplayMode(window.m_pAdapterInfo->m_AdapterOrdinal,
                                              &window.m_DisplayMode);
                m_PresentParams.BackBufferFormat = window.m_DisplayMode.Format;
            }
            // m_bDeviceLost stays set here; the next pass finds the device working and clears it.
            return ResetEnvironment();
        }
        if (FAILED(hr))
            return hr;
        m_bDeviceLost = false;
    }

    const double time = FrameworkTimer(FT_APPLICATION_TIME);
    const double elapsed = FrameworkTimer(FT_ELAPSED_TIME);
    // Zero elapsed time, as while the timer is stopped, skips the frame without stepping or
    // presenting.
    if (elapsed == 0.0)
        return S_OK;
    m_fTime = static_cast<float>(time);
    m_fElapsedTime = static_cast<float>(elapsed);
    HRESULT hr = StepFrame();
    if (SUCCEEDED(hr))
        hr = PaceAndPresent();
    if (FAILED(hr))
        return hr;
    // Statistics count only frames that were stepped and presented.
    UpdateFrameStats();
    return S_OK;
}
