// The game's application object: one running copy at a time, the document template of the
// game's frame and view, and the idle handler that drives the frames.
#pragma once

#include "platform/classlib/CSingleInstanceLock.h"
#include "platform/classlib/CWinApp.h"

#include <memory>

class CGameApp : public CWinApp {
public:
    CGameApp();

    // While another copy runs: says so in one line on standard error, asks that copy to come
    // to the front and ends. Ends with a message when the data folder is missing. Otherwise opens
    // the frame and the view (which builds the game) and goes on only when the display was made.
    // FALSE ends the program.
    BOOL InitInstance() override;
    // Releases the single-instance lock.
    int ExitInstance() override;
    // Brings the window to the front when another start asked for it; then one pass of the
    // frame cycle. FALSE (wait for events a while) when the window is minimised, the game is
    // paused or its device is lost.
    BOOL OnIdle(LONG count) override;

private:
    std::unique_ptr<CSingleInstanceLock> m_pInstanceLock;
};
