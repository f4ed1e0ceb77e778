// hgview [--frames N] [--paused] [--eye X,Y,Z] <game folder> <model> [motion]
//
// Shows a model of the data set in the game folder (a game path, "dat\Title\title.x" or
// "dat/Title/title.x") playing one motion (its first when none is named) in a window, drawn by
// the game's own engine, and prints a line per frame shown: the frame, the attachments alive
// and the hit spheres. Screen overlays (the opening, the title) show as the scenes show them.
//
// Keys: Enter pauses and plays on; Right steps one frame (and pauses); Escape closes.
// --frames N closes after N frames; --paused starts paused; --eye places the camera, which
// looks at (0, 1, 0) (by default from 0,1.2,-5).
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/KeyState.h"
#include "platform/win32/ModuleHandle.h"
#include "tools/viewer/ModelViewer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Options {
    std::string folder, model, motion;
    long frames = 0; // 0: until closed
    bool paused = false;
    D3DXVECTOR3 eye{0, 1.2f, -5};
};

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
            if (options.frames < 1)
                return false;
        } else if (arg == "--paused") {
            options.paused = true;
        } else if (arg == "--eye" && i + 1 < argc) {
            D3DXVECTOR3& e = options.eye;
            if (std::sscanf(argv[++i], "%f,%f,%f", &e.x, &e.y, &e.z) != 3)
                return false;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            names.push_back(arg);
        }
    }
    if (names.size() < 2 || names.size() > 3)
        return false;
    options.folder = names[0];
    options.model = names[1];
    std::replace(options.model.begin(), options.model.end(), '/', '\\');
    if (names.size() == 3)
        options.motion = names[2];
    return true;
}

class ViewerApp;

class ViewerFrame : public CFrameWnd {
public:
    explicit ViewerFrame(ViewerApp& app) : m_App(app) {}
    void OnKeyUp(UINT key, UINT, UINT) override;
    BOOL DestroyWindow() override;

private:
    ViewerApp& m_App;
};

class ViewerApp : public CWinApp {
public:
    explicit ViewerApp(const Options& options) : CWinApp("hgview"), m_Options(options) {}

    BOOL InitInstance() override {
        m_pFrame = std::make_unique<ViewerFrame>(*this);
        if (!m_pFrame->LoadFrame(0))
            return FALSE;
        m_pMainWnd = m_pFrame.get();
        m_pFrame->SetWindowText(("hgview " + m_Options.model).c_str());
        m_pFrame->ShowWindow();
        m_pFrame->SetFocus();
        m_Viewer.m_hWnd = m_Viewer.m_hWndFocus = m_pFrame->GetSafeHwnd();
        if (FAILED(m_Viewer.CreateDisplay(GetModuleHandleA(nullptr))))
            return FALSE;
        m_Viewer.LookFrom(m_Options.eye, {0, 1, 0});
        m_Viewer.SetPlaying(!m_Options.paused);
        m_Viewer.OnReport([](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        std::string error;
        if (!m_Viewer.Load(m_Options.model, m_Options.motion, error)) {
            std::fprintf(stderr, "hgview: %s\n", error.c_str());
            return FALSE;
        }
        return TRUE;
    }

    BOOL OnIdle(LONG) override {
        if (!m_Viewer.m_bActive)
            return FALSE;
        m_Viewer.RenderCycle();
        if (m_Options.frames && ++m_nShown >= m_Options.frames)
            AfxPostQuitMessage(0);
        return TRUE;
    }

    int ExitInstance() override {
        Shutdown();
        return CWinApp::ExitInstance();
    }

    // Releases the device while its window still exists; once.
    void Shutdown() {
        if (m_bShutDown)
            return;
        m_bShutDown = true;
        m_Viewer.CleanupEnvironment();
        m_Viewer.FinalCleanup();
    }

    ModelViewer& Viewer() { return m_Viewer; }

private:
    Options m_Options;
    ModelViewer m_Viewer;
    std::unique_ptr<ViewerFrame> m_pFrame;
    long m_nShown = 0;
    bool m_bShutDown = false;
};

void ViewerFrame::OnKeyUp(UINT key, UINT, UINT) {
    ModelViewer& viewer = m_App.Viewer();
    if (key == VK_RETURN) {
        viewer.SetPlaying(!viewer.IsPlaying());
    } else if (key == VK_RIGHT) {
        viewer.SetPlaying(false);
        viewer.Step();
    } else if (key == VK_ESCAPE) {
        SendMessage(WM_CLOSE);
    }
}

BOOL ViewerFrame::DestroyWindow() {
    m_App.Shutdown();
    return CFrameWnd::DestroyWindow();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: hgview [--frames N] [--paused] [--eye X,Y,Z] <game folder> "
                             "<model> [motion]\n");
        return 2;
    }
    std::error_code failure;
    std::filesystem::current_path(options.folder, failure);
    if (failure) {
        std::fprintf(stderr, "hgview: %s: %s\n", options.folder.c_str(), failure.message().c_str());
        return 2;
    }
    ViewerApp app(options);
    return AfxWinMain();
}
