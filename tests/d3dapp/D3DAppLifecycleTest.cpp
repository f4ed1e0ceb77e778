/*
 * Follows HGD3DApp through a normal life on a device in the fixture's hidden window: creation in
 * the window or in full screen, switches between the two by reset, a forced return that makes a
 * new device, a lost device, and shutdown. Each test checks the lifecycle messages logged since
 * the last m_log.Take and the flags and present parameters the application keeps. ShowsOnly checks
 * that a cleared frame reaches the back buffer. Timing tests install a ManualClock or
 * SteppingClock through SetHostClock, which controls the time the application reads.
 */
#include "D3DAppFixture.h"
#include "d3dapp/FrameworkTimer.h"
#include "platform/d3d9/DeviceCursor.h"
#include "platform/d3d9/DeviceLoss.h"

#include <algorithm>
#include <cstring>

namespace {

// Compares against the whole SDL_WINDOW_FULLSCREEN_DESKTOP mask, which in SDL2 also holds the
// SDL_WINDOW_FULLSCREEN bit, so plain exclusive full screen does not count.
bool IsFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

} // namespace

// AdaptWindowToMode runs once during creation, while windowed, so m_adaptations records {true}.
// The back buffer follows the 640x480 window, and a D16 depth buffer is made because Prepare asks
// for one.
TEST_F(D3DAppTest, CreatesAWindowedHardwareDeviceAndItsObjects) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    EXPECT_EQ(m_log.Take(), kCreated);
    EXPECT_TRUE(m_app.m_bActive);
    EXPECT_EQ(m_app.GetPauseCount(), 0);
    EXPECT_TRUE(m_app.m_bWindowed);
    EXPECT_TRUE(m_app.m_bDeviceObjectsInited);
    EXPECT_TRUE(m_app.m_bDeviceObjectsRestored);
    ASSERT_NE(m_app.m_pDevice, nullptr);
    EXPECT_EQ(m_app.m_adaptations, std::vector<bool>{true});

    const D3DPRESENT_PARAMETERS& p = m_app.m_PresentParams;
    EXPECT_TRUE(p.Windowed);
    EXPECT_EQ(p.BackBufferWidth, 640u);
    EXPECT_EQ(p.BackBufferHeight, 480u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(p.hDeviceWindow, HwndFromSDL(m_window));
    EXPECT_TRUE(p.EnableAutoDepthStencil);
    EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(p.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u);

    // Software vertex processing: the runtime reports no hardware transform and lighting.
    EXPECT_EQ(m_app.m_dwCreateFlags, D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    // The statistics start with the device type and vertex processing, followed by the adapter's
    // description.
    EXPECT_EQ(std::string(m_app.m_strDeviceStats).rfind("HAL (sw vp): OpenGL on display 1", 0), 0u)
        << m_app.m_strDeviceStats;
    EXPECT_EQ(m_app.m_d3dsdBackBuffer.Width, 640u);
    EXPECT_EQ(m_app.m_d3dsdBackBuffer.Height, 480u);
    EXPECT_GE(m_app.m_Caps.MaxActiveLights, 8u);
    EXPECT_TRUE(ShowsOnly(m_app.m_pDevice, 0xFF204060));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(m_app.IsQuitRequested());
}

// In full screen the back buffer stays 640x480, takes the refresh rate of adapter 0's current mode
// and presents without waiting; the SDL window itself becomes desktop full screen.
TEST_F(D3DAppTest, StartsInFullScreenAt640x480WhenAsked) {
    m_app.m_bStartFullscreen = true;
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    EXPECT_EQ(m_log.Take(), kCreated);
    EXPECT_FALSE(m_app.m_bWindowed);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(m_app.m_pD3D->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    const D3DPRESENT_PARAMETERS& p = m_app.m_PresentParams;
    EXPECT_FALSE(p.Windowed);
    EXPECT_EQ(p.BackBufferWidth, 640u);
    EXPECT_EQ(p.BackBufferHeight, 480u);
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, desktop.RefreshRate);
    EXPECT_EQ(p.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_TRUE(IsFullscreen(m_window));
    EXPECT_TRUE(ShowsOnly(m_app.m_pDevice, 0xFF00FF00));
}

// Asked to show the cursor in full screen, the device shows the window's cursor (the arrow,
// marked), also after a switch back from the window; the window keeps its own.
TEST_F(D3DAppTest, FullScreenShowsTheWindowsCursorOnTheDeviceWhenAsked) {
    m_app.m_bShowCursorWhenFullscreen = true;
    m_app.m_bStartFullscreen = true;
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    const DeviceCursor& cursor = CursorOf(m_app.m_pDevice);
    EXPECT_TRUE(cursor.IsShown());
    EXPECT_EQ(cursor.Width(), 32u);
    EXPECT_EQ(cursor.Height(), 32u);
    ASSERT_EQ(cursor.Pixels().size(), 32u * 32u);
    EXPECT_EQ(cursor.Pixels()[0], 0xFF808080); // the arrow's black tip, marked
    EXPECT_EQ(cursor.Pixels()[31], 0u);        // beside the arrow
    // Out to the window and back into full screen; the cursor must be shown again on the reset
    // device.
    ASSERT_EQ(m_app.ToggleFullscreen(), S_OK);
    ASSERT_EQ(m_app.ToggleFullscreen(), S_OK);
    EXPECT_TRUE(CursorOf(m_app.m_pDevice).IsShown());
}

// Makes four switches. Each resets the same device, logs kReset, leaves the application active and
// unpaused, and ends with AdaptWindowToMode seeing the new mode.
TEST_F(D3DAppTest, SwitchingBetweenWindowAndFullScreenResetsTheDevice) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    for (bool toFullscreen : {true, false, true, false}) {
        SCOPED_TRACE(toFullscreen ? "to full screen" : "to the window");
        IDirect3DDevice9* device = m_app.m_pDevice;
        ASSERT_EQ(m_app.ToggleFullscreen(), S_OK);
        EXPECT_EQ(m_log.Take(), kReset);
        EXPECT_EQ(m_app.m_pDevice, device); // the same device, reset
        EXPECT_EQ(m_app.m_bWindowed, !toFullscreen);
        EXPECT_EQ(m_app.m_adaptations.back(), !toFullscreen);
        EXPECT_EQ(m_app.m_PresentParams.Windowed, !toFullscreen);
        EXPECT_EQ(IsFullscreen(m_window), toFullscreen);
        EXPECT_EQ(m_app.GetPauseCount(), 0);
        EXPECT_TRUE(m_app.m_bActive);
        EXPECT_FALSE(m_app.m_bIgnoreSizeChange);
        EXPECT_EQ(m_app.m_d3dsdBackBuffer.Width, 640u);
        EXPECT_TRUE(ShowsOnly(device, toFullscreen ? 0xFFFF0000 : 0xFF0000FF));
    }
    // After the last switch back, the window sits where SetUp placed it, so full screen does not
    // move it.
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    EXPECT_EQ(x, kWindowX);
    EXPECT_EQ(y, kWindowY);
    EXPECT_TRUE(TakeBoxes().empty());
}

// Unlike ToggleFullscreen, a forced return logs a release and then a new creation, so the device
// objects are made again.
TEST_F(D3DAppTest, ForcedBackToTheWindowWithANewDevice) {
    m_app.m_bStartFullscreen = true;
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    ASSERT_EQ(m_app.ForceWindowed(), S_OK);
    EXPECT_EQ(m_log.Take(), Concat({kReleased, kCreated}));
    EXPECT_TRUE(m_app.m_bWindowed);
    EXPECT_FALSE(IsFullscreen(m_window));
    EXPECT_TRUE(m_app.m_bActive);

    EXPECT_EQ(m_app.ForceWindowed(), S_OK); // already in the window: nothing happens
    EXPECT_TRUE(m_log.Take().empty());
}

// Each row is one RenderCycle. The present in the second row hits the simulated loss, so that
// frame still counts and m_bDeviceLost is set. The third pass neither steps nor presents. The
// fourth resets the device (kReset) but still draws nothing, and only the fifth presents again,
// making frame 3. m_steps equals m_frames in every row, so a frame is stepped only when it is
// presented.
TEST_F(D3DAppTest, ALostDeviceStopsFramesUntilItIsReset) {
    SteppingClock clock;
    SetHostClock(&clock);
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    const struct {
        const char* what;
        bool lose;
        Names messages;
        int frames;
        bool lost;
    } passes[] = {
        {"running", false, {}, 1, false},       {"lost while presenting", true, {}, 2, true},
        {"still lost", false, {}, 2, true},     {"ready for a reset", false, kReset, 2, true},
        {"running again", false, {}, 3, false},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.what);
        if (pass.lose) {
            ASSERT_TRUE(SimulateDeviceLoss(m_app.m_pDevice));
        }
        EXPECT_EQ(m_app.RenderCycle(), S_OK);
        EXPECT_EQ(m_log.Take(), pass.messages);
        EXPECT_EQ(m_app.m_frames, pass.frames);
        EXPECT_EQ(m_app.m_steps, pass.frames);
        EXPECT_EQ(m_app.m_bDeviceLost, pass.lost);
    }
    // SteppingClock moves on by a millisecond at each read, so a frame's elapsed time is above
    // zero.
    EXPECT_GT(m_app.m_fElapsedTime, 0.0f);
    EXPECT_TRUE(TakeBoxes().empty());
}

// The device goes first, logging kReleased, and then the Direct3D object. Its Release returning 0
// shows the application held the last reference.
TEST_F(D3DAppTest, ShutDownReleasesTheDeviceThenCleansUp) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    m_app.CleanupEnvironment();
    EXPECT_EQ(m_log.Take(), kReleased);
    EXPECT_EQ(m_app.m_pDevice, nullptr);
    EXPECT_FALSE(m_app.m_bDeviceObjectsInited);
    EXPECT_FALSE(m_app.m_bDeviceObjectsRestored);
    EXPECT_EQ(m_app.m_pD3D->Release(), 0u);
    // Nulled after the release so nothing later reaches the released object.
    m_app.m_pD3D = nullptr;
    m_app.FinalCleanup();
    EXPECT_EQ(m_log.Take(), Names{"FinalCleanup"});
    EXPECT_TRUE(TakeBoxes().empty());

    // No frame runs without a device.
    EXPECT_TRUE(FAILED(m_app.RenderCycle()));
    EXPECT_EQ(m_app.m_steps, 0);
    EXPECT_EQ(m_app.m_frames, 0);
}

// A back buffer kept from the device holds a reference, so releasing the device in
// CleanupEnvironment does not reach zero. m_pDevice is still cleared, but an ending box is shown
// and a quit is posted.
TEST_F(D3DAppTest, ADeviceStillReferencedAtReleaseEndsTheProgram) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    IDirect3DSurface9* kept = nullptr;
    ASSERT_EQ(m_app.m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &kept), D3D_OK);
    m_app.CleanupEnvironment();
    EXPECT_EQ(m_app.m_pDevice, nullptr);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("A D3D object has a non-zero reference\n"
                                         "count (meaning things were not properly\n"
                                         "cleaned up).") +
                                 kExitLine);
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
    EXPECT_TRUE(m_app.IsQuitRequested());
    EXPECT_TRUE(QuitPosted());
    kept->Release(); // the last reference: the device goes
}

TEST(D3DAppPauseTest, PausesCountAndStopTheTimer) {
    ManualClock clock;
    SetHostClock(&clock);
    FrameworkTimer(FT_START); // another test may have left the process's timer stopped
    FrameworkTimer(FT_RESET);
    HGD3DApp app; // paused until its display exists
    // Traced: the new application starts at count 1 with the timer stopped, so the time is still 0
    // at 1000 ms, and once unpaused it reaches 0.5 at 1500 ms. Two pauses need two unpauses, so
    // the timer stays stopped from 1500 to 4000 ms and reads 0.5 + 0.25 = 0.75 at 4250 ms.
    const struct {
        uint64_t ms;
        int pause; // +1 SetPaused(true), -1 SetPaused(false), 0 nothing
        int count;
        double time;
    } steps[] = {
        {0, 0, 1, 0.0},     {1000, -1, 0, 0.0}, {1500, 0, 0, 0.5},  {1500, +1, 1, 0.5},
        {2000, +1, 2, 0.5}, {3000, -1, 1, 0.5}, {4000, -1, 0, 0.5}, {4250, 0, 0, 0.75},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.ms << " ms");
        clock.SetMilliseconds(s.ms);
        if (s.pause)
            app.SetPaused(s.pause > 0);
        EXPECT_EQ(app.GetPauseCount(), s.count);
        EXPECT_EQ(app.m_bActive, s.count == 0);
        EXPECT_NEAR(FrameworkTimer(FT_APPLICATION_TIME), s.time, 1e-9);
    }
    SetHostClock(nullptr);
}

TEST_F(D3DAppTest, FrameStatisticsOncePerSecond) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    ManualClock clock;
    SetHostClock(&clock);
    clock.SetMilliseconds(10000);
    m_app.UpdateFrameStats(); // the first statistics cover the time since the clock began
    EXPECT_FLOAT_EQ(m_app.m_fFPS, 0.1f);
    EXPECT_EQ(m_app.m_strFrameStats, "0.10 fps (640x480), X8R8G8B8 (D16)");
    // The first call counted one frame over 10 s, giving 0.1 fps. An update needs more than a
    // second: at 11000 ms exactly 1000 ms has passed, so nothing changes. At 11250 ms, 59 + 1 + 1
    // = 61 frames over 1.25 s give 48.80 fps.
    clock.SetMilliseconds(10500);
    for (int i = 0; i < 59; ++i)
        m_app.UpdateFrameStats();
    clock.SetMilliseconds(11000); // not more than a second yet
    m_app.UpdateFrameStats();
    EXPECT_EQ(m_app.m_strFrameStats, "0.10 fps (640x480), X8R8G8B8 (D16)");
    clock.SetMilliseconds(11250);
    m_app.UpdateFrameStats();
    EXPECT_EQ(m_app.m_strFrameStats, "48.80 fps (640x480), X8R8G8B8 (D16)");
}

// With no window given, CreateDisplay makes a 400x300 window titled with m_strWindowTitle and uses
// it as the focus window too.
TEST_F(D3DAppTest, WithoutAWindowItMakesItsOwn) {
    m_app.m_hWnd = m_app.m_hWndFocus = nullptr;
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    ASSERT_NE(m_app.m_hWnd, nullptr);
    EXPECT_EQ(m_app.m_hWndFocus, m_app.m_hWnd);
    EXPECT_NE(m_app.m_hWnd, HwndFromSDL(m_window));
    EXPECT_EQ(m_app.m_PresentParams.BackBufferWidth, 400u);
    EXPECT_EQ(m_app.m_PresentParams.BackBufferHeight, 300u);
    EXPECT_STREQ(SDL_GetWindowTitle(SDLFromHwnd(m_app.m_hWnd)), "Harrow！Gale");

    // The device goes to full screen and back on that window.
    EXPECT_EQ(m_app.ToggleFullscreen(), S_OK);
    EXPECT_FALSE(m_app.m_bWindowed);
    EXPECT_EQ(m_app.ToggleFullscreen(), S_OK);
    EXPECT_TRUE(m_app.m_bWindowed);
    EXPECT_FALSE(m_app.IsQuitRequested());
    m_app.CleanupEnvironment(); // before its window goes with it
}
