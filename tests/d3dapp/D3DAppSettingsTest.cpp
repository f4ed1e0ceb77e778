/*
 * Checks how the app picks its first Direct3D settings on a fake Direct3D object: which
 * full-screen display mode, which adapter, device and format combo, what the windowed record
 * holds, and whether it starts windowed. Each test builds an AppOnFake from one or more
 * FakeAdapter values, calls FindBestFullscreenMode, FindBestWindowedMode or ChooseInitialSettings,
 * and then reads m_d3dSettings. The table-driven cases run under SCOPED_TRACE, so a failure names
 * the case that broke.
 */
#include "AppOnFake.h"
#include "DisplayModeCompare.h"

#include <gtest/gtest.h>

namespace {

// Builds an adapter whose desktop is 1024x768 in X8R8G8B8 at the given refresh rate, 75 unless
// told otherwise, and whose mode list is exactly `modes`. Cases can then offer rates that differ
// from the desktop's.
FakeAdapter WithModes(std::vector<D3DDISPLAYMODE> modes, UINT desktopRefresh = 75) {
    FakeAdapter adapter;
    // The first case below relies on this rate: with the default of 75 and 640x480 offered at 60,
    // 75 and 85, the choice must be 75.
    adapter.desktop = {1024, 768, desktopRefresh, D3DFMT_X8R8G8B8};
    adapter.modes = std::move(modes);
    return adapter;
}

} // namespace

// The cases rank the choices in order: 640x480 at the desktop rate, else 640x480 at its highest
// rate, else another mode 640 wide, else the first mode listed. In the second case no 640x480 mode
// runs at 75, so 85 wins over 60 and 70 even though it is listed second.
TEST(D3DAppSettingsTest, FullScreenPrefers640x480AtTheDesktopRate) {
    const D3DFORMAT X8 = D3DFMT_X8R8G8B8;
    const struct {
        const char* what;
        std::vector<D3DDISPLAYMODE> modes;
        D3DDISPLAYMODE expected;
    } cases[] = {
        {"the desktop's rate",
         {{640, 480, 60, X8}, {640, 480, 75, X8}, {640, 480, 85, X8}, {800, 600, 75, X8}},
         {640, 480, 75, X8}},
        {"else the highest rate",
         {{640, 480, 60, X8}, {640, 480, 85, X8}, {640, 480, 70, X8}, {1024, 768, 75, X8}},
         {640, 480, 85, X8}},
        {"a taller mode 640 wide does not replace 640x480",
         {{640, 480, 60, X8}, {640, 512, 75, X8}, {800, 600, 75, X8}},
         {640, 480, 60, X8}},
        {"else another mode 640 wide",
         {{640, 512, 75, X8}, {800, 600, 75, X8}},
         {640, 512, 75, X8}},
        {"else the first mode", {{800, 600, 75, X8}, {1024, 768, 75, X8}}, {800, 600, 75, X8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh app for each case, so a choice made in one case cannot carry into the next.
        AppOnFake f({WithModes(c.modes)});
        // Neither a hardware nor a reference device is required, so any device the adapter offers
        // qualifies.
        ASSERT_TRUE(f.app.FindBestFullscreenMode(false, false));
        const HGD3DSettings& s = f.app.m_d3dSettings;
        EXPECT_FALSE(s.m_IsWindowed);
        EXPECT_EQ(s.m_Fullscreen.m_DisplayMode, c.expected);
        // Besides the mode, the full-screen record is expected to take immediate presentation, D16
        // depth, no multisampling and software vertex processing from the fake adapter's offers.
        EXPECT_EQ(s.m_Fullscreen.m_PresentInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
        EXPECT_EQ(s.m_Fullscreen.m_DepthStencilBufferFormat, D3DFMT_D16);
        EXPECT_EQ(s.m_Fullscreen.m_MultisampleType, D3DMULTISAMPLE_NONE);
        EXPECT_EQ(s.m_Fullscreen.m_VertexProcessingType, SOFTWARE_VP);
        // The chosen combo must be the full-screen one, not its windowed twin with the same
        // formats.
        EXPECT_FALSE(s.m_Fullscreen.m_pDeviceCombo->m_IsWindowed);
    }
}

// Each case gives the expected result of both the windowed and the full-screen search on the same
// adapters; `none` marks a search that must fail. The cases show that a hardware device on a later
// adapter beats a reference device on an earlier one, and that the desktop's format is preferred
// for both the display and the back buffer.
TEST(D3DAppSettingsTest, TheBestComboIsHardwareOnTheDesktopFormat) {
    FakeAdapter refOnly;
    // Only a reference device, so this adapter offers no hardware combo.
    refOnly.devices = {{D3DDEVTYPE_REF}};
    FakeAdapter halAndRef;
    halAndRef.devices = {{D3DDEVTYPE_HAL}, {D3DDEVTYPE_REF}};
    FakeAdapter highColorDesktop;
    // The desktop runs in R5G6B5 while X8R8G8B8 is listed first everywhere, so the choice must
    // follow the desktop and not the listing order.
    highColorDesktop.desktop.Format = D3DFMT_R5G6B5;
    highColorDesktop.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R5G6B5}};
    highColorDesktop.adapterFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    highColorDesktop.backBufferFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    FakeAdapter alphaOnly;
    // A8R8G8B8 is the only back buffer, so no combo has a back buffer matching the display format,
    // yet one must still be chosen.
    alphaOnly.backBufferFormats = {D3DFMT_A8R8G8B8};
    FakeAdapter noWindow;
    // No windowed combos on this adapter, so only the full-screen search can succeed.
    noWindow.windowed = false;
    FakeAdapter noFullscreen;
    // No full-screen combos, so only the windowed search can succeed.
    noFullscreen.fullscreen = false;

    struct Choice {
        bool found;
        UINT adapter;
        D3DDEVTYPE type;
        D3DFORMAT adapterFormat, backBufferFormat;
    };
    // The fields after `found` are never compared when it is false, because check returns early.
    const Choice none{false, 0, D3DDEVTYPE_HAL, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN};
    const struct {
        const char* what;
        std::vector<FakeAdapter> adapters;
        bool requireHAL, requireREF;
        Choice windowed, fullscreen;
    } cases[] = {
        {"hardware on a later adapter",
         {refOnly, FakeAdapter{}},
         false,
         false,
         {true, 1, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8},
         {true, 1, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8}},
        // Only a hardware combo replaces the first one taken.
        {"reference only when asked, its first combo",
         {halAndRef},
         false,
         true,
         {true, 0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8},
         {true, 0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}},
        {"hardware required", {refOnly}, true, false, none, none},
        {"the desktop's format, back buffer alike",
         {highColorDesktop},
         false,
         false,
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5},
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5}},
        {"a back buffer unlike the display when nothing else",
         {alphaOnly},
         false,
         false,
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8},
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8}},
        {"no window",
         {noWindow},
         false,
         false,
         none,
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8}},
        {"no full screen",
         {noFullscreen},
         false,
         false,
         {true, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8},
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppOnFake f(c.adapters);
        const HGD3DSettings& s = f.app.m_d3dSettings;
        // Asserts that the search's success matches the case. When the search succeeds, it
        // compares the adapter ordinal, the device type on both the device info and the combo, the
        // combo's windowed flag and its two formats.
        const auto check = [&](bool found, const HGD3DModeSettings& m, const Choice& expected,
                               bool windowed) {
            // ASSERT inside a lambda returns only from the lambda, so the full-screen check still
            // runs after a failed windowed check.
            ASSERT_EQ(found, expected.found);
            if (!found)
                return;
            // m_IsWindowed is shared by both searches; after each search it must name the kind
            // that search filled in.
            EXPECT_EQ(s.m_IsWindowed, windowed);
            EXPECT_EQ(m.m_pAdapterInfo->m_AdapterOrdinal, expected.adapter);
            EXPECT_EQ(m.m_pDeviceInfo->m_DevType, expected.type);
            EXPECT_EQ(m.m_pDeviceCombo->m_DevType, expected.type);
            EXPECT_EQ(m.m_pDeviceCombo->m_IsWindowed, windowed);
            EXPECT_EQ(m.m_pDeviceCombo->m_AdapterFormat, expected.adapterFormat);
            EXPECT_EQ(m.m_pDeviceCombo->m_BackBufferFormat, expected.backBufferFormat);
        };
        {
            SCOPED_TRACE("window");
            // The windowed search runs first and fills m_Windowed. The full-screen search then
            // fills m_Fullscreen and must flip m_IsWindowed to false.
            check(f.app.FindBestWindowedMode(c.requireHAL, c.requireREF), s.m_Windowed, c.windowed,
                  true);
        }
        {
            SCOPED_TRACE("full screen");
            check(f.app.FindBestFullscreenMode(c.requireHAL, c.requireREF), s.m_Fullscreen,
                  c.fullscreen, false);
        }
    }
}

// The windowed record takes the desktop mode as its display mode, here 1024x768 at 60 in X8R8G8B8.
// Separately it keeps the window's size of 640 by 480.
TEST(D3DAppSettingsTest, TheWindowRecordTakesTheDesktopAndTheWindowsSize) {
    AppOnFake f({FakeAdapter{}});
    ASSERT_TRUE(f.app.FindBestWindowedMode(false, false));
    const HGD3DModeSettings& w = f.app.m_d3dSettings.m_Windowed;
    // The extra parentheses stop the macro from splitting the braced mode at its commas.
    EXPECT_EQ(w.m_DisplayMode, (D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8}));
    EXPECT_EQ(w.m_WindowedWidth, 640u);
    EXPECT_EQ(w.m_WindowedHeight, 480u);
    EXPECT_EQ(w.m_DepthStencilBufferFormat, D3DFMT_D16);
    // The first interval a windowed combo of these caps offers.
    EXPECT_EQ(w.m_PresentInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(w.m_MultisampleQuality, 0u);
}

// Cases: window offered, full screen offered, start-full-screen flag, then the expected result and
// windowed state. The third case asks for full screen where none is offered and stays windowed.
// The fourth has no window and starts full screen without being asked. The last offers neither and
// expects the listed failure code.
TEST(D3DAppSettingsTest, StartsInFullScreenOnlyWhenAskedOrWithoutAWindow) {
    const struct {
        bool windowOffered, fullscreenOffered, startFullscreen;
        HRESULT result;
        bool windowed;
    } cases[] = {
        {true, true, false, S_OK, true},
        {true, true, true, S_OK, false},
        {true, false, true, S_OK, true},
        {false, true, false, S_OK, false},
        {false, false, true, static_cast<HRESULT>(0x82000003), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "window " << c.windowOffered << ", full screen " << c.fullscreenOffered
                     << ", start full screen " << c.startFullscreen);
        FakeAdapter adapter;
        adapter.windowed = c.windowOffered;
        adapter.fullscreen = c.fullscreenOffered;
        AppOnFake f({adapter});
        // The flag is set after construction and before ChooseInitialSettings, which reads it.
        f.app.m_bStartFullscreen = c.startFullscreen;
        EXPECT_EQ(f.app.ChooseInitialSettings(), c.result);
        // The windowed state is meaningful only when a choice was made.
        if (SUCCEEDED(c.result)) {
            EXPECT_EQ(f.app.m_d3dSettings.m_IsWindowed, c.windowed);
        }
    }
}
