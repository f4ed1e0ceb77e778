// The whole game in the test process (tests/app/GameRun.h) with the program's own scenes: a
// probe at the head of every frame's update runs the test's script before the scenes step,
// keys are pushed as a player presses them, the sound is mixed only when the test says so (a
// scene's music plays until the test ends it), and the configuration program's start is
// counted instead of made. A test may start the game at any scene, or just after the scene
// that leads to it, and may put stand-ins in the places of the scenes that follow the one it
// looks at. Frames are drawn only while the test says so (m_bDraw), as most tests look at no
// picture.
#pragma once

#include "app/GameScenes.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "scene/CGameSession.h"
#include "scene/title/COpeningScene.h"
#include "scene/title/ConfigProgram.h"
#include "tests/app/GameRun.h"

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Runs a function at the head of every frame's update.
class FrameProbe : public HGEventObject {
public:
    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        if (id == EVT_UPDATE && onFrame)
            onFrame(++frames);
        return 1;
    }

    std::function<void(int frame)> onFrame;
    int frames = 0;
};

// The game when a scene began (a stand-in, when a scene handed over to one).
struct HandOver {
    SceneKind kind;
    int frame; // of the run
    int playMode, stage, roundsPlayed, arcadeIndex;
    int fighter[2], wins[2], score[2], exgage[2], pants[2];
    std::vector<int> order;
    int fightFrames, damage;
    HGSoundHandle music, ambience;
    // Whether the music last seen in the session still played.
    bool musicPlaying;
};

// Takes the place of a scene, and closes the program in its first update.
class StandInScene : public CScene {
public:
    StandInScene(HGRenderer* renderer, CGameSession* session, SceneKind kind)
        : CScene(renderer, session, kind) {}
    uint32_t Step() override {
        CAppForm::PostCloseToMainWindow();
        return 1;
    }
};

// Takes the place of the scene that leads to the one a test looks at, and hands over to it in
// its first update, as that scene would. The program's first frame finds the keyboard not yet
// acquired, so the first scene of a run never sees a key in its first step; a scene after a
// lead-in does.
class LeadInScene : public CScene {
public:
    LeadInScene(HGRenderer* renderer, CGameSession* session, SceneKind kind, SceneKind next)
        : CScene(renderer, session, kind), m_next(next) {}
    uint32_t Step() override { return ChangeScene(m_next); }

private:
    SceneKind m_next;
};

// The keys of the default bindings.
struct PlayerKeys {
    SDL_Scancode left, up, right, down, button1, button2, button3;
};
inline constexpr PlayerKeys kPlayerKeys[2] = {
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_V,
     SDL_SCANCODE_C, SDL_SCANCODE_X},
    {SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_5, SDL_SCANCODE_R,
     SDL_SCANCODE_E, SDL_SCANCODE_W},
};

inline constexpr SceneKind kAllSceneKinds[] = {
    SceneKind::Opening,  SceneKind::Title,    SceneKind::CharaSel, SceneKind::PreFight,
    SceneKind::Stage,    SceneKind::Victory,  SceneKind::Gameover, SceneKind::TotalScore,
    SceneKind::AllClear, SceneKind::NewPanty,
};

class SceneRunTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        DSoundSetManualMixing(true);
        RegisterGameScenes();
        // The run starts at the test's scene, if it has one; an opening after it is the game's
        // own unless the test stands in for it.
        RegisterSceneFactory(SceneKind::Opening,
                             [this](HGRenderer* renderer, CGameSession* session) -> CScene* {
                                 if (SceneFactory start = std::exchange(m_start, {}))
                                     return start(renderer, session);
                                 if (m_opening)
                                     return m_opening(renderer, session);
                                 return new COpeningScene(renderer, session);
                             });
        SetConfigProgramHook([this] { ++m_nConfigStarts; });
        Root.Subscribe(&m_probe, EVT_UPDATE, 0);
        m_probe.onFrame = [this](int frame) {
            g_pAppForm->m_pRenderer->SetDrawing(m_bDraw);
            // A tap's key goes up in the frame after it went down: the poll between saw it.
            m_bReleasing = !m_tapped.empty();
            for (SDL_Scancode key : m_tapped)
                PushKey(key, false);
            m_tapped.clear();
            if (Session().m_hMusic != -1)
                m_lastMusic = Session().m_hMusic;
            if (m_onFrame)
                m_onFrame(frame);
        };
    }
    void TearDown() override {
        Root.Unsubscribe(&m_probe, EVT_ALL);
        SetConfigProgramHook({});
        for (SceneKind kind : kAllSceneKinds)
            RegisterSceneFactory(kind, {});
        DSoundSetManualMixing(false);
        GameRunTest::TearDown();
    }

    // Runs the game with the script; its exit code.
    int Play(std::function<void(int frame)> script) {
        m_onFrame = std::move(script);
        m_probe.frames = 0;
        m_tapped.clear();
        m_bReleasing = false;
        m_bDraw = false;
        m_handOver.reset();
        m_lastMusic = -1;
        return RunGame();
    }

    // The next run starts at a scene the factory makes, in the opening's place.
    void StartAt(SceneFactory factory) { m_start = std::move(factory); }
    // The next run starts at a scene of the class, in the play mode, after prepare has set the
    // session up.
    template <class Scene>
    void StartAt(int playMode, std::function<void(CGameSession&)> prepare = {}) {
        StartAt(Prepared<Scene>(playMode, std::move(prepare)));
    }
    // The same, but the run starts at a lead-in in the place of the scene of kind `from`, which
    // hands over to the scene of kind `kind` in the first frame: the scene's first step comes in
    // the second frame and sees a key tapped in the first.
    template <class Scene>
    void StartAfter(SceneKind from, SceneKind kind, int playMode,
                    std::function<void(CGameSession&)> prepare = {}) {
        RegisterSceneFactory(kind, Prepared<Scene>(playMode, std::move(prepare)));
        StartAt([from, kind](HGRenderer* renderer, CGameSession* session) -> CScene* {
            return new LeadInScene(renderer, session, from, kind);
        });
    }
    template <class Scene>
    static SceneFactory Prepared(int playMode, std::function<void(CGameSession&)> prepare) {
        return [playMode, prepare](HGRenderer* renderer, CGameSession* session) -> CScene* {
            session->m_nPlayMode = playMode;
            if (prepare)
                prepare(*session);
            return new Scene(renderer, session);
        };
    }

    // Pressed now, released in the next frame: the scenes see it newly pressed in that frame.
    void Tap(SDL_Scancode key) {
        PushKey(key, true);
        m_tapped.push_back(key);
    }
    // A key tapped now goes down and up between two polls while a tap is going on: a new
    // tap must wait for this to be false.
    bool Tapping() const { return !m_tapped.empty() || m_bReleasing; }

    // A script of steps taken one after another: each runs once a frame, only while no tap is
    // going on, until it returns true; after the last, Escape closes the game.
    using Step = std::function<bool()>;
    std::function<void(int)> Steps(std::vector<Step> steps) {
        auto left = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
        return [this, left](int) {
            if (Tapping())
                return;
            if (left->empty()) {
                PressEscape();
                left->push_back([] { return false; });
            } else if (left->front()()) {
                left->pop_front();
            }
        };
    }
    // A step that taps the keys together.
    Step Press(std::initializer_list<SDL_Scancode> keys) {
        std::vector<SDL_Scancode> all(keys);
        return [this, all] {
            for (SDL_Scancode key : all)
                Tap(key);
            return true;
        };
    }
    // A step that waits for the condition.
    static Step Until(std::function<bool()> condition) { return condition; }
    // A step that lets that many frames pass.
    static Step Wait(int frames) {
        auto left = std::make_shared<int>(frames);
        return [left] { return --*left < 0; };
    }
    // A step that runs once.
    static Step Do(std::function<void()> action) {
        return [action] {
            action();
            return true;
        };
    }

    // Stand-ins for the scene of the kind; the hand-over to one is noted in m_handOver.
    void StandIn(SceneKind kind) {
        SceneFactory standIn = [this, kind](HGRenderer* renderer, CGameSession* session) {
            m_handOver = Snapshot(kind, *session);
            // The scene handing over is still the current scene.
            OnHandOver(*m_handOver);
            return new StandInScene(renderer, session, kind);
        };
        if (kind == SceneKind::Opening)
            m_opening = std::move(standIn);
        else
            RegisterSceneFactory(kind, std::move(standIn));
    }
    // The session as it stands when a scene of the kind begins.
    HandOver Snapshot(SceneKind kind, const CGameSession& s) const {
        return HandOver{kind,
                        m_probe.frames,
                        s.m_nPlayMode,
                        s.m_nStage,
                        s.m_nRoundsPlayed,
                        s.m_nArcadeIndex,
                        {s.m_nFighter[0], s.m_nFighter[1]},
                        {s.m_nWins[0], s.m_nWins[1]},
                        {s.m_nScore[0], s.m_nScore[1]},
                        {s.m_nExgage[0], s.m_nExgage[1]},
                        {s.m_nPantsIndex[0], s.m_nPantsIndex[1]},
                        s.m_ArcadeOrder,
                        s.m_nFightFrames,
                        s.m_nDamage,
                        s.m_hMusic,
                        s.m_hAmbience,
                        Sounds()->IsPlaying(m_lastMusic)};
    }
    // What a test notes beside the session when a scene hands over to a stand-in.
    virtual void OnHandOver(HandOver&) {}

    static CGameSession& Session() { return g_pAppForm->m_Session; }
    static HGSoundContainer* Sounds() { return Session().m_pResources->GetSoundContainer(); }
    template <class Scene>
    static Scene* Current() {
        return dynamic_cast<Scene*>(g_pCurrentScene);
    }
    // Whether the back-buffer camera looks at the point from that near to that far, the point
    // lying ahead of it.
    static bool ScreenCameraFrames(const D3DXVECTOR3& point, float nearest, float farthest) {
        const D3DXMATRIX* view = g_pAppForm->m_pScreenCamera->GetMatrix(D3DTS_VIEW);
        D3DXVECTOR3 seen;
        D3DXVec3TransformCoord(&seen, &point, view);
        const float distance = D3DXVec3Length(&seen);
        return seen.z > 0 && distance >= nearest && distance <= farthest;
    }
    // Mixes sound until the music has ended.
    static void EndTheMusic() {
        std::vector<int16_t> out(size_t(22050) * 2);
        for (int second = 0; second < 120 && Sounds()->IsPlaying(Session().m_hMusic); ++second)
            DSoundRender(g_pSoundDevice->GetDirectSound(), out.data(), 22050);
    }

    FrameProbe m_probe;
    // The scene the next run starts at, and what makes an opening after it.
    SceneFactory m_start;
    SceneFactory m_opening;
    // Whether the frames are drawn and presented, from the frame it is set in on.
    bool m_bDraw = false;
    std::function<void(int frame)> m_onFrame;
    std::vector<SDL_Scancode> m_tapped;
    bool m_bReleasing = false;
    std::optional<HandOver> m_handOver;
    HGSoundHandle m_lastMusic = -1; // the music last seen in the session
    int m_nConfigStarts = 0;
};
