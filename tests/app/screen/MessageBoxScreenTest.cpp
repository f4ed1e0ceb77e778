// The game's message boxes on a real X server (Xvfb, which has none of the classic X fonts the
// system's box needs): drawn in the game's window over the paused, dimmed picture, in the
// window and in full screen; dismissed with Escape, whose key-up does not reach the game; a
// text shown once is not shown again.
#include "platform/classlib/AfxMessageBox.h"
#include "tests/app/screen/ScreenRun.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
// The frames the game runs after the box before the test closes it.
constexpr int kFramesAfter = 10;
constexpr char kText[] = "HGTextureDrawer::Init failed.\ndat\\Test\\missing.png: the file is "
                         "missing.\nメッセージ";

bool Bright(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) > 0xB0 && ((pixel >> 8) & 0xFF) > 0xB0 && (pixel & 0xFF) > 0xB0;
}

// The card's colour as it shows under the box: darkened.
D3DCOLOR Dimmed(D3DCOLOR color) {
    D3DCOLOR dimmed = 0;
    for (int shift : {0, 8, 16})
        dimmed |= (((color >> shift) & 0xFF) * 105 / 255) << shift;
    return dimmed;
}

} // namespace

class MessageBoxScreenTest : public ScreenRunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartOnScreen(1280, 720, false);
        if (!m_started)
            return;
        WriteFile("settings.ini",
                  GetParam() ? "[HGale]\nFullScreen=1\n" : "[HGale]\nFullScreen=0\n");
        // The boxes are shown, not recorded.
        SetMessageBoxHook(nullptr);
    }

    // The screen, read by the game's thread and the watcher's in turn (Xlib's connection is
    // not shared between threads at once).
    Screenshot Shoot() {
        const std::lock_guard<std::mutex> lock(m_shooting);
        return m_server->Shoot();
    }
    // Where the picture lies, noted by the game's thread for the watcher's.
    ScreenRect NotePicture(const Screenshot& shot) {
        const std::lock_guard<std::mutex> lock(m_shooting);
        return m_picture = PictureRect(shot);
    }

    // What is wrong with the screen while a box is up, or "" when the box is there: in the
    // middle of the picture a box with text, and the picture around it dimmed.
    std::string CheckBox() {
        const Screenshot shot = Shoot();
        ScreenRect picture;
        {
            const std::lock_guard<std::mutex> lock(m_shooting);
            picture = m_picture;
        }
        if (picture.width <= 0 || shot.pixels.empty())
            return "no picture";
        using namespace test_card;
        const auto shown = [&](int x, int y) {
            return shot.At(picture.x + x * picture.width / kWidth,
                           picture.y + y * picture.height / kHeight);
        };
        for (const Marker& marker : kMarkers)
            if (!Near(shown(marker.x + kMarkerSize / 2, marker.y + kMarkerSize / 2),
                      Dimmed(marker.color)))
                return "the picture's corners are not dimmed";
        int bright = 0;
        for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; ++y)
            for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; ++x)
                bright += Bright(shown(x, y));
        return bright > 50 ? "" : "no text in the middle";
    }

    std::mutex m_shooting;
    ScreenRect m_picture;
};

TEST_P(MessageBoxScreenTest, ShowsABoxOverThePausedGameUntilItIsDismissed) {
    std::atomic<int> boxesSeen = 0;
    std::atomic<bool> watching = true;
    std::string boxProblem = "no box was seen";
    // While the game's thread is held by the box, the screen is read from another thread,
    // and the box dismissed as the player would.
    std::thread watcher([&] {
        const auto end = std::chrono::steady_clock::now() + 3 * kPatience;
        // Whether the box is up, and when Escape was last pressed on it: a box that stays up
        // a while after (a slow machine) gets Escape again, but counts once.
        bool up = false;
        auto pressed = std::chrono::steady_clock::now();
        while (watching && std::chrono::steady_clock::now() < end) {
            const std::string problem = CheckBox();
            const auto now = std::chrono::steady_clock::now();
            if (problem.empty() && (!up || now - pressed > std::chrono::seconds(5))) {
                if (!up && boxesSeen++ == 0)
                    boxProblem = "";
                up = true;
                pressed = now;
                PushKey(SDL_SCANCODE_ESCAPE, true);
                PushKey(SDL_SCANCODE_ESCAPE, false);
            } else if (!problem.empty()) {
                up = false;
                if (boxesSeen == 0)
                    boxProblem = problem;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    int boxFrame = 0, cardAgainFrame = 0;
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    m_script.onFrame = [&](int frame) {
        if (boxFrame == 0) {
            // The card is shown first.
            const Screenshot shot = Shoot();
            if (IsFullscreen() == GetParam() &&
                CheckTestCard(shot, NotePicture(shot), false).empty()) {
                boxFrame = frame;
                AfxMessageBox(kText, MB_ICONERROR);
                // Shown once only: this returns at once.
                AfxMessageBox(kText, MB_ICONERROR);
            } else if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the card was not shown";
                PushCloseButton();
            }
            return;
        }
        // The game goes on after the box, the card whole again; the Escape that dismissed the
        // box did not close it.
        if (cardAgainFrame == 0) {
            const Screenshot shot = Shoot();
            if (CheckTestCard(shot, NotePicture(shot), false).empty())
                cardAgainFrame = frame;
        } else if (frame == cardAgainFrame + kFramesAfter) {
            PushCloseButton();
        }
    };
    EXPECT_EQ(RunGame(), 0);
    watching = false;
    watcher.join();
    EXPECT_EQ(boxProblem, "");
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_NE(cardAgainFrame, 0);
    EXPECT_GE(m_script.frames, cardAgainFrame + kFramesAfter);
}

INSTANTIATE_TEST_SUITE_P(Modes, MessageBoxScreenTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "FullScreen" : "Window");
                         });
