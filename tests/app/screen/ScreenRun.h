// The game on an X server of the test's own (Xvfb), with an opening scene that draws the test
// card: what the player sees of it is read back from the screen.
#pragma once

#include "tests/app/GameRun.h"

#include <optional>

// Xlib's names come last: its macros would reach the headers above.
#include <SDL_syswm.h>

#include "tests/support/TestCard.h"

// The test's opening scene, drawing the test card.
class TestCardScene : public ScriptedScene {
public:
    using ScriptedScene::ScriptedScene;

    uint32_t HandleEvent(uint32_t id, uint32_t arg) override {
        if (id != EVT_DRAW)
            return ScriptedScene::HandleEvent(id, arg);
        m_card.Submit();
        return CScene::HandleEvent(id, arg);
    }

private:
    class Card : public HGDrawable {
        void Draw() override { DrawTestCard(g_pD3DApp->m_pDevice); }
    } m_card;
};

class ScreenRunTest : public GameRunTest {
protected:
    // Starts the X server (with a window manager when asked) and the game's set-up on it, as
    // on a first run (full screen), with the test card as the opening. Skips when no X server
    // can be had.
    void StartOnScreen(int width, int height, bool windowManager) {
        const std::string unavailable = XServer::Unavailable(windowManager);
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        m_server.emplace(width, height);
        ASSERT_TRUE(m_server->IsRunning()) << m_server->Error();
        if (windowManager) {
            ASSERT_TRUE(m_server->StartWindowManager(m_folder.Path().string()))
                << m_server->Error();
        }
        m_server->UseForVideo();
        GameRunTest::SetUp();
        m_started = true;
        std::filesystem::remove("settings.ini");
        RegisterSceneFactory(SceneKind::Opening,
                             [this](HGRenderer* renderer, CGameSession* session) -> CScene* {
                                 return new TestCardScene(renderer, session, m_script);
                             });
    }
    void TearDown() override {
        if (m_started)
            GameRunTest::TearDown();
    }

    static unsigned long GameXWindow() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(GameWindow(), &info) ? info.info.x11.window : 0;
    }

    // Where the game's picture lies on the screen: the window's area, or in full screen the
    // whole display's letterbox.
    ScreenRect PictureRect(const Screenshot& shot) const {
        return IsFullscreen() ? Letterbox(shot.width, shot.height)
                              : m_server->WindowRect(GameXWindow());
    }

    std::optional<XServer> m_server;
    bool m_started = false;
};
