// Runs the game program inside the test process: the application object over a scratch folder
// that holds the generated data set, with a clock that moves on by itself (so frames come as
// fast as they can be drawn) and an opening scene of the test's own that runs a script frame
// by frame and notes what it sees.
#pragma once

#include "app/CAppForm.h"
#include "app/CGameApp.h"
#include "engine/render/HGDrawable.h"
#include "platform/classlib/CSingleInstanceLock.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"
#include "scene/CScene.h"
#include "scene/SceneFactory.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PushedInput.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SteppingClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Fills the back buffer with one colour when the camera draws it.
class FillDrawable : public HGDrawable {
public:
    void Draw() override {
        g_pD3DApp->m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, m_color, 1.0f, 0);
    }
    D3DCOLOR m_color = 0;
};

// What the test's opening scene does and sees.
struct SceneScript {
    // Runs in the scene's update event, with the number of the frame (from 1).
    std::function<void(int frame)> onFrame;
    std::function<void()> onCreated;
    std::function<void()> onDeleted;
    // In this frame's update the scene hands over to a scene that cannot be made (there is no
    // title scene in these tests): the chain ends.
    int endChainAtFrame = 0;
    int frames = 0;
    std::vector<std::string> messages; // device-lifecycle messages, in order
};

// The colour the scene draws in a frame.
inline D3DCOLOR FrameColor(int frame) {
    return 0xFF004080u | (static_cast<D3DCOLOR>(frame & 0xFF) << 16);
}

class ScriptedScene : public CScene {
public:
    ScriptedScene(HGRenderer* renderer, CGameSession* session, SceneScript& script)
        : CScene(renderer, session, SceneKind::Opening), m_script(script) {
        if (m_script.onCreated)
            m_script.onCreated();
    }
    ~ScriptedScene() override {
        if (m_script.onDeleted)
            m_script.onDeleted();
    }

    uint32_t HandleEvent(uint32_t id, uint32_t arg) override {
        if (id == EVT_UPDATE) {
            const int frame = ++m_script.frames;
            m_fill.m_color = FrameColor(frame);
            if (m_script.onFrame)
                m_script.onFrame(frame);
            if (frame == m_script.endChainAtFrame)
                return ChangeScene(SceneKind::Title);
        } else if (id == EVT_DRAW) {
            m_fill.Submit();
        }
        return CScene::HandleEvent(id, arg);
    }
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        m_script.messages.push_back(*message);
        return CScene::OnMessage(message, arg, sender);
    }

private:
    SceneScript& m_script;
    FillDrawable m_fill;
};

class GameRunTest : public ::testing::Test {
protected:
    GameRunTest()
        : m_folder("app_run"), m_runtimeDir("XDG_RUNTIME_DIR", m_folder.Path().string()) {}

    void SetUp() override {
        ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const char* folder : {"dat", "wav"})
            std::filesystem::create_directory_symlink(std::filesystem::path(HG_GAME_DIR) / folder,
                                                      folder);
        WriteFile("settings.ini", "[HGale]\nFullScreen=0\n");
        SetHostClock(&m_clock);
        RegisterSceneFactory(SceneKind::Opening,
                             [this](HGRenderer* renderer, CGameSession* session) -> CScene* {
                                 return new ScriptedScene(renderer, session, m_script);
                             });
    }
    void TearDown() override {
        RegisterSceneFactory(SceneKind::Opening, {});
        SetHostClock(nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void WriteFile(const char* name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // Runs the program to its end and returns its exit code.
    static int RunGame() {
        CGameApp app;
        return AfxWinMain();
    }

    static SDL_Window* GameWindow() { return SDLFromHwnd(g_pAppForm->m_hFrameWnd); }
    static bool IsFullscreen() {
        return (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    // A key event on the game's window, as SDL queues it.
    static void PushKey(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE) {
        ::PushKey(scancode, down, g_pAppForm->m_hFrameWnd, modifiers);
    }
    static void PressAltEnter() {
        PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
        PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    }
    static void PressEscape() {
        PushKey(SDL_SCANCODE_ESCAPE, true);
        PushKey(SDL_SCANCODE_ESCAPE, false);
    }
    static void PushCloseButton() {
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(GameWindow()));
    }

    // The messages the scene received from the given index on.
    std::vector<std::string> MessagesFrom(size_t index) const {
        const auto& all = m_script.messages;
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(index, all.size())), all.end()};
    }

    ScratchFolder m_folder;
    // The lock file goes into the scratch folder.
    ScopedEnvironment m_runtimeDir;
    MessageBoxRecorder m_boxes;
    SteppingClock m_clock;
    SceneScript m_script;
};
