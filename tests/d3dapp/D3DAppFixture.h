// What the tests of the application object share: an application object whose steps can be
// made to fail, a log of the lifecycle messages it sends, a log of the message boxes it
// shows, and a hidden OpenGL window to hold its device.
#pragma once

#include "ManualClock.h"
#include "d3dapp/Direct3DCreator.h"
#include "d3dapp/HGD3DApp.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Names = std::vector<std::string>;

class MessageLog : public HGMessageListener {
public:
    uint32_t OnMessage(const CString* message, uintptr_t, HGMessageSender*) override {
        m_names.push_back(*message);
        return 0;
    }
    // The names since the last call.
    Names Take() { return std::exchange(m_names, {}); }

private:
    Names m_names;
};

struct ShownBox {
    std::string text, caption;
    UINT type;
};

// An application object like the game's: presents each frame and notes a lost device. Its
// RestoreDeviceObjects can be made to fail after the base has run (as a font that cannot be
// made would), separately in the window and in full screen.
class TestApp : public HGD3DApp {
public:
    HRESULT InitOnce() override { return m_initOnceResult; }
    HRESULT RestoreDeviceObjects() override {
        const HRESULT hr = HGD3DApp::RestoreDeviceObjects();
        if (FAILED(hr))
            return hr;
        return m_bWindowed ? m_restoreInWindow : m_restoreInFullscreen;
    }
    HRESULT AcceptDeviceSettings(const D3DCAPS9& caps, DWORD behavior, D3DFORMAT format) override {
        return m_acceptNothing ? E_FAIL : HGD3DApp::AcceptDeviceSettings(caps, behavior, format);
    }
    HRESULT StepFrame() override {
        ++m_steps;
        return S_OK;
    }
    HRESULT PaceAndPresent() override {
        ++m_frames;
        if (m_pDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
            m_bDeviceLost = true;
        return S_OK;
    }
    void AdaptWindowToMode() override { m_adaptations.push_back(m_bWindowed); }

    HRESULT m_initOnceResult = S_OK;
    HRESULT m_restoreInWindow = S_OK;
    HRESULT m_restoreInFullscreen = S_OK;
    bool m_acceptNothing = false;
    int m_steps = 0;
    int m_frames = 0;
    std::vector<bool> m_adaptations; // m_bWindowed at each AdaptWindowToMode
};

// A clock that moves on by a millisecond each time it is read.
class SteppingClock : public HostClock {
public:
    uint64_t NowNanoseconds() override { return m_now += 1000000; }
    void SleepMilliseconds(DWORD milliseconds) override { m_now += milliseconds * 1000000ull; }
    uint64_t m_now = 0;
};

// The lifecycle messages of a new device, of a reset and of a released device.
inline const Names kCreated = {"InitDeviceObjects", "RestoreDeviceObjects"};
inline const Names kReset = {"InvalidateDeviceObjects", "RestoreDeviceObjects"};
inline const Names kReleased = {"InvalidateDeviceObjects", "DeleteDeviceObjects"};

inline Names Concat(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class D3DAppTest : public ::testing::Test {
protected:
    static constexpr int kWindowX = 100;
    static constexpr int kWindowY = 80;

    void SetUp() override {
        ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
        m_window = SDL_CreateWindow("d3dapp", kWindowX, kWindowY, 640, 480,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
            m_boxes.push_back({text, caption, type});
            return IDOK;
        });
        SDL_FlushEvent(SDL_QUIT);
        Prepare(m_app);
    }
    void TearDown() override {
        m_app.CleanupEnvironment();
        SetMessageBoxHook({});
        SetDirect3DCreator({});
        SetHostClock(nullptr);
        SDL_FlushEvent(SDL_QUIT);
        SDL_DestroyWindow(m_window);
    }

    // Gives the application the test's window and the game's depth buffer and logs its
    // messages.
    void Prepare(HGD3DApp& app) {
        app.m_hWnd = app.m_hWndFocus = HwndFromSDL(m_window);
        app.m_d3dEnumeration.m_AppUsesDepthBuffer = true;
        app.m_strWindowTitle = "Harrow！Gale";
        app.AddListener(&m_log);
    }

    // The boxes shown since the last call.
    std::vector<ShownBox> TakeBoxes() { return std::exchange(m_boxes, {}); }
    static bool QuitPosted() { return SDL_HasEvent(SDL_QUIT) == SDL_TRUE; }

    SDL_Window* m_window = nullptr;
    MessageLog m_log;
    std::vector<ShownBox> m_boxes;
    TestApp m_app;
};

// Clears the back buffer, presents it and reads it back: every pixel should be `color`.
inline bool ShowsOnly(IDirect3DDevice9* device, D3DCOLOR color) {
    if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0)) ||
        FAILED(device->Present(nullptr, nullptr, nullptr, nullptr)))
        return false;
    const auto pixels = ReadRenderTarget(device);
    return pixels.size() == 640u * 480u &&
           std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == color; });
}

constexpr const char* kExitLine = "\n\nプログラムを終了します。";
