// The whole game in the test process (GameRun.h) with its real opening and title scenes: a
// probe at the head of every frame's update runs the test's script before the scenes step,
// keys are pushed as a player presses them, the sound is mixed only when the test says so
// (the title music plays until the test ends it), the configuration program's start is
// counted instead of made, and stand-ins take the places of the scenes that follow the title.
// Frames are drawn only while the test says so (m_bDraw), as most tests look at no picture.
#pragma once

#include "engine/render/HGRenderer.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "scene/title/COpeningScene.h"
#include "scene/title/CTitleScene.h"
#include "scene/title/ConfigProgram.h"
#include "tests/app/GameRun.h"

#include <optional>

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

// What the game looked like when the title handed over to a scene that follows it.
struct HandOver {
    SceneKind kind;
    int titleFrames; // the title's frame counter
    int playMode, stage, roundsPlayed;
    int fighter[2], exgage[2];
    HGSoundHandle music;
    bool titleMusicPlaying;
};

// Takes the place of a scene the title hands over to, and closes the program in its first
// update.
class StandInScene : public CScene {
public:
    StandInScene(HGRenderer* renderer, CGameSession* session, SceneKind kind)
        : CScene(renderer, session, kind) {}
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override {
        if (id == EVT_UPDATE)
            CAppForm::PostCloseToMainWindow();
        return CScene::HandleEvent(id, arg);
    }
};

// The keys of the default bindings.
struct PlayerKeys {
    SDL_Scancode up, down, button1, button2;
};
inline constexpr PlayerKeys kPlayerKeys[2] = {
    {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_V, SDL_SCANCODE_C},
    {SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_5, SDL_SCANCODE_R, SDL_SCANCODE_E},
};

class TitleRunTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        DSoundSetManualMixing(true);
        RegisterScene<COpeningScene>(SceneKind::Opening);
        RegisterScene<CTitleScene>(SceneKind::Title);
        SetConfigProgramHook([this] { ++m_nConfigStarts; });
        Root.Subscribe(&m_probe, EVT_UPDATE, 0);
        m_probe.onFrame = [this](int frame) {
            g_pAppForm->m_pRenderer->SetDrawing(m_bDraw);
            // A tap's key goes up in the frame after it went down: the poll between saw it.
            m_bReleasing = !m_tapped.empty();
            for (SDL_Scancode key : m_tapped)
                PushKey(key, false);
            m_tapped.clear();
            if (Title())
                m_titleMusic = g_pAppForm->m_Session.m_hMusic;
            if (m_onFrame)
                m_onFrame(frame);
        };
    }
    void TearDown() override {
        Root.Unsubscribe(&m_probe, EVT_ALL);
        SetConfigProgramHook({});
        for (SceneKind kind : {SceneKind::Title, SceneKind::CharaSel, SceneKind::Stage})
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
        return RunGame();
    }

    // Pressed now, released in the next frame: the scenes see it newly pressed in that frame.
    void Tap(SDL_Scancode key) {
        PushKey(key, true);
        m_tapped.push_back(key);
    }
    // A key tapped now goes down and up between two polls while a tap is going on: a new
    // tap must wait for this to be false.
    bool Tapping() const { return !m_tapped.empty() || m_bReleasing; }

    // Stand-ins for the scene of the kind; the hand-over to one is noted in m_handOver.
    void StandIn(SceneKind kind) {
        RegisterSceneFactory(kind, [this, kind](HGRenderer* renderer, CGameSession* session) {
            // The title is still the current scene while its successor is made.
            m_handOver = HandOver{kind,
                                  Title() ? Title()->GetFrameCount() : -1,
                                  session->m_nPlayMode,
                                  session->m_nStage,
                                  session->m_nRoundsPlayed,
                                  {session->m_nFighter[0], session->m_nFighter[1]},
                                  {session->m_nExgage[0], session->m_nExgage[1]},
                                  session->m_hMusic,
                                  Sounds()->IsPlaying(m_titleMusic)};
            return new StandInScene(renderer, session, kind);
        });
    }

    static CTitleScene* Title() { return dynamic_cast<CTitleScene*>(g_pCurrentScene); }
    static COpeningScene* Opening() { return dynamic_cast<COpeningScene*>(g_pCurrentScene); }
    static HGSoundContainer* Sounds() {
        return g_pAppForm->m_Session.m_pResources->GetSoundContainer();
    }
    static CString TitleMotion() {
        return Title() ? Title()->GetTitleModel().GetMotionName() : CString();
    }
    static bool MenuOpen() {
        return TitleMotion() == "MOT_SHOW_COMBO" && Title()->GetTitleModel().IsMotionEnd();
    }
    // Taps button 2 until the title's menu has opened; true once it is open.
    bool TowardsMenu() {
        if (MenuOpen())
            return true;
        if (!Tapping() &&
            (Opening() || TitleMotion() == "MOT_START" || TitleMotion() == "MOT_PUSHBUTTON"))
            Tap(kPlayerKeys[0].button2);
        return false;
    }
    // A script that opens the title's menu, moves the cursor to the item with the player's
    // down and chooses it with the player's button 2.
    std::function<void(int)> Choose(int player, int item) {
        return [this, player, item](int) {
            if (!TowardsMenu() || Tapping())
                return;
            const PlayerKeys& keys = kPlayerKeys[player];
            Tap(Title()->GetCursor() == item ? keys.button2 : keys.down);
        };
    }
    // Mixes sound until every playing sound has ended.
    static void EndTheMusic() {
        std::vector<int16_t> out(size_t(22050) * 2);
        for (int second = 0; second < 120 && Sounds()->IsPlaying(g_pAppForm->m_Session.m_hMusic);
             ++second)
            DSoundRender(g_pSoundDevice->GetDirectSound(), out.data(), 22050);
    }

    FrameProbe m_probe;
    // Whether the frames are drawn and presented, from the frame it is set in on.
    bool m_bDraw = false;
    std::function<void(int frame)> m_onFrame;
    std::vector<SDL_Scancode> m_tapped;
    bool m_bReleasing = false;
    std::optional<HandOver> m_handOver;
    HGSoundHandle m_titleMusic = -1; // the music of the last title seen
    int m_nConfigStarts = 0;
};
