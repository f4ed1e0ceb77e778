// The program's frame window: fixed size (no sizing border, no maximise box), no menu bar, and
// Alt+Enter to switch between the window and full screen.
#pragma once

#include "platform/classlib/CFrameWnd.h"

class CAppFrameWnd : public CFrameWnd {
public:
    // The style becomes exactly WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Loads the frame, stripped of its menu, with the accelerator Alt+Enter for
    // ID_VIEW_FULLSCREEN.
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW) override;
    // In full screen the game first goes back to the window, then the window closes.
    void OnClose() override;
};
