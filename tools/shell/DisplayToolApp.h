// The application of a tool that draws with a Direct3D application object of its own (the
// viewer, the match simulator): the class library's application whose main window is one
// frame window, hidden until the tool shows it, in which the object makes its device. The
// device goes while its window still exists: when the program ends or when the window is
// closed, whichever comes first.
#pragma once

#include "d3dapp/HGD3DApp.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"

#include <memory>

class DisplayToolApp;

// The tool's frame window; a tool may handle keys in one of its own.
class DisplayToolFrame : public CFrameWnd {
public:
    explicit DisplayToolFrame(DisplayToolApp& app) : m_App(app) {}
    // Takes the tool down first.
    BOOL DestroyWindow() override;

private:
    DisplayToolApp& m_App;
};

class DisplayToolApp : public CWinApp {
public:
    DisplayToolApp(LPCSTR name, HGD3DApp& display) : CWinApp(name), m_Display(display) {}

    int ExitInstance() override;
    // Takes down what the tool made on the device (BeforeShutdown), then the device; once.
    void Shutdown();

protected:
    // Makes the frame the main window and builds the object's device in it. FALSE, after
    // the reason was shown, when either cannot be made.
    BOOL CreateFrameAndDisplay(std::unique_ptr<DisplayToolFrame> frame);
    virtual void BeforeShutdown() {}

    std::unique_ptr<DisplayToolFrame> m_pFrame;

private:
    HGD3DApp& m_Display;
    bool m_bShutDown = false;
};
