// What a player sees of the game on a real X server (Xvfb): the whole picture, in the window
// and in full screen, letterboxed and centred, with and without a window manager, at two
// screen sizes. Each case has an X server of its own, in a process of its own.
#include "tests/app/screen/ScreenRun.h"

#include <chrono>

namespace {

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

class ScreenTest : public ScreenRunTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        StartOnScreen(GetParam().width, GetParam().height, GetParam().windowManager);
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

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{"Bare1280x720", 1280, 720, false},
                                           ScreenCase{"Bare1024x1024", 1024, 1024, false},
                                           ScreenCase{"Managed1280x720", 1280, 720, true},
                                           ScreenCase{"Managed1024x1024", 1024, 1024, true}),
                         [](const auto& info) { return std::string(info.param.name); });
