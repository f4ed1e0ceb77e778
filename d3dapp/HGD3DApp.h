// The Direct3D application object: owns the Direct3D object and device and everything about
// their life (choosing adapter, device and mode, creating the device, resetting it after a
// loss, switching between the window and full screen), pausing, and reporting failures in
// message boxes. It sends the five device-lifecycle messages to every listener registered
// with it:
//   creation   "InitDeviceObjects", "RestoreDeviceObjects"
//   reset      "InvalidateDeviceObjects", (the reset), "RestoreDeviceObjects"
//   release    "InvalidateDeviceObjects", "DeleteDeviceObjects"
//   shut-down  "FinalCleanup"
// There is one instance, published as g_pD3DApp and as the engine's device provider; everyone
// reaches the device as its m_pDevice.
//
// Use: give it the render window (m_hWnd; the device window in the window) and the focus
// window (m_hWndFocus; the device window in full screen, which may be the same window), set
// the options below, call CreateDisplay; then RenderCycle on every idle pass while m_bActive;
// ToggleFullscreen, ForceWindowed and SelectDeviceByDialog (paused) on request; at the end
// CleanupEnvironment, then FinalCleanup. The program must close when IsQuitRequested() (a request
// to close is posted to the application's message loop too). The application's message loop is the
// program's: the object has none of its own.
#pragma once

#include "d3dapp/FrameworkErrors.h"
#include "d3dapp/HGD3DEnumeration.h"
#include "d3dapp/HGD3DSettings.h"
#include "engine/core/HGDeviceProvider.h"
#include "engine/core/HGMessageSender.h"
#include "platform/classlib/CCriticalSection.h"
#include "platform/classlib/CString.h"
#include "platform/d3d9/D3D9.h"

#include <string>

class HGD3DApp : public HGMessageSender, public HGDeviceProvider {
public:
    // Needs no display: the device is made by CreateDisplay. Paused (count 1) until then.
    HGD3DApp();
    // Releases the enumeration's lists, the Direct3D object if still held, and a window of
    // its own. The device must have been released (CleanupEnvironment) before.
    ~HGD3DApp() override;
    HGD3DApp(const HGD3DApp&) = delete;
    HGD3DApp& operator=(const HGD3DApp&) = delete;

    // Overridable steps. The base versions of the device-object steps send the message of
    // the same name; RestoreDeviceObjects sets the device defaults (DeviceDefaults.h) first.
    // Overrides call the base.

    // Prepares the windows for the mode about to be used (m_bWindowed): the base has nothing
    // to do, as the device itself puts its window into and out of full screen.
    virtual void AdaptWindowToMode();
    // Counts a frame; once a second, m_fFPS and m_strFrameStats.
    virtual void UpdateFrameStats();
    // Whether a vertex-processing behaviour (D3DCREATE_* flags) on a back-buffer format is
    // acceptable: S_OK, or a failure to leave it out. The base accepts everything.
    virtual HRESULT AcceptDeviceSettings(const D3DCAPS9& caps, DWORD behavior, D3DFORMAT format);
    // Once, before the first device.
    virtual HRESULT InitOnce();
    virtual HRESULT InitDeviceObjects();
    virtual HRESULT RestoreDeviceObjects();
    // The work of one pass with a working device, and the pacing and presenting of a frame.
    virtual HRESULT StepFrame();
    virtual HRESULT PaceAndPresent();
    virtual HRESULT InvalidateDeviceObjects();
    virtual HRESULT DeleteDeviceObjects();
    virtual HRESULT FinalCleanup();
    // Creates the Direct3D object, enumerates, chooses the settings, builds the device and
    // unpauses. Every failure is shown as an error that ends the program and returned; the
    // object then stays paused without a device.
    virtual HRESULT CreateDisplay(HINSTANCE instance);
    // Counts pauses: active only while the count is 0; the timer stands still meanwhile.
    virtual void SetPaused(bool paused);

    // The best window settings on the desktop's format (HAL preferred, and a back buffer of
    // the desktop's format), or the best full-screen settings (preferably 640x480 at the
    // desktop's refresh rate). Each sets its record and makes it current when it finds one.
    bool FindBestWindowedMode(bool requireHAL, bool requireREF);
    bool FindBestFullscreenMode(bool requireHAL, bool requireREF);
    // Both records; full screen current when wanted (or when there is no window choice).
    // HGERR_NOCOMPATIBLEDEVICES when neither exists.
    HRESULT ChooseInitialSettings();
    // Creates the device of the current settings and its objects. A HAL device that fails
    // falls back to a reference device in the window, after a warning.
    HRESULT BuildEnvironment();
    void BuildPresentParameters();
    // Invalidates, resets the device with m_PresentParams and restores.
    HRESULT ResetEnvironment();
    // Switches between the window and full screen. When the switch fails the program goes
    // on in the window with a new device (after a warning), or ends if even that fails.
    HRESULT ToggleFullscreen();
    // Back to the window from full screen (the full-screen device lost its screen).
    HRESULT ForceWindowed();
    // Shows the device settings dialog (HGD3DSettingsDialog) with the current settings in the
    // render window, first going to the window from full screen. Cancel changes nothing (from
    // full screen it goes back there); OK takes the dialog's settings and builds the device
    // anew, even when nothing changed. A device that cannot be built is an error that ends the
    // program (the object is then left without a device); a failed switch between the window
    // and full screen has been shown already and gives E_FAIL.
    HRESULT SelectDeviceByDialog();
    // One idle pass: recovers a lost device, then StepFrame, PaceAndPresent and
    // UpdateFrameStats. Does nothing without a device.
    HRESULT RenderCycle();
    // Invalidates and deletes the device objects as far as they were made, and releases
    // the device.
    void CleanupEnvironment();
    // Shows the code's text in a message box with m_strWindowTitle as caption and returns
    // the code. HGERRKIND_EXIT adds the closing line, closes the program and mutes every
    // later error.
    HRESULT ShowError(HRESULT code, HGErrorKind kind);
    // Shows a message box in the render window over the paused picture (every box of the
    // program while this object exists: MessageBoxA's presenter); false when there is no
    // render window or the box cannot be drawn in it, and the system's box is shown instead.
    bool ShowBoxInWindow(const std::string& text, const std::string& caption, UINT type);

    IDirect3DDevice9* GetDevice() const override { return m_pDevice; }
    const D3DCAPS9& GetCaps() const override { return m_Caps; }
    CCriticalSection* GetLock() override { return &m_Lock; }

    bool IsQuitRequested() const { return m_bQuitRequested; }
    int GetPauseCount() const { return m_nPauseCount; }

    // The enumeration's confirm callback: maps the vertex-processing type to its behaviour
    // flags and asks g_pD3DApp's AcceptDeviceSettings.
    static bool ConfirmDeviceCallback(const D3DCAPS9& caps, int vertexProcessingType,
                                      D3DFORMAT backBufferFormat);

    IDirect3D9* m_pD3D = nullptr;
    IDirect3DDevice9* m_pDevice = nullptr;
    // Taken by the texture cache around its look-up and insert, and by the sound cache
    // around its look-up.
    CCriticalSection m_Lock;
    // The caps of the created device.
    D3DCAPS9 m_Caps{};
    HGD3DEnumeration m_d3dEnumeration;
    HGD3DSettings m_d3dSettings;
    bool m_bWindowed = true;
    bool m_bActive = false;
    bool m_bDeviceLost = false;
    bool m_bIgnoreSizeChange = false;
    bool m_bDeviceObjectsInited = false;
    bool m_bDeviceObjectsRestored = false;
    D3DPRESENT_PARAMETERS m_PresentParams{};
    HWND m_hWnd = nullptr;
    HWND m_hWndFocus = nullptr;
    D3DSURFACE_DESC m_d3dsdBackBuffer{};
    DWORD m_dwCreateFlags = 0;
    // The render window's client area on the screen and its size, saved by CreateDisplay
    // for the return to the window.
    RECT m_rcWindowBounds{};
    RECT m_rcWindowClient{};
    float m_fTime = 0.0f;
    float m_fElapsedTime = 0.0f;
    float m_fFPS = 0.0f;
    // "HAL (sw vp): " and the adapter's description, cut to 89 characters.
    char m_strDeviceStats[90] = {};
    // "60.00 fps (640x480), X8R8G8B8 (D16)" (FrameStatsText.h).
    CString m_strFrameStats;
    const char* m_strWindowTitle = "D3D9 Application";
    int m_dwCreationWidth = 400;
    int m_dwCreationHeight = 300;
    bool m_bShowCursorWhenFullscreen = false;
    bool m_bClipCursorWhenFullscreen = true;
    bool m_bStartFullscreen = false;

private:
    HRESULT CreateDevice(DWORD behaviorFlags);
    // After a new device or a reset: the back buffer's description and the cursor.
    void ReadBackBufferDesc();
    void SetCursorForMode();
    void BuildDeviceStats();
    // Releases the Direct3D object and shows an error that ends the program.
    HRESULT FailCreateDisplay(HRESULT code);
    // Makes the window record current and gives the render window back its place.
    void ReturnToWindow();
    // After a failed switch: a new device in the window. With it the failure is shown as a
    // warning; without it the program ends.
    HRESULT RecoverInWindow(HRESULT failure);
    void RequestQuit();

    int m_nPauseCount = 0;
    bool m_bErrorsMuted = false;
    bool m_bQuitRequested = false;
    HWND m_hOwnWindow = nullptr;
    DWORD m_dwStatsFrames = 0;
    double m_fStatsTime = 0.0;
};

extern HGD3DApp* g_pD3DApp;
