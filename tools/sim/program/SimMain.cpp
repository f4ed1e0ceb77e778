// hgsim [options]: plays rounds of the game with nothing drawn, as fast as they go, and prints
// a table of what came of them: rounds won per side and fighter pair, round lengths, the
// longest combos, each fighter's share, and a summary line. Side 0 is a newcomer (a scripted
// player pressing keys at random), an idle player or the computer; side 1 is the computer.
// The same options and seed play the same rounds. See kSimUsage for the options; the game
// folder is the build's by default. It needs no display: SDL_VIDEODRIVER=offscreen runs it
// without one. The exit status is 2 for a bad command line, 1 when the game reported a
// problem (each is written to standard error), else 0.
#include "platform/win32/MessageBox.h"
#include "tools/shell/DisplayToolApp.h"
#include "tools/sim/MatchSimulator.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Frames played between two looks at the message queue (which takes the newcomer's keys).
constexpr int kFramesPerPass = 200;

class SimApp : public DisplayToolApp {
public:
    explicit SimApp(const SimOptions& options)
        : DisplayToolApp("hgsim", m_Simulator), m_Simulator(options) {}

    BOOL InitInstance() override {
        if (!CreateFrameAndDisplay(std::make_unique<DisplayToolFrame>(*this)))
            return FALSE;
        std::string error;
        if (!m_Simulator.Start(error)) {
            std::fprintf(stderr, "hgsim: %s\n", error.c_str());
            return FALSE;
        }
        return TRUE;
    }

    BOOL OnIdle(LONG) override {
        if (m_Simulator.Play(kFramesPerPass))
            return TRUE;
        PrintMatchTable(stdout, m_Simulator.Options(), m_Simulator.Results());
        std::fflush(stdout);
        AfxPostQuitMessage(m_nProblems ? 1 : 0);
        return FALSE;
    }

    void CountProblem() { ++m_nProblems; }

private:
    void BeforeShutdown() override { m_Simulator.Stop(); }

    MatchSimulator m_Simulator;
    int m_nProblems = 0;
};

} // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(argc, argv, HG_GAME_DIR, options, error)) {
        std::fprintf(stderr, "hgsim: %s\n%s", error.c_str(), kSimUsage);
        return 2;
    }
    std::error_code failure;
    if (!std::filesystem::is_directory(std::filesystem::path(options.data) / "dat", failure)) {
        std::fprintf(stderr, "hgsim: %s is not a game folder (it has no dat folder)\n",
                     options.data.c_str());
        return 2;
    }
    std::filesystem::current_path(options.data, failure);
    if (failure) {
        std::fprintf(stderr, "hgsim: %s: %s\n", options.data.c_str(), failure.message().c_str());
        return 2;
    }
    SimApp app(options);
    // What the game would show in a message box is a problem of the data or the machine.
    SetMessageBoxHook([&app](const std::string& text, const std::string& caption, UINT) {
        std::fprintf(stderr, "hgsim: %s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                     text.c_str());
        app.CountProblem();
        return IDOK;
    });
    const int status = AfxWinMain();
    SetMessageBoxHook(nullptr);
    return status;
}
