#include "vantorconfig/ConfigWindow.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"
#include "tests/support/PushedInput.h"
#include "tests/vantorconfig/ConfigFixture.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

struct Area {
    int count = 0;
    int left = ConfigWindow::kWidth, top = ConfigWindow::kHeight, right = -1, bottom = -1;
};

// The back buffer, row 0 at the top.
std::vector<Pixel> ReadBack() {
    std::vector<Pixel> pixels(ConfigWindow::kWidth * ConfigWindow::kHeight);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, ConfigWindow::kWidth, ConfigWindow::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    std::vector<Pixel> flipped(pixels.size());
    for (int y = 0; y < ConfigWindow::kHeight; ++y)
        std::copy_n(&pixels[(ConfigWindow::kHeight - 1 - y) * ConfigWindow::kWidth],
                    ConfigWindow::kWidth, &flipped[y * ConfigWindow::kWidth]);
    return flipped;
}

template <class Test>
Area Find(const std::vector<Pixel>& pixels, Test test) {
    Area area;
    for (int y = 0; y < ConfigWindow::kHeight; ++y)
        for (int x = 0; x < ConfigWindow::kWidth; ++x)
            if (test(pixels[y * ConfigWindow::kWidth + x])) {
                ++area.count;
                area.left = std::min(area.left, x);
                area.right = std::max(area.right, x);
                area.top = std::min(area.top, y);
                area.bottom = std::max(area.bottom, y);
            }
    return area;
}

bool IsText(const Pixel& p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
bool IsButton(const Pixel& p) {
    return p.b > p.r + 40 && p.b > p.g + 20;
}
bool IsWaiting(const Pixel& p) {
    return p.r > 150 && p.g > 60 && p.g < 150 && p.b < 60;
}

} // namespace

class ConfigWindowTest : public ConfigFixture {
protected:
    void SetUp() override { ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError(); }
};

TEST_F(ConfigWindowTest, DrawsTheBindingsAndMarksTheOneWaiting) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    StartInput(window.Window());
    ConfigModel model;
    model.Load();
    // The UI settles its layout over its first frames.
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(window.RunFrame(model));

    window.Draw(model);
    const std::vector<Pixel> idle = ReadBack();
    EXPECT_GT(Find(idle, IsText).count, 1000);
    const Area buttons = Find(idle, IsButton);
    EXPECT_GT(buttons.count, 16 * 1000); // a button per binding
    EXPECT_LT(buttons.left, ConfigWindow::kWidth / 2);
    EXPECT_GT(buttons.right, ConfigWindow::kWidth * 3 / 4);
    EXPECT_EQ(Find(idle, IsWaiting).count, 0);

    // Player 1's "Up" waits: its button, in the middle column's upper half, turns orange.
    model.StartCapture(0, 1);
    window.Draw(model);
    const Area waiting = Find(ReadBack(), IsWaiting);
    EXPECT_GT(waiting.count, 1000);
    EXPECT_GT(waiting.left, ConfigWindow::kWidth / 4);
    EXPECT_LT(waiting.right, ConfigWindow::kWidth * 3 / 4);
    EXPECT_LT(waiting.bottom, ConfigWindow::kHeight / 2);
    window.Present();
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(ConfigWindowTest, PressedKeysBindAndEscapeCancelsThenQuits) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    StartInput(window.Window());
    ConfigModel model;
    model.Load();

    model.StartCapture(1, 4);
    PushKey(SDL_SCANCODE_K, true);
    EXPECT_TRUE(window.RunFrame(model));
    EXPECT_EQ(model.GetBinding(1, 4), (HGKeyBinding{0, DIK_K}));

    // Escape ends the wait without binding Escape; pressed again, it ends the program.
    model.StartCapture(0, 0);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(window.RunFrame(model));
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_EQ(model.GetBinding(0, 0), (HGKeyBinding{0, DIK_LEFT}));
    PushKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(window.RunFrame(model));
    PushKey(SDL_SCANCODE_ESCAPE, true);
    EXPECT_FALSE(window.RunFrame(model));
    EXPECT_FALSE(window.RunFrame(model)); // and stays ended
}

TEST_F(ConfigWindowTest, ClosingTheWindowEndsTheProgram) {
    const struct Case {
        const char* name;
        Uint32 type;
        Uint8 windowEvent;
        bool ownWindow;
        bool runs;
    } cases[] = {
        {"quit", SDL_QUIT, 0, false, false},
        {"closed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, true, false},
        {"another window closed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, false, true},
        {"moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigWindow window(true);
        ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
        ConfigModel model;
        const Uint32 id = SDL_GetWindowID(SDLFromHwnd(window.Window()));
        if (c.type == SDL_QUIT)
            PushQuit();
        else
            PushWindowEvent(c.windowEvent, c.ownWindow ? id : id + 100);
        EXPECT_EQ(window.RunFrame(model), c.runs);
    }
}
