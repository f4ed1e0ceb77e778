// What Present shows in a real window on an X server without a window manager (Xvfb), where
// SDL's record of a window's size and the window itself can differ. Each test has an X server
// of its own, in a process of its own.
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// Xlib's names come last: its macros would reach the headers above.
#include <SDL_syswm.h>

#include "tests/support/TestCard.h"

class PresentOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unavailable = XServer::Unavailable(false);
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        m_server.emplace(1024, 768);
        ASSERT_TRUE(m_server->IsRunning()) << m_server->Error();
        m_server->UseForVideo();
        ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
        m_window = SDL_CreateWindow("PresentOnXTest", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_OPENGL);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
        m_params.BackBufferWidth = 640;
        m_params.BackBufferHeight = 480;
        m_params.BackBufferFormat = D3DFMT_X8R8G8B8;
        m_params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        m_params.hDeviceWindow = HwndFromSDL(m_window);
        m_params.Windowed = TRUE;
        m_params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        D3DPRESENT_PARAMETERS params = m_params;
        ASSERT_EQ(m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_params.hDeviceWindow,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &m_device),
                  D3D_OK);
    }
    void TearDown() override {
        if (m_device) {
            EXPECT_EQ(m_device->Release(), 0u);
        }
        if (m_d3d)
            m_d3d->Release();
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    ScreenRect WindowOnScreen() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(m_window, &info) ? m_server->WindowRect(info.info.x11.window)
                                                    : ScreenRect{};
    }

    // Presents the test card until the screen passes the check (which says what is wrong, or
    // "" when nothing) or time runs out; gives what was last wrong.
    std::string PresentUntil(const std::function<std::string(const Screenshot&)>& check) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string wrong;
        do {
            SDL_PumpEvents();
            DrawTestCard(m_device);
            if (m_device->Present(nullptr, nullptr, nullptr, nullptr) != D3D_OK)
                return "Present failed";
            wrong = check(m_server->Shoot());
        } while (!wrong.empty() && std::chrono::steady_clock::now() < end);
        return wrong;
    }

    // The whole card, unscaled in the 640 by 480 window at `place`, and nothing else.
    std::string ShowsInWindowAt(const ScreenRect& place, const Screenshot& shot) const {
        const ScreenRect window = WindowOnScreen();
        if (window.x != place.x || window.y != place.y || window.width != place.width ||
            window.height != place.height)
            return "the window is " + Describe(window) + ", not " + Describe(place);
        return CheckTestCard(shot, window, true);
    }

    std::optional<XServer> m_server;
    SDL_Window* m_window = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    D3DPRESENT_PARAMETERS m_params{};
};

TEST_F(PresentOnXTest, FitsThePictureToTheWindowAsItReallyIs) {
    const ScreenRect centred{192, 144, 640, 480};
    EXPECT_EQ(PresentUntil([&](const Screenshot& shot) { return ShowsInWindowAt(centred, shot); }),
              "");
    // SDL records the display's size for a full-screen window at once, while no window
    // manager makes the window any larger.
    ASSERT_EQ(SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    ASSERT_EQ(width, 1024);
    EXPECT_EQ(PresentUntil([&](const Screenshot& shot) { return ShowsInWindowAt(centred, shot); }),
              "");
}

TEST_F(PresentOnXTest, FullScreenCoversTheDisplayAndTheWindowComesBackToItsPlace) {
    const ScreenRect centred{192, 144, 640, 480};
    D3DPRESENT_PARAMETERS fullScreen = m_params;
    fullScreen.Windowed = FALSE;
    ASSERT_EQ(m_device->Reset(&fullScreen), D3D_OK);
    EXPECT_EQ(PresentUntil([&](const Screenshot& shot) {
                  const ScreenRect window = WindowOnScreen();
                  if (window.width != shot.width || window.height != shot.height)
                      return "the window is " + Describe(window);
                  return CheckTestCard(shot, Letterbox(shot.width, shot.height), true);
              }),
              "");
    D3DPRESENT_PARAMETERS windowed = m_params;
    ASSERT_EQ(m_device->Reset(&windowed), D3D_OK);
    EXPECT_EQ(PresentUntil([&](const Screenshot& shot) { return ShowsInWindowAt(centred, shot); }),
              "");
}
