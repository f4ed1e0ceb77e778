// Runs the game's self-running cycle (the opening, the title left alone, the demonstration fight,
// and round to the opening again) for many cycles, as fast as it goes and without drawing, and
// prints after each the demonstration's stage and fighters (picked at random) and the memory:
// the resident set and the heap in use. After the first cycles, which fill what lives for the
// program's whole life, the figures should stay flat; drawing, the device and the software
// renderer keep the programs they make for each new combination of states, so the first fight
// on a stage may still add a little.
//
//     build/tests/app/soak/soak_cycle [cycles] [--draw] [--audio]     (12 cycles unless given)
//
// --draw draws and presents every frame on the off-screen device. The sound is mixed by hand, a
// frame's time in each frame; with --audio the audio output mixes it on its own thread in real
// time instead (the title then waits for its music as long as it lasts).
#include "app/CAppForm.h"
#include "app/CGameApp.h"
#include "app/GameScenes.h"
#include "engine/render/HGRenderer.h"
#include "engine/sound/HGSoundDevice.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "scene/CGameSession.h"
#include "scene/CScene.h"
#include "scene/SceneServices.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SteppingClock.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Allocated and not freed, small blocks and those mapped on their own alike.
double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1048576.0;
}

// At the head of every frame's update: the frame is drawn or not, the sound mixed by hand for
// one frame's time (so the title's music ends as it would), and each new opening ends a cycle.
class CycleProbe : public HGEventObject {
public:
    CycleProbe(int cycles, bool draw, bool mix) : m_cycles(cycles), m_bDraw(draw), m_bMix(mix) {}

    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        if (id != EVT_UPDATE || !g_pAppForm)
            return 1;
        ++m_frames;
        g_pAppForm->m_pRenderer->SetDrawing(m_bDraw);
        if (m_bMix && g_pSoundDevice) {
            int16_t out[2 * 368];
            DSoundRender(g_pSoundDevice->GetDirectSound(), out, 368);
        }
        const bool opening = g_pCurrentScene && g_pCurrentScene->GetKind() == SceneKind::Opening;
        if (opening && !m_inOpening && m_cycle++ > 0) {
            const CGameSession* session = SceneServices::Get()->GetSession();
            std::printf("%5d %8d %5d %6d-%d %12.1f %10.2f\n", m_cycle - 1, m_frames,
                        session->m_nStage, session->m_nFighter[0], session->m_nFighter[1],
                        ResidentMegabytes(), HeapMegabytes());
            std::fflush(stdout);
            m_frames = 0;
            if (m_cycle > m_cycles)
                CAppForm::PostCloseToMainWindow();
        }
        m_inOpening = opening;
        return 1;
    }

private:
    int m_cycles;
    bool m_bDraw;
    bool m_bMix;
    int m_cycle = 0;
    int m_frames = 0;
    bool m_inOpening = false;
};

} // namespace

int main(int argc, char** argv) {
    int cycles = 12;
    bool draw = false, audio = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--draw")
            draw = true;
        else if (std::string(argv[i]) == "--audio")
            audio = true;
        else
            cycles = std::atoi(argv[i]);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!KeepVideoRunning()) {
        std::fprintf(stderr, "No video: the game cannot run.\n");
        return 1;
    }
    ScratchFolder folder("soak_cycle");
    // The single-instance lock goes into the scratch folder.
    ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", folder.Path().string());
    for (const char* data : {"dat", "wav"})
        std::filesystem::create_directory_symlink(std::filesystem::path(HG_GAME_DIR) / data, data);
    std::ofstream("settings.ini") << "[HGale]\nFullScreen=0\n";
    MessageBoxRecorder boxes;
    SteppingClock clock;
    SetHostClock(&clock);
    DSoundSetManualMixing(!audio);
    RegisterGameScenes();
    CycleProbe probe(cycles, draw, !audio);
    Root.Subscribe(&probe, EVT_UPDATE, 0);

    std::printf("cycle   frames stage fighters  resident MB    heap MB\n");
    int result = 0;
    {
        CGameApp app;
        result = AfxWinMain();
    }
    Root.Unsubscribe(&probe, EVT_ALL);
    SetHostClock(nullptr);
    for (const std::string& text : boxes.texts)
        std::fprintf(stderr, "message: %s\n", text.c_str());
    return result;
}
