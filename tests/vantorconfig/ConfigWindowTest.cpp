#include "vantorconfig/ConfigWindow.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"
#include "tests/support/PushedInput.h"
#include "tests/vantorconfig/ConfigFixture.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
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

// Presses and releases a key, a frame each; what the first frame returned.
bool PressKey(ConfigWindow& window, ConfigModel& model, SDL_Scancode key) {
    PushKey(key, true);
    const bool running = window.RunFrame(model);
    PushKey(key, false);
    if (running)
        window.RunFrame(model);
    return running;
}

// A question's title bar lies across the middle of the window, in the colour of what waits
// for the player.
void ExpectQuestionTitle(const Area& title) {
    EXPECT_GT(title.right - title.left, ConfigWindow::kWidth / 3);
    EXPECT_LT(title.bottom - title.top, 30);
    EXPECT_NEAR((title.left + title.right) / 2, ConfigWindow::kWidth / 2, 2);
}

} // namespace

class ConfigWindowTest : public ConfigFixture {
protected:
    void SetUp() override { ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError(); }

    // Starts the input manager on the window; the UI settles its layout over its first frames.
    void Settle(ConfigWindow& window, ConfigModel& model) {
        StartInput(window.Window());
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(window.RunFrame(model));
    }
};

TEST_F(ConfigWindowTest, DrawsTheBindingsAndMarksTheOneWaiting) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    ConfigModel model;
    model.Load();
    Settle(window, model);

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

TEST_F(ConfigWindowTest, PressedKeysBindAndEscapeCancelsAWaitAndNothingElse) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    StartInput(window.Window());
    ConfigModel model;
    model.Load();

    model.StartCapture(1, 4);
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_K));
    EXPECT_EQ(model.GetBinding(1, 4), (HGKeyBinding{0, DIK_K}));

    // Escape ends the wait without binding Escape, and the edit stays.
    model.StartCapture(0, 0);
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_EQ(model.GetBinding(0, 0), (HGKeyBinding{0, DIK_LEFT}));
    EXPECT_EQ(model.GetBinding(1, 4), (HGKeyBinding{0, DIK_K}));
    EXPECT_FALSE(window.IsAskingToSave());

    // SDL hands a key to the input devices as it reads it from the display, and to the event
    // loop a frame later when an earlier round of taking events is still open: the press is
    // polled in one frame, its event comes in the next. Still it only cancels the wait.
    model.StartCapture(0, 1);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    SDL_FlushEvent(SDL_KEYDOWN);
    EXPECT_TRUE(window.RunFrame(model));
    PushKey(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(window.RunFrame(model));
    PushKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(window.RunFrame(model));
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_EQ(model.GetBinding(0, 1), (HGKeyBinding{0, DIK_UP}));
    EXPECT_FALSE(window.IsAskingToSave());
    EXPECT_TRUE(m_boxes.texts.empty());
}

// An input another binding of the player has already is pointed out in a question in the
// middle of the window: Escape picks again, Return keeps it for both; quitting keeps it and
// asks whether to save.
TEST_F(ConfigWindowTest, AnInputBoundTwiceIsPointedOutToKeepOrPickAgain) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    ConfigModel model;
    model.Load();
    Settle(window, model);

    model.StartCapture(0, 4);
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_C)); // player 1's button 2
    ASSERT_TRUE(model.GetDuplicate().has_value());
    window.Draw(model);
    ExpectQuestionTitle(Find(ReadBack(), IsWaiting));

    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(model.GetDuplicate().has_value());
    EXPECT_TRUE(model.IsCapturing(0, 4));
    EXPECT_EQ(model.GetBinding(0, 4), (HGKeyBinding{0, DIK_V}));

    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_C));
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_RETURN));
    EXPECT_FALSE(model.GetDuplicate().has_value());
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_EQ(model.GetBinding(0, 4), (HGKeyBinding{0, DIK_C}));
    EXPECT_EQ(model.GetBinding(0, 5), (HGKeyBinding{0, DIK_C}));
    EXPECT_FALSE(window.IsAskingToSave());

    model.StartCapture(0, 6);
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_Z)); // player 1's button 4
    ASSERT_TRUE(model.GetDuplicate().has_value());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SDLFromHwnd(window.Window())));
    EXPECT_TRUE(window.RunFrame(model));
    EXPECT_TRUE(window.IsAskingToSave());
    EXPECT_FALSE(model.GetDuplicate().has_value());
    EXPECT_EQ(model.GetBinding(0, 6), (HGKeyBinding{0, DIK_Z}));
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(ConfigWindowTest, QuittingWithUnsavedEditsAsksWhetherToSaveThem) {
    StartInput();
    // The ways to quit that the tests can make (Quit is a click); a binding may be waiting
    // when the window is closed, which then stops waiting.
    const struct Ask {
        const char* name;
        bool waiting;
        std::function<bool(ConfigWindow&, ConfigModel&)> ask;
    } asks[] = {
        {"close button", true,
         [](ConfigWindow& window, ConfigModel& model) {
             PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SDLFromHwnd(window.Window())));
             return window.RunFrame(model);
         }},
        {"close button, then SDL's request to quit", false,
         [](ConfigWindow& window, ConfigModel& model) {
             PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SDLFromHwnd(window.Window())));
             PushQuit();
             return window.RunFrame(model);
         }},
        {"Escape", false,
         [](ConfigWindow& window, ConfigModel& model) {
             return PressKey(window, model, SDL_SCANCODE_ESCAPE);
         }},
    };
    const struct Answer {
        const char* name;
        SDL_Scancode key;
        bool ends, saved;
    } answers[] = {
        {"Return saves", SDL_SCANCODE_RETURN, true, true},
        {"D discards", SDL_SCANCODE_D, true, false},
        {"Escape goes back", SDL_SCANCODE_ESCAPE, false, false},
    };
    for (const Ask& ask : asks)
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(ask.name) + ", " + answer.name);
            std::filesystem::remove("settings.ini");
            ConfigWindow window(true);
            ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
            ConfigModel model;
            model.Load();
            model.SetFullScreen(false);
            if (ask.waiting)
                model.StartCapture(0, 3);

            EXPECT_TRUE(ask.ask(window, model));
            EXPECT_TRUE(window.IsAskingToSave());
            EXPECT_FALSE(model.IsCapturing());
            EXPECT_EQ(PressKey(window, model, answer.key), !answer.ends);
            EXPECT_EQ(std::filesystem::exists("settings.ini"), answer.saved);
            if (answer.ends)
                continue;
            EXPECT_FALSE(window.IsAskingToSave());
            EXPECT_FALSE(model.IsFullScreen()); // the edit is still there
            EXPECT_TRUE(ask.ask(window, model));
            EXPECT_TRUE(window.IsAskingToSave());
        }

    // A termination signal ends the program at once, edits or not.
    {
        ConfigWindow window(true);
        ConfigModel model;
        model.SetFullScreen(false);
        PushQuit();
        EXPECT_FALSE(window.RunFrame(model));
        EXPECT_FALSE(window.IsAskingToSave());
    }

    // A save that fails keeps the program, and the edits, with a word on why.
    ConfigWindow window(true);
    ConfigModel model;
    model.Load();
    model.SetFullScreen(false);
    std::filesystem::remove("keyconfig.dat");
    std::filesystem::create_directory("keyconfig.dat");
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SDLFromHwnd(window.Window())));
    EXPECT_TRUE(window.RunFrame(model));
    EXPECT_TRUE(PressKey(window, model, SDL_SCANCODE_RETURN));
    EXPECT_FALSE(window.IsAskingToSave());
    EXPECT_TRUE(model.HasUnsavedEdits());
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(ConfigWindowTest, TheQuestionIsADialogInTheMiddleOfTheWindow) {
    ConfigWindow window(true);
    ASSERT_TRUE(window.IsOpen()) << SDL_GetError();
    ConfigModel model;
    model.SetFullScreen(false);
    Settle(window, model);
    window.Draw(model);
    EXPECT_EQ(Find(ReadBack(), IsWaiting).count, 0);

    // Its title bar, in the colour of what waits for the player, lies across the middle, with
    // the question and the three answers below it.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SDLFromHwnd(window.Window())));
    ASSERT_TRUE(window.RunFrame(model));
    ASSERT_TRUE(window.IsAskingToSave());
    window.Draw(model);
    const std::vector<Pixel> asking = ReadBack();
    const Area title = Find(asking, IsWaiting);
    ExpectQuestionTitle(title);
    EXPECT_GT(title.top, ConfigWindow::kHeight / 4);
    const Area body = Find(asking, [&](const Pixel& p) {
        const auto index = static_cast<int>(&p - asking.data());
        const int x = index % ConfigWindow::kWidth, y = index / ConfigWindow::kWidth;
        return x > title.left && x < title.right && y > title.bottom && y < title.bottom + 80 &&
               (IsText(p) || IsButton(p));
    });
    EXPECT_GT(body.count, 2000);
    EXPECT_LT(body.bottom, ConfigWindow::kHeight * 3 / 4);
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
