// The cost of a round on each of the five stages, played from the built game folder: one
// fight frame of two computer fighters (the game's update and the drawables' submission alone,
// and the whole frame drawn and presented on the off-screen 640x480 device), and the building
// of a stage scene with the caches empty (the first round of a match) and full (the next
// rounds). Runs off-screen (SDL_VIDEODRIVER is "offscreen" unless set otherwise); times are
// wall-clock times, as the software renderer draws on threads of its own.
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "scene/CGameSession.h"
#include "scene/SceneFactory.h"
#include "scene/SceneServices.h"
#include "scene/stage/CStageScene.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestDeviceProvider.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

// Frames from the round's start to the fight: the controllers are on and the fight camera
// has the view.
constexpr int kLeadIn = 300;
// A demonstration lasts 6000 frames: the fight frames measured fit in it after the lead-in.
constexpr int kFightFrames = 3000;

// The program's services on the off-screen device, as the application sets them up, in the
// game folder.
class Game : public SceneServices {
public:
    Game() {
        std::filesystem::current_path(HG_GAME_DIR);
        m_provider.m_pDevice = m_device.Device();
        if (!m_device.Device())
            return;
        m_device->GetDeviceCaps(&m_provider.m_Caps);
        static int window;
        DSoundSetManualMixing(true);
        CreateSoundDevice(reinterpret_cast<HWND>(&window));
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        HGAttachmentRegistry::Register(CBoundingSphereAttachment::GetKindName(),
                                       &CreateAttachment<CBoundingSphereAttachment>);
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
        m_session = std::make_unique<CGameSession>();
        m_session->m_pResources = std::make_unique<HGResourceMgr>();
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW})
            Root.Subscribe(&m_renderer, id, 0);
        m_renderer.RegisterName("Renderer");
        m_screen = std::make_unique<HGScreenCamera>("SYSTEM");
        m_renderer.InsertCamera(m_screen.get(), 0);
        SceneServices::Set(this);
        RegisterScene<CStageScene>(SceneKind::Stage);
    }
    ~Game() {
        EndRound();
        SceneServices::Set(nullptr);
        m_renderer.RemoveCamera(m_screen.get());
        m_screen.reset();
        Root.Unsubscribe(&m_renderer, EVT_ALL);
        m_renderer.UnregisterName();
        m_session.reset();
        DestroySoundDevice();
    }

    HGRenderer* GetRenderer() override { return &m_renderer; }
    HGScreenCamera* GetScreenCamera() override { return m_screen.get(); }
    CGameSession* GetSession() override { return m_session.get(); }
    void RequestClose() override {}

    bool Ready(benchmark::State& state) {
        if (!m_device.Device())
            state.SkipWithError("no device");
        else if (!m_boxes.texts.empty())
            state.SkipWithError(m_boxes.texts.front().c_str());
        return m_device.Device() && m_boxes.texts.empty();
    }

    // A demonstration round of fighters 0 and 1 on the stage.
    CStageScene* StartRound(int stage) {
        m_session->m_nPlayMode = PLAYMODE_DEMO;
        m_session->m_nFighter[0] = 0;
        m_session->m_nFighter[1] = 1;
        m_session->m_nStage = stage;
        return dynamic_cast<CStageScene*>(
            CreateScene(SceneKind::Stage, &m_renderer, m_session.get()));
    }
    static void EndRound() {
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
    }
    // One frame; drawn and presented, or only its game work done.
    void Frame(bool draw) {
        m_renderer.SetDrawing(draw);
        HGEventObject::PumpEvents();
        if (draw)
            m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    HGResourceMgr* Resources() { return m_session->m_pResources.get(); }

private:
    MessageBoxRecorder m_boxes;
    OffscreenDevice m_device;
    TestDeviceProvider m_provider;
    HGRenderer m_renderer{EVT_DRAW};
    std::unique_ptr<HGScreenCamera> m_screen;
    std::unique_ptr<CGameSession> m_session;
};

Game& TheGame() {
    static Game game;
    return game;
}

// One fight frame: with draw 0 the update and the submissions alone, with 1 the whole frame.
void BM_FightFrame(benchmark::State& state) {
    Game& game = TheGame();
    CStageScene* stage = game.StartRound(static_cast<int>(state.range(0)));
    if (!game.Ready(state) || !stage)
        return Game::EndRound();
    const bool draw = state.range(1) != 0;
    // Nobody falls: the round goes on.
    const auto fight = [&] {
        stage->GetFighter(0)->GetState().m_nVital = 700;
        stage->GetFighter(1)->GetState().m_nVital = 700;
        game.Frame(draw);
    };
    for (int frame = 0; frame < kLeadIn; ++frame)
        fight();
    for (auto _ : state)
        fight();
    Game::EndRound();
}
BENCHMARK(BM_FightFrame)
    ->ArgNames({"stage", "draw"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(kFightFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Building a stage scene, with its data loaded (cold: 1) or cached (0).
void BM_BuildStage(benchmark::State& state) {
    Game& game = TheGame();
    const int stageId = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            game.Resources()->ReleaseAll();
            state.ResumeTiming();
        }
        game.StartRound(stageId);
        state.PauseTiming();
        Game::EndRound();
        state.ResumeTiming();
    }
    game.Ready(state);
}
BENCHMARK(BM_BuildStage)
    ->ArgNames({"stage", "cold"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software renderer with all its threads, as the game runs it.
    setenv("LP_NUM_THREADS", std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
