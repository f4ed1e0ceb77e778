// What a player sees of the game on a real X server (Xvfb): the whole picture, in the window
// and in full screen, letterboxed and centred, with and without a window manager, at two
// screen sizes. Each case has an X server of its own, in a process of its own.
#include "tests/app/GameRun.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

// Xlib's names come last: its macros would reach the headers above.
#include <SDL_syswm.h>

#include "tests/support/TestCard.h"

namespace {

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

struct ScreenCase {
    const char* name;
    int width, height;
    bool windowManager;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

constexpr auto kPatience = std::chrono::seconds(20);

} // namespace

class ScreenTest : public GameRunTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        const std::string unavailable = XServer::Unavailable(GetParam().windowManager);
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        m_server.emplace(GetParam().width, GetParam().height);
        ASSERT_TRUE(m_server->IsRunning()) << m_server->Error();
        if (GetParam().windowManager) {
            ASSERT_TRUE(m_server->StartWindowManager(m_folder.Path().string()))
                << m_server->Error();
        }
        m_server->UseForVideo();
        GameRunTest::SetUp();
        m_started = true;
        // As on a first run: the game starts in full screen.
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

    // What is wrong with what the screen shows now, or "" when it shows the whole picture:
    // over the whole display in full screen; otherwise unscaled in a 640 by 480 window, in the
    // middle of the display where no window manager places it.
    std::string CheckScreen(bool fullScreen) const {
        if (IsFullscreen() != fullScreen)
            return fullScreen ? "not in full screen" : "still in full screen";
        const Screenshot shot = m_server->Shoot();
        if (fullScreen)
            return CheckTestCard(shot, Letterbox(shot.width, shot.height), true);
        const ScreenRect window = m_server->WindowRect(GameXWindow());
        if (window.width != 640 || window.height != 480)
            return "the window is " + Describe(window);
        const bool bare = !GetParam().windowManager;
        if (bare && (window.x != (shot.width - 640) / 2 || window.y != (shot.height - 480) / 2))
            return "the window " + Describe(window) + " is not in the middle";
        return CheckTestCard(shot, window, bare);
    }

    std::optional<XServer> m_server;
    bool m_started = false;
};

TEST_P(ScreenTest, ShowsTheWholePictureInFullScreenAndInTheWindow) {
    // Full screen (the first run's), the window after Alt+Enter, full screen again; each is
    // waited for (the window manager and the X server answer in their own time), then the
    // game is closed.
    const bool steps[] = {true, false, true};
    size_t step = 0;
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    m_script.onFrame = [&](int) {
        if (step == std::size(steps))
            return;
        const std::string wrong = CheckScreen(steps[step]);
        if (!wrong.empty() && std::chrono::steady_clock::now() < deadline)
            return;
        EXPECT_EQ(wrong, "") << "step " << step;
        ++step;
        deadline = std::chrono::steady_clock::now() + kPatience;
        if (step < std::size(steps))
            PressAltEnter();
        else
            PushCloseButton();
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(step, std::size(steps));
    EXPECT_TRUE(m_boxes.texts.empty());
}

// A second start while the game's window is minimised brings it back: a helper waits until
// the window manager has hidden the window, starts as a second copy would (asking the running
// game to show itself), waits until the window shows again and closes the game.
TEST_P(ScreenTest, ASecondStartBringsTheMinimisedGameBack) {
    if (!GetParam().windowManager)
        GTEST_SKIP() << "only a window manager minimises windows";
    std::ofstream("settings.ini") << "[HGale]\nFullScreen=0\n";
    std::thread helper;
    bool hidden = false, asked = false, shownAgain = false;
    m_script.onFrame = [&](int frame) {
        if (frame != 1)
            return;
        const unsigned long window = GameXWindow();
        const Uint32 windowID = SDL_GetWindowID(GameWindow());
        SDL_MinimizeWindow(GameWindow());
        helper = std::thread([&, window, windowID] {
            const auto until = [&](bool viewable) {
                const auto deadline = std::chrono::steady_clock::now() + kPatience;
                while (m_server->IsShowing(window) != viewable) {
                    if (std::chrono::steady_clock::now() > deadline)
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return true;
            };
            hidden = until(false);
            asked = hidden && CSingleInstanceLock("HGale").AskHolderToShow();
            shownAgain = asked && until(true);
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE, windowID);
        });
    };
    EXPECT_EQ(RunGame(), 0);
    if (helper.joinable())
        helper.join();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(m_boxes.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{"Bare1280x720", 1280, 720, false},
                                           ScreenCase{"Bare1024x1024", 1024, 1024, false},
                                           ScreenCase{"Managed1280x720", 1280, 720, true},
                                           ScreenCase{"Managed1024x1024", 1024, 1024, true}),
                         [](const auto& info) { return std::string(info.param.name); });
