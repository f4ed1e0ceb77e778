// The cost of a round on each of the five stages, played from the built game folder: one
// fight frame of two computer fighters (the game's update and the drawables' submission alone,
// and the whole frame drawn and presented on the off-screen 640x480 device), and the building
// of a stage scene with the caches empty (the first round of a match) and full (the next
// rounds); and a fight frame's game work with hundreds of special-move objects alive. Times are
// wall-clock times, as the software renderer draws on threads of its own. Beside them, a title
// frame drawn and presented, the rate the fight frame is held to.
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/CSpecialMove.h"
#include "fighter/MoveCommands.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "scene/SceneFactory.h"
#include "scene/stage/StageProgram.h"
#include "scene/title/CTitleScene.h"
#include "tests/support/BenchmarkMain.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestDeviceProvider.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// Frames from the round's start to the fight: the controllers are on and the fight camera
// has the view.
constexpr int kLeadIn = 300;
// A demonstration lasts 6000 frames: the fight frames measured fit in it after the lead-in.
constexpr int kFightFrames = 3000;

// The program on the off-screen device, in the game folder.
class Game {
public:
    Game() {
        std::filesystem::current_path(HG_GAME_DIR);
        m_provider.m_pDevice = m_device.Device();
        if (!m_device.Device())
            return;
        m_device->GetDeviceCaps(&m_provider.m_Caps);
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
        m_program.emplace(std::make_unique<HGResourceMgr>());
    }

    bool Ready(benchmark::State& state) {
        if (!m_program)
            state.SkipWithError("no device");
        else if (!m_boxes.texts.empty())
            state.SkipWithError(m_boxes.texts.front().c_str());
        return m_program && m_boxes.texts.empty();
    }
    // A demonstration round of fighters 0 and 1 on the stage.
    CStageScene* StartRound(int stage) {
        return m_program ? m_program->StartRound(PLAYMODE_DEMO, 0, 1, stage) : nullptr;
    }
    // One frame; drawn and presented, or only its game work done.
    void Frame(bool draw) {
        m_program->m_renderer.SetDrawing(draw);
        HGEventObject::PumpEvents();
        if (draw)
            m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    HGResourceMgr* Resources() { return m_program->m_session.m_pResources.get(); }
    // The title scene, as the program shows it after its opening.
    CScene* StartTitle() {
        if (!m_program)
            return nullptr;
        RegisterScene<CTitleScene>(SceneKind::Title);
        return CreateScene(SceneKind::Title, &m_program->m_renderer, &m_program->m_session);
    }

private:
    MessageBoxRecorder m_boxes;
    OffscreenDevice m_device;
    TestDeviceProvider m_provider;
    std::optional<StageProgram> m_program;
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
        return StageProgram::EndRound();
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
    StageProgram::EndRound();
}
BENCHMARK(BM_FightFrame)
    ->ArgNames({"stage", "draw"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(kFightFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// One title frame drawn and presented, the title's model playing on; the music the title
// waits for never ends here, so the title stays until the round is ended.
void BM_TitleFrame(benchmark::State& state) {
    Game& game = TheGame();
    CScene* title = game.StartTitle();
    if (!game.Ready(state) || !title)
        return StageProgram::EndRound();
    for (int frame = 0; frame < kLeadIn; ++frame)
        game.Frame(true);
    for (auto _ : state)
        game.Frame(true);
    if (g_pCurrentScene != title)
        state.SkipWithError("the title handed over");
    StageProgram::EndRound();
}
BENCHMARK(BM_TitleFrame)->Iterations(kFightFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The special-move objects under the fighter.
int CountMoves(CFighter& fighter) {
    const auto below = fighter.GetSubscribers().find(EVT_UPDATE);
    if (below == fighter.GetSubscribers().end())
        return 0;
    return static_cast<int>(
        std::count_if(below->second.begin(), below->second.end(), [](HGEventObject* object) {
            return dynamic_cast<CSpecialMove*>(object) != nullptr;
        }));
}

// A fight frame's game work with many special-move objects alive: before each frame (not
// timed) each fighter's first create command makes moves until the fighter has half the
// number alive. Besides the frame's time, the time per live object.
//
// With meet 0 the fighters stand far apart, so that the moves meet nobody: the frame's work is
// the objects' own steps and the judges' walks over their spheres. With meet 1 they fight at
// close range and the moves are guarded or hit as they come: every result makes a spark and
// keeps the hit stop going, which holds the sparks still, so that they pile up and every report
// of a fighter reaches more of them, frame after frame.
void BM_ManyMoves(benchmark::State& state) {
    Game& game = TheGame();
    CStageScene* stage = game.StartRound(0);
    if (!game.Ready(state) || !stage)
        return StageProgram::EndRound();
    const int perSide = static_cast<int>(state.range(0)) / 2;
    const bool meet = state.range(1) != 0;
    // Nobody falls, not even to hundreds of blows in one frame.
    const auto fight = [&] {
        for (int side = 0; side < 2; ++side) {
            CFighterState& fighter = stage->GetFighter(side)->GetState();
            fighter.m_nVital = 1000000;
            if (!meet)
                fighter.m_vPos.x = side ? 500.0f : -500.0f;
        }
        game.Frame(false);
    };
    // As in a round, nobody throws during a hit stop: the fighters are held.
    const auto topUp = [&] {
        if (stage->GetHitStop() > 0)
            return;
        for (int side = 0; side < 2; ++side) {
            CFighter* fighter = stage->GetFighter(side);
            const MoveCommand& command = GetMoveCommands(fighter->GetFighterId()).front();
            for (int alive = CountMoves(*fighter); alive < perSide; ++alive)
                command.create(fighter);
        }
    };
    for (int frame = 0; frame < kLeadIn; ++frame)
        fight();
    for (int frame = 0; frame < kLeadIn; ++frame) {
        topUp();
        fight();
    }
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        fight();
    }
    if (g_pCurrentScene != stage)
        state.SkipWithError("the round ended");
    state.counters["per_object"] =
        benchmark::Counter(double(std::max(2 * perSide, 1)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    StageProgram::EndRound();
}
BENCHMARK(BM_ManyMoves)
    ->ArgNames({"objects", "meet"})
    ->ArgsProduct({{0, 60, 300, 600, 1200}, {0}})
    ->ArgsProduct({{60, 300, 600}, {1}})
    ->Iterations(300)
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
        StageProgram::EndRound();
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
    return RunBenchmarks(argc, argv);
}
