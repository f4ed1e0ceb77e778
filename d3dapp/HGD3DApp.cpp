/*
 * Holds the application object's setup and teardown, the base versions of its overridable steps,
 * pausing, error boxes and the statistics strings. The constructor registers the object as the
 * global app, the device provider, the device objects' lifecycle sender and the message-box
 * presenter. The destructor unregisters each of these only where it still points to this object.
 * CreateDisplay runs start-up in a fixed order and routes every failure after the Direct3D object
 * exists through FailCreateDisplay.
 */
#include "d3dapp/HGD3DApp.h"

#include "d3dapp/BoundedCopy.h"
#include "d3dapp/DeviceDefaults.h"
#include "d3dapp/Direct3DCreator.h"
#include "d3dapp/FrameStatsText.h"
#include "d3dapp/FrameworkTimer.h"
#include "engine/core/HGDeviceObject.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

#include <cstdio>

HGD3DApp* g_pD3DApp = nullptr;

namespace {

const CString kInitDeviceObjects = "InitDeviceObjects";
const CString kRestoreDeviceObjects = "RestoreDeviceObjects";
const CString kInvalidateDeviceObjects = "InvalidateDeviceObjects";
const CString kDeleteDeviceObjects = "DeleteDeviceObjects";
const CString kFinalCleanup = "FinalCleanup";

} // namespace

HGD3DApp::HGD3DApp() {
    g_pD3DApp = this;
    HGDeviceProvider::Set(this);
    HGDeviceObject::SetLifecycleSender(this);
    SetMessageBoxPresenter([this](HWND, const std::string& text, const std::string& caption,
                                  UINT type) { return ShowBoxInWindow(text, caption, type); });
    // Starts at pause count 1 with the timer stopped; CreateDisplay's SetPaused(false) brings the
    // count back to 0.
    SetPaused(true);
}

HGD3DApp::~HGD3DApp() {
    if (m_pD3D)
        m_pD3D->Release();
    if (m_hOwnWindow)
        DestroyWindow(m_hOwnWindow);
    // Each global is cleared only if it still refers to this object, so another instance that
    // registered itself later keeps its registration.
    if (HGDeviceObject::GetLifecycleSender() == this)
        HGDeviceObject::SetLifecycleSender(nullptr);
    if (g_pD3DApp == this)
        SetMessageBoxPresenter(nullptr);
    if (HGDeviceProvider::Get() == this)
        HGDeviceProvider::Set(nullptr);
    if (g_pD3DApp == this)
        g_pD3DApp = nullptr;
}

void HGD3DApp::AdaptWindowToMode() {}

void HGD3DApp::UpdateFrameStats() {
    const double now = FrameworkTimer(FT_ABSOLUTE_TIME);
    ++m_dwStatsFrames;
    // Frames are counted on every call, but the rate is computed only once more than a second has
    // passed: 61 frames over 1.016 s gives 60.04 fps.
    if (now - m_fStatsTime <= 1.0)
        return;
    m_fFPS = static_cast<float>(m_dwStatsFrames / (now - m_fStatsTime));
    m_fStatsTime = now;
    m_dwStatsFrames = 0;
    const HGD3DModeSettings& settings = m_d3dSettings.Current();
    m_strFrameStats = FrameStatsText(
        {m_fFPS, m_d3dsdBackBuffer.Width, m_d3dsdBackBuffer.Height, m_d3dsdBackBuffer.Format,
         settings.m_DisplayMode.Format, m_d3dEnumeration.m_AppUsesDepthBuffer,
         settings.m_DepthStencilBufferFormat, settings.m_MultisampleType});
}

HRESULT HGD3DApp::AcceptDeviceSettings(const D3DCAPS9&, DWORD, D3DFORMAT) {
    return S_OK;
}

HRESULT HGD3DApp::InitOnce() {
    return S_OK;
}

HRESULT HGD3DApp::InitDeviceObjects() {
    Send(&kInitDeviceObjects, 0);
    return S_OK;
}

HRESULT HGD3DApp::RestoreDeviceObjects() {
    // The defaults are set before the message goes out, so any state a listener sets is applied
    // after them.
    SetDeviceDefaults(m_pDevice, m_d3dsdBackBuffer);
    Send(&kRestoreDeviceObjects, 0);
    return S_OK;
}

HRESULT HGD3DApp::StepFrame() {
    return S_OK;
}

HRESULT HGD3DApp::PaceAndPresent() {
    return S_OK;
}

HRESULT HGD3DApp::InvalidateDeviceObjects() {
    Send(&kInvalidateDeviceObjects, 0);
    return S_OK;
}

HRESULT HGD3DApp::DeleteDeviceObjects() {
    Send(&kDeleteDeviceObjects, 0);
    return S_OK;
}

HRESULT HGD3DApp::FinalCleanup() {
    Send(&kFinalCleanup, 0);
    return S_OK;
}

HRESULT HGD3DApp::CreateDisplay(HINSTANCE) {
    m_pD3D = CreateDirect3D(31);
    if (!m_pD3D)
        return ShowError(HGERR_NODIRECT3D, HGERRKIND_EXIT);
    // Enumerate needs the Direct3D object and the confirm callback in place first; the callback
    // reaches this object through g_pD3DApp.
    m_d3dEnumeration.m_pD3D = m_pD3D;
    m_d3dEnumeration.m_ConfirmDeviceCallback = ConfirmDeviceCallback;
    HRESULT hr = m_d3dEnumeration.Enumerate();
    if (FAILED(hr))
        return FailCreateDisplay(hr);

    // When no render window was given, the object creates one of its own, which the destructor
    // destroys.
    if (!m_hWnd) {
        m_hOwnWindow = CreateDeviceWindow(m_strWindowTitle, m_dwCreationWidth, m_dwCreationHeight);
        if (!m_hOwnWindow)
            return FailCreateDisplay(HGERR_NOWINDOW);
        m_hWnd = m_hOwnWindow;
    }
    if (!m_hWndFocus)
        m_hWndFocus = m_hWnd;
    // The window's rectangles are saved before any full-screen device changes the window, so
    // PlaceWindow can restore them later.
    GetWindowRect(m_hWnd, &m_rcWindowBounds);
    GetClientRect(m_hWnd, &m_rcWindowClient);

    if (FAILED(hr = ChooseInitialSettings()))
        return FailCreateDisplay(hr);
    FrameworkTimer(FT_START);
    if (FAILED(hr = InitOnce()) || FAILED(hr = BuildEnvironment()))
        return FailCreateDisplay(hr);
    // Drops the constructor's pause count from 1 to 0, which makes the object active and starts
    // the timer.
    SetPaused(false);
    return S_OK;
}

HRESULT HGD3DApp::FailCreateDisplay(HRESULT code) {
    m_pD3D->Release();
    m_pD3D = nullptr;
    m_d3dEnumeration.m_pD3D = nullptr;
    return ShowError(code, HGERRKIND_EXIT);
}

void HGD3DApp::SetPaused(bool paused) {
    m_nPauseCount += paused ? 1 : -1;
    m_bActive = m_nPauseCount == 0;
    // Only the first of nested pauses stops the timer, and only the return to 0 starts it: pause,
    // pause, unpause leaves count 1 with the timer still stopped.
    if (paused && m_nPauseCount == 1)
        FrameworkTimer(FT_STOP);
    if (m_nPauseCount == 0)
        FrameworkTimer(FT_START);
}

HRESULT HGD3DApp::ShowError(HRESULT code, HGErrorKind kind) {
    if (m_bErrorsMuted)
        return code;
    CString text = FrameworkErrorText(code);
    UINT icon = MB_ICONWARNING;
    if (kind == HGERRKIND_EXIT) {
        // Muting happens before the box is shown, so any error raised while it is up, or later,
        // gets no box of its own.
        m_bErrorsMuted = true;
        text += "\n\nプログラムを終了します。";
        icon = MB_ICONERROR;
    } else if (kind == HGERRKIND_FALLBACK) {
        text += "\n\nソフトウェア実行モードに切り替えます。"
                "ただしプログラムの動作が非常に低速になる事があります。";
    }
    MessageBoxA(m_hWnd, text.c_str(), m_strWindowTitle, icon);
    if (kind == HGERRKIND_EXIT)
        RequestQuit();
    return code;
}

void HGD3DApp::RequestQuit() {
    m_bQuitRequested = true;
    PostQuitRequest();
}

void HGD3DApp::BuildDeviceStats() {
    const HGD3DModeSettings& settings = m_d3dSettings.Current();
    const D3DDEVTYPE type = settings.m_pDeviceInfo->m_DevType;
    const bool hal = type == D3DDEVTYPE_HAL;
    const char* typeText = type == D3DDEVTYPE_REF ? "REF" : hal ? "HAL" : "SW";
    const DWORD flags = m_dwCreateFlags;
    const char* processing = "";
    // Pure hardware is tested first because a pure device also carries the hardware flag; on a
    // device that is not HAL, the hardware kinds are labelled simulated.
    if ((flags & D3DCREATE_HARDWARE_VERTEXPROCESSING) && (flags & D3DCREATE_PUREDEVICE))
        processing = hal ? " (pure hw vp)" : " (simulated pure hw vp)";
    else if (flags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
        processing = hal ? " (hw vp)" : " (simulated hw vp)";
    else if (flags & D3DCREATE_MIXED_VERTEXPROCESSING)
        processing = hal ? " (mixed vp)" : " (simulated mixed vp)";
    else if (flags & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        processing = " (sw vp)";
    char description[512] = "";
    if (hal)
        BoundedCopy(description, settings.m_pAdapterInfo->m_AdapterIdentifier.Description,
                    sizeof description);
    // snprintf cuts the text at 89 characters plus the terminator, as in "HAL (hw vp): " followed
    // by the adapter's description; REF and SW devices get no description.
    std::snprintf(m_strDeviceStats, sizeof m_strDeviceStats, "%s%s%s%s", typeText, processing,
                  hal ? ": " : "", description);
}
