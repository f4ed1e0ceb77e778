// A second start of the game on a real X server with a window manager (Xvfb and jwm): the
// running game's window comes back to the front, also from minimised.
#include "tests/app/screen/ScreenRun.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

} // namespace

class SecondStartScreenTest : public ScreenRunTest {
protected:
    void SetUp() override { StartOnScreen(1280, 720, true); }
};

// While the game's window is minimised, a helper waits until the window manager has hidden
// it, starts as a second copy would (asking the running game to show itself), waits until the
// window shows again and closes the game.
TEST_F(SecondStartScreenTest, BringsTheMinimisedGameBack) {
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
            const auto until = [&](bool showing) {
                const auto deadline = std::chrono::steady_clock::now() + kPatience;
                while (m_server->IsShowing(window) != showing) {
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
