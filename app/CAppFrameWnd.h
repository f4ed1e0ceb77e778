// The program's frame window: fixed size (no sizing border, no maximise box), no menu bar,
// Alt+Enter to switch between the window and full screen, and F2 for the device settings
// dialog.
#pragma once

#include "platform/classlib/CFrameWnd.h"

class CAppFrameWnd : public CFrameWnd {
public:
    // The style becomes exactly WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Loads the frame, stripped of its menu, with the accelerators Alt+Enter for
    // ID_VIEW_FULLSCREEN and F2 for ID_CONFIG_DISPLAY.
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW) override;
    // ID_CONFIG_DISPLAY: the view's OnChangeDevice; the rest as the base.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // In full screen the game first goes back to the window, then the window closes.
    void OnClose() override;
};
