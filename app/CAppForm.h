// The game's view: the window's 640 by 480 picture, the Direct3D application object (its
// HGD3DApp part) and the owner of the game session, the renderer and the back-buffer camera.
// When first shown (OnInitialUpdate) it builds every service of the game in a fixed order and
// starts the first scene; each idle pass of the application runs its frame cycle
// (CheckFullscreenLost, then RenderCycle with StepFrame and PaceAndPresent); its destructor
// tears everything down in a fixed order.
//
// The window takes both device windows: the render window in the window, and in full screen
// the window the device makes desktop-sized.
#pragma once

#include "app/FramePacer.h"
#include "d3dapp/HGD3DApp.h"
#include "platform/classlib/CFormView.h"
#include "scene/CGameSession.h"
#include "scene/SceneServices.h"

class HGRenderer;
class HGScreenCamera;

class CAppForm : public CFormView, public HGD3DApp, public SceneServices {
public:
    static constexpr int PICTURE_WIDTH = 640;
    static constexpr int PICTURE_HEIGHT = 480;

    // Becomes g_pAppForm and the scenes' services. Starts in full screen unless settings.ini (in
    // the current directory) holds FullScreen=0 in section HGale; seeds the random numbers.
    CAppForm();
    // Releases the device and the Direct3D object, then FinalCleanup.
    ~CAppForm() override;

    // Sizes and centres the window, makes the display (nothing more when that fails), then
    // sets the archive key and builds input, sound, the resource caches, the attachment
    // registry, the priority dictionary, the renderer ("Renderer", below Root), the "SYSTEM"
    // camera and the opening scene, in this order.
    void OnInitialUpdate() override;
    // Between the window and full screen.
    void OnViewFullscreen();
    // The device settings dialog, with the game paused meanwhile.
    void OnChangeDevice();
    // In full screen, a device that does not cooperate any more makes the game go back to the
    // window. Returns 0.
    HRESULT CheckFullscreenLost();

    // ID_VIEW_FULLSCREEN: OnViewFullscreen; ID_CHANGE_DEVICE: OnChangeDevice.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Escape released closes the program.
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The mouse cursor is hidden in full screen.
    void AdaptWindowToMode() override;
    // Only software vertex processing on X8R8G8B8 back buffers that can be render targets.
    HRESULT AcceptDeviceSettings(const D3DCAPS9& caps, DWORD behavior, D3DFORMAT format) override;
    // The arrow keys turn the device's world transform, one radian per second.
    HRESULT StepFrame() override;
    // When a frame is due (FramePacer): input, one pump of the event tree, and the picture
    // presented, unless the renderer is not drawing. A lost device is noted; without a current
    // scene afterwards the program closes.
    HRESULT PaceAndPresent() override;
    // After the FinalCleanup message: deletes the camera, the scene, the renderer and the
    // resource caches, and releases input and sound.
    HRESULT FinalCleanup() override;

    // Asks the main window to close; the message loop delivers WM_CLOSE to it in turn.
    static void PostCloseToMainWindow();

    // The scenes' services.
    HGRenderer* GetRenderer() override { return m_pRenderer; }
    HGScreenCamera* GetScreenCamera() override { return m_pScreenCamera; }
    CGameSession* GetSession() override { return &m_Session; }
    // PostCloseToMainWindow.
    void RequestClose() override { PostCloseToMainWindow(); }

    CGameSession m_Session;
    // Up, down, left, right: 1 while held (StepFrame).
    DWORD m_dwArrowKeys[4] = {};
    // Radians turned by the arrow keys.
    float m_fRotationX = 0.0f;
    float m_fRotationY = 0.0f;
    // First argument of every scene constructor.
    HGRenderer* m_pRenderer = nullptr;
    // The camera "SYSTEM" that draws into the back buffer.
    HGScreenCamera* m_pScreenCamera = nullptr;
    HWND m_hRenderArea = nullptr;
    HWND m_hFrameWnd = nullptr;

private:
    FramePacer m_Pacer;
};

extern CAppForm* g_pAppForm;

// The four arrow flags of StepFrame: each 1 only while the form's Direct3D part is active and
// the key is down.
void ReadArrowKeys(const CAppForm* form, DWORD flags[4]);
