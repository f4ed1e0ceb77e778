// The class library's frame window: a top-level SDL window holding one view, with its
// accelerator table. Frames are OpenGL windows, as the program draws into them.
#pragma once

#include "platform/classlib/CWnd.h"
#include "platform/classlib/KeyState.h"

#include <memory>
#include <vector>

class CFormView;

constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// What a frame window is made with. Only a style with WS_THICKFRAME can be resized.
struct CREATESTRUCT {
    DWORD style;
    LPCSTR lpszName;
};

// An accelerator: a key with its modifiers (fVirt) that sends a command.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// FSHIFT, FCONTROL and FALT as SDL's key modifiers (SDL_Keymod) of a key event give them.
BYTE ModifiersFromKeyMod(WORD keyMod);

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    // Destroys the window if it still exists.
    ~CFrameWnd() override;

    // Lets the frame change the style and title before the window is made. TRUE goes on.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the window: hidden, 640 by 480, titled with the application's name, in the style
    // that PreCreateWindow leaves. FALSE, after a message box that says why, when no display or
    // no OpenGL window is available. The resource id names no resources here.
    virtual BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW);
    // Replaces the accelerator table.
    void LoadAccelTable(std::vector<ACCEL> table);
    // The command of the accelerator of the virtual key pressed with these modifiers (FSHIFT,
    // FCONTROL, FALT; all must match); 0 when there is none.
    WORD FindAccelerator(UINT virtualKey, BYTE modifiers) const;

    // Takes the view (owned from now on): it shows in this frame's window.
    void AddView(CFormView* view);
    CFormView* GetActiveView() const { return m_pView.get(); }
    // The view's initial update; then the frame is shown and the view gets the focus.
    void InitialUpdateFrame();
    void ShowWindow();

    // Commands go to the view first.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Deletes the view, then destroys the SDL window. The end of the application's main
    // window ends the message loop.
    BOOL DestroyWindow() override;

private:
    std::unique_ptr<CFormView> m_pView;
    std::vector<ACCEL> m_Accelerators;
    // The state of the keys, while the window exists.
    std::unique_ptr<CKeyStateWatch> m_pKeyWatch;
};
