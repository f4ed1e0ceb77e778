// The view's life: construction, the start-up of every service, commands, and shut-down.
#include "app/CAppForm.h"

#include "app/AppIds.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGEventObject.h"
#include "engine/core/HGFile.h"
#include "engine/core/HGRandom.h"
#include "engine/core/HGScrambledSetting.h"
#include "engine/input/HGInputMgr.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "fighter/GameAttachmentKinds.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/KeyState.h"
#include "platform/win32/Clock.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/ModuleHandle.h"
#include "platform/win32/PrivateProfile.h"
#include "scene/CScene.h"
#include "scene/SceneFactory.h"

#include <cstdio>
#include <ctime>

// Set by the constructor and cleared by the destructor only while it still points at this form.
// The frame window and the application reach the view through it and test it for null first.
CAppForm* g_pAppForm = nullptr;

CAppForm::CAppForm() {
    g_pAppForm = this;
    SceneServices::Set(this);
    m_strWindowTitle = "Harrow！Gale";
    m_dwCreationWidth = 500;
    m_dwCreationHeight = 375;
    m_d3dEnumeration.m_AppUsesDepthBuffer = true;
    // GetPrivateProfileIntA returns the default 1 when the file or key is missing, so full screen
    // is the default. Any non-zero value also means full screen.
    m_bStartFullscreen = GetPrivateProfileIntA("HGale", "FullScreen", 1, GetSettingsPath()) != 0;
    m_bShowCursorWhenFullscreen = false;
    TIMECAPS caps{};
    // Sets the timer to its finest period, so that timeGetTime and Sleep in FramePacer work at
    // that resolution.
    timeGetDevCaps(&caps, sizeof caps);
    timeBeginPeriod(caps.wPeriodMin);
    HGSrand(static_cast<unsigned>(std::time(nullptr)));
}

CAppForm::~CAppForm() {
    // The environment is cleaned up first, then the Direct3D object is released, and FinalCleanup
    // runs last.
    CleanupEnvironment();
    if (m_pD3D) {
        m_pD3D->Release();
        m_pD3D = nullptr;
        // The enumeration keeps its own copy of the pointer, so that copy is cleared too and does
        // not refer to the released object.
        m_d3dEnumeration.m_pD3D = nullptr;
    }
    FinalCleanup();
    // Unregisters only while this form is still the registered one, so a form that replaced it is
    // left alone.
    if (SceneServices::Get() == this)
        SceneServices::Set(nullptr);
    if (g_pAppForm == this)
        g_pAppForm = nullptr;
}

void CAppForm::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    // The scroll size is the 640 by 480 picture, and ResizeParentToFit then sizes the frame around
    // it before the frame is centred.
    SetScrollSizes(MM_TEXT, {PICTURE_WIDTH, PICTURE_HEIGHT});
    ResizeParentToFit(FALSE);
    GetParentFrame()->CenterWindow();
    m_hFrameWnd = GetParentFrame()->GetSafeHwnd();
    m_hRenderArea = GetSafeHwnd();
    // The device renders into the view's own window, while focus goes to the frame.
    HGD3DApp::m_hWnd = m_hRenderArea;
    m_hWndFocus = m_hFrameWnd;
    // Everything below needs the device.
    const HRESULT display = CreateDisplay(GetModuleHandleA(nullptr));
    // On failure the message goes to standard error and none of the services below are built.
    if (FAILED(display)) {
        std::fprintf(stderr,
                     "The display could not be set up (error 0x%08X). The game needs OpenGL 2.1 "
                     "with framebuffer objects, from Mesa or a graphics driver.\n",
                     static_cast<unsigned>(display));
        return;
    }
    HGSrand(static_cast<unsigned>(std::time(nullptr)));
    // The key is set before any of the loads below run.
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    SetMainWindowHandle(m_hFrameWnd);
    HGInputMgr::Init();
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    CreateSoundDevice(m_hFrameWnd);
    // The session owns the resource caches through a unique_ptr, and FinalCleanup resets it.
    m_Session.m_pResources = std::make_unique<HGResourceMgr>();
    RegisterGameAttachmentKinds();
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    m_pRenderer = new HGRenderer(EVT_DRAW);
    // Subscribed for both EVT_UPDATE and EVT_DRAW, so the PumpEvents call of each due frame
    // reaches the renderer.
    Root.Subscribe(m_pRenderer, EVT_UPDATE, 1);
    Root.Subscribe(m_pRenderer, EVT_DRAW, 1);
    m_pRenderer->RegisterName("Renderer");
    m_pScreenCamera = new HGScreenCamera("SYSTEM");
    // FinalCleanup deletes this camera itself, before the renderer.
    m_pRenderer->InsertCamera(m_pScreenCamera, 0);
    // The scene makes itself the current scene.
    CreateScene(SceneKind::Opening, m_pRenderer, &m_Session);
}

void CAppForm::OnViewFullscreen() {
    ToggleFullscreen();
    // The picture size does not change, so the frame is refitted around it after the mode switch.
    ResizeParentToFit(FALSE);
}

void CAppForm::OnChangeDevice() {
    SetPaused(true);
    SelectDeviceByDialog();
    SetPaused(false);
}

BOOL CAppForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only the low word of wParam carries the command ID. The high word tells a menu, an
    // accelerator or a control notification apart.
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case ID_VIEW_FULLSCREEN:
        OnViewFullscreen();
        return TRUE;
    case ID_CHANGE_DEVICE:
        OnChangeDevice();
        return TRUE;
    default:
        return CFormView::OnCommand(wParam, lParam);
    }
}

void CAppForm::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Acting on the release rather than the press means a held key, which repeats its key-down
    // messages, still posts only one close.
    if (nChar == VK_ESCAPE)
        PostCloseToMainWindow();
    CFormView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CAppForm::AdaptWindowToMode() {
    HGD3DApp::AdaptWindowToMode();
    // The base first sets the window up for the mode. Then a true m_bWindowed shows the cursor and
    // a false one hides it.
    ShowMouseCursor(m_bWindowed);
}

HRESULT CAppForm::AcceptDeviceSettings(const D3DCAPS9& caps, DWORD behavior, D3DFORMAT format) {
    if (FAILED(HGD3DApp::AcceptDeviceSettings(caps, behavior, format)))
        return E_FAIL;
    // Pure devices and hardware vertex processing are refused, so software and mixed processing
    // pass.
    if (behavior & (D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING))
        return E_FAIL;
    // Checks that X8R8G8B8 surfaces can be render targets on this adapter and device type while
    // the adapter runs in `format`.
    if (FAILED(m_pD3D->CheckDeviceFormat(caps.AdapterOrdinal, caps.DeviceType, format,
                                         D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8)))
        return E_FAIL;
    // The adapter format itself must also be X8R8G8B8, so an R5G6B5 mode is refused even when the
    // check above passed.
    return format == D3DFMT_X8R8G8B8 ? S_OK : E_FAIL;
}

void CAppForm::PostCloseToMainWindow() {
    // Does nothing when there is no main window yet or any more. Posting lets the current handler
    // return before the window closes.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

HRESULT CAppForm::FinalCleanup() {
    // The scene is deleted while the renderer it was created with still exists. Each pointer is
    // nulled after deletion, so a repeated call, as from the destructor, deletes nothing twice.
    HGD3DApp::FinalCleanup();
    delete m_pScreenCamera;
    m_pScreenCamera = nullptr;
    delete g_pCurrentScene;
    g_pCurrentScene = nullptr;
    delete m_pRenderer;
    m_pRenderer = nullptr;
    m_Session.m_pResources.reset();
    HGInputMgr::Release();
    DestroySoundDevice();
    SetMainWindowHandle(nullptr);
    return S_OK;
}
