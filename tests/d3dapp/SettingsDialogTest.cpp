/*
 * Tests the settings dialog's lists and radio buttons against tables of fake adapters, then the
 * application's SelectDeviceByDialog on a device. DialogOnFake runs ChooseInitialSettings on an
 * AppOnFake and builds the dialog over its enumeration and settings. It then pumps messages so the
 * dialog's handlers have filled every control. Shown, Radios, Choose and Click read and work the
 * controls, and each change is followed by a pump. The last test queues keystrokes before opening
 * the dialog, then checks the logged notifications, the device and its depth buffer.
 */
#include "AppOnFake.h"
#include "D3DAppFixture.h"
#include "DisplayModeCompare.h"
#include "d3dapp/HGD3DSettingsDialog.h"
#include "tests/support/PushedInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr D3DFORMAT X8 = D3DFMT_X8R8G8B8;

// Two device types, three display sizes with two rates at 640x480, two back-buffer formats,
// two depth formats and three multisample types of which D24S8 cannot take four samples.
FakeAdapter Main() {
    // Starts from the FakeAdapter defaults (desktop 1024x768 X8, X8 and A8 back buffers, D16 and
    // D24S8 depths) and overrides only devices, modes and multisample tables.
    FakeAdapter adapter;
    adapter.devices = {{D3DDEVTYPE_HAL}, {D3DDEVTYPE_REF}};
    adapter.modes = {
        {640, 480, 60, X8}, {640, 480, 75, X8}, {800, 600, 60, X8}, {1024, 768, 60, X8}};
    adapter.multisampleTypes = {
        {D3DMULTISAMPLE_NONE, 1}, {D3DMULTISAMPLE_2_SAMPLES, 3}, {D3DMULTISAMPLE_4_SAMPLES, 1}};
    // CheckDeviceMultiSampleType then refuses 4 samples with D24S8 only; D16 keeps all three
    // types.
    adapter.conflicts = {{D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}};
    return adapter;
}

FakeAdapter FullscreenOnly() {
    FakeAdapter adapter;
    adapter.description = "Full screen only";
    // CheckDeviceType fails every windowed request on this adapter.
    adapter.windowed = false;
    // None of these sizes is 640x480, so a mode chosen on Main can be missing here.
    adapter.modes = {{800, 600, 60, X8}, {800, 600, 85, X8}};
    return adapter;
}

FakeAdapter WindowOnly() {
    FakeAdapter adapter;
    adapter.description = "Window only";
    // CheckDeviceType fails every full-screen request on this adapter.
    adapter.fullscreen = false;
    return adapter;
}

bool operator==(const HGD3DModeSettings& a, const HGD3DModeSettings& b) {
    // The pointers compare by identity, so two settings are equal only when they point at the same
    // enumeration entries; fields not listed are not compared.
    return std::tie(a.m_pAdapterInfo, a.m_pDeviceInfo, a.m_pDeviceCombo, a.m_DisplayMode,
                    a.m_DepthStencilBufferFormat, a.m_MultisampleType, a.m_MultisampleQuality,
                    a.m_VertexProcessingType, a.m_PresentInterval, a.m_WindowedWidth,
                    a.m_WindowedHeight) ==
           std::tie(b.m_pAdapterInfo, b.m_pDeviceInfo, b.m_pDeviceCombo, b.m_DisplayMode,
                    b.m_DepthStencilBufferFormat, b.m_MultisampleType, b.m_MultisampleQuality,
                    b.m_VertexProcessingType, b.m_PresentInterval, b.m_WindowedWidth,
                    b.m_WindowedHeight);
}

// The dialog over the application's settings, after its chain of handlers has run, worked
// by the program as its handlers see it (no window, no drawing).
struct DialogOnFake : AppOnFake {
    explicit DialogOnFake(std::vector<FakeAdapter> adapters, bool startFullscreen = false,
                          bool usesDepthBuffer = true)
        : AppOnFake(std::move(adapters), usesDepthBuffer) {
        // This must be set before ChooseInitialSettings, which picks the starting mode from it.
        app.m_bStartFullscreen = startFullscreen;
        EXPECT_EQ(app.ChooseInitialSettings(), S_OK);
        dialog = std::make_unique<HGD3DSettingsDialog>(&app.m_d3dEnumeration, app.m_d3dSettings);
        dialog->Create(nullptr);
        // Pumping after Create lets the handlers run before any control is read.
        dialog->PumpMessages();
    }

    // A list as the player sees it: its items, the selected one in brackets, and whether it
    // is disabled.
    std::string Shown(int id) const {
        const CComboBox* list = dialog->GetComboBox(id);
        std::string shown;
        for (int i = 0; i < list->GetCount(); ++i) {
            const std::string text = list->GetItemText(i);
            // Items are joined by "|" with the selection in brackets; three items with the first
            // selected give "[a]|b|c".
            shown += (i ? "|" : "") + (i == list->GetCurSel() ? "[" + text + "]" : text);
        }
        return list->IsWindowEnabled() ? shown : shown + " (disabled)";
    }
    std::string Radios() const {
        std::string shown;
        for (int id : {IDC_WINDOWED, IDC_FULLSCREEN}) {
            const CButton* button = dialog->GetButton(id);
            // Each button gives "(*)" or "( )" plus "-" when disabled, so "( )-(*)" means the
            // window button is unchecked and disabled and full screen is checked.
            shown += button->GetCheck() == BST_CHECKED ? "(*)" : "( )";
            shown += button->IsWindowEnabled() ? "" : "-";
        }
        return shown;
    }
    // Selects the item with that text, as the player does.
    void Choose(int id, const char* text) {
        CComboBox* list = dialog->GetComboBox(id);
        for (int i = 0; i < list->GetCount(); ++i)
            if (std::string(list->GetItemText(i)) == text) {
                // Pumping after the selection runs the change handlers, so the next Shown sees the
                // dependent lists updated.
                list->SelectItem(i);
                dialog->PumpMessages();
                return;
            }
        // A missing item is recorded as a failure without aborting, so the remaining checks still
        // run.
        ADD_FAILURE() << text << " is not offered";
    }
    void Click(int id) {
        dialog->GetButton(id)->Click();
        dialog->PumpMessages();
    }
    const HGD3DSettings& Edited() const { return dialog->GetSettings(); }

    std::unique_ptr<HGD3DSettingsDialog> dialog;
};

} // namespace

TEST(SettingsDialogTest, ShowsTheCurrentSettingsAndChangesNothingByItself) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "window");
        DialogOnFake d({Main(), FullscreenOnly(), WindowOnly()}, fullscreen);
        // Adapter 0 has no description, so the fake names it by ordinal.
        EXPECT_EQ(d.Shown(IDC_ADAPTER), "[Fake adapter 0]|Full screen only|Window only");
        EXPECT_EQ(d.Shown(IDC_DEVICE), "[D3DDEVTYPE_HAL]|D3DDEVTYPE_REF");
        EXPECT_EQ(d.Radios(), fullscreen ? "( )(*)" : "(*)( )");
        if (fullscreen) {
            EXPECT_EQ(d.Shown(IDC_ADAPTER_FORMAT), "[D3DFMT_X8R8G8B8]");
            // Full screen is expected to start on the first mode in the table, 640x480 at 60 Hz.
            EXPECT_EQ(d.Shown(IDC_RESOLUTION), "[640 by 480]|800 by 600|1024 by 768");
            EXPECT_EQ(d.Shown(IDC_REFRESH_RATE), "[60 Hz]|75 Hz");
        } else {
            // The desktop, fixed.
            EXPECT_EQ(d.Shown(IDC_ADAPTER_FORMAT), "[D3DFMT_X8R8G8B8] (disabled)");
            // In the window the resolution is the desktop mode, 1024x768, not a table mode.
            EXPECT_EQ(d.Shown(IDC_RESOLUTION), "[1024 by 768] (disabled)");
            EXPECT_EQ(d.Shown(IDC_REFRESH_RATE), "[60 Hz] (disabled)");
        }
        // The list order differs from the table's X8, A8 order, and X8 stays selected.
        EXPECT_EQ(d.Shown(IDC_BACK_BUFFER_FORMAT), "D3DFMT_A8R8G8B8|[D3DFMT_X8R8G8B8]");
        EXPECT_EQ(d.Shown(IDC_DEPTH_STENCIL_FORMAT), "[D3DFMT_D16]|D3DFMT_D24S8");
        EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_TYPE),
                  "[D3DMULTISAMPLE_NONE]|D3DMULTISAMPLE_2_SAMPLES|D3DMULTISAMPLE_4_SAMPLES");
        // NONE has a quality count of 1, so 0 is the only quality.
        EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_QUALITY), "[0]");
        // With the fake's zeroed device caps, only software vertex processing is expected.
        EXPECT_EQ(d.Shown(IDC_VERTEX_PROCESSING), "[SOFTWARE_VP]");
        // IMMEDIATE and ONE are the default presentationIntervals; DEFAULT is offered as well.
        EXPECT_EQ(d.Shown(IDC_PRESENT_INTERVAL),
                  "[D3DPRESENT_INTERVAL_IMMEDIATE]|D3DPRESENT_INTERVAL_DEFAULT|"
                  "D3DPRESENT_INTERVAL_ONE");
        EXPECT_EQ(d.Edited().m_IsWindowed, !fullscreen);
        EXPECT_TRUE(d.Edited().m_Windowed == d.app.m_d3dSettings.m_Windowed);
        EXPECT_TRUE(d.Edited().m_Fullscreen == d.app.m_d3dSettings.m_Fullscreen);
        // Nothing was clicked, so the dialog has not ended.
        EXPECT_FALSE(d.dialog->IsEnded());
    }
}

TEST(SettingsDialogTest, TheWindowShowsTheDesktopFixedAndFullScreenItsModes) {
    DialogOnFake d({Main()}, true);
    // Copied before any change, to show that the window's desktop mode is kept.
    const HGD3DModeSettings windowBefore = d.app.m_d3dSettings.m_Windowed;

    d.Choose(IDC_RESOLUTION, "800 by 600");
    // 800x600 exists only at 60 Hz in Main's table, so 75 Hz is no longer offered.
    EXPECT_EQ(d.Shown(IDC_REFRESH_RATE), "[60 Hz]");
    d.Choose(IDC_DEVICE, "D3DDEVTYPE_REF");

    d.Click(IDC_WINDOWED);
    EXPECT_TRUE(d.Edited().m_IsWindowed);
    EXPECT_EQ(d.Shown(IDC_ADAPTER_FORMAT), "[D3DFMT_X8R8G8B8] (disabled)");
    EXPECT_EQ(d.Shown(IDC_RESOLUTION), "[1024 by 768] (disabled)");
    EXPECT_EQ(d.Shown(IDC_REFRESH_RATE), "[60 Hz] (disabled)");
    // The window takes the device chosen; its desktop and size stay.
    const HGD3DModeSettings& window = d.Edited().m_Windowed;
    EXPECT_EQ(window.m_pDeviceInfo->m_DevType, D3DDEVTYPE_REF);
    EXPECT_TRUE(window.m_pDeviceCombo->m_IsWindowed);
    EXPECT_EQ(window.m_pDeviceCombo->m_DevType, D3DDEVTYPE_REF);
    EXPECT_EQ(window.m_DisplayMode, windowBefore.m_DisplayMode);
    // The windowed width is expected to stay 640 rather than become the desktop's 1024.
    EXPECT_EQ(window.m_WindowedWidth, 640u);

    // Back in full screen, the mode chosen before is still there.
    d.Click(IDC_FULLSCREEN);
    EXPECT_EQ(d.Shown(IDC_ADAPTER_FORMAT), "[D3DFMT_X8R8G8B8]");
    EXPECT_EQ(d.Shown(IDC_RESOLUTION), "640 by 480|[800 by 600]|1024 by 768");
    d.Choose(IDC_RESOLUTION, "640 by 480");
    d.Choose(IDC_REFRESH_RATE, "75 Hz");
    const HGD3DModeSettings& full = d.Edited().m_Fullscreen;
    EXPECT_FALSE(d.Edited().m_IsWindowed);
    // 640x480 is the only size with a 75 Hz mode in Main's table.
    EXPECT_EQ(full.m_DisplayMode, (D3DDISPLAYMODE{640, 480, 75, X8}));
    EXPECT_EQ(full.m_pDeviceInfo->m_DevType, D3DDEVTYPE_REF);
    EXPECT_FALSE(full.m_pDeviceCombo->m_IsWindowed);

    d.Choose(IDC_BACK_BUFFER_FORMAT, "D3DFMT_A8R8G8B8");
    // full refers into the dialog's settings, so it sees the combo change made by the pick.
    EXPECT_EQ(full.m_pDeviceCombo->m_BackBufferFormat, D3DFMT_A8R8G8B8);
    d.Choose(IDC_PRESENT_INTERVAL, "D3DPRESENT_INTERVAL_ONE");
    EXPECT_EQ(full.m_PresentInterval, D3DPRESENT_INTERVAL_ONE);
}

TEST(SettingsDialogTest, ADeviceOffersOnlyTheModesItHas) {
    // Starting in the window on the first adapter, the second has no window and the third
    // no full screen.
    DialogOnFake d({Main(), FullscreenOnly(), WindowOnly()});

    d.Choose(IDC_ADAPTER, "Full screen only");
    // On this adapter the window button is disabled and full screen is forced.
    EXPECT_EQ(d.Radios(), "( )-(*)");
    EXPECT_FALSE(d.Edited().m_IsWindowed);
    EXPECT_EQ(d.Edited().m_Fullscreen.m_pAdapterInfo->m_AdapterOrdinal, 1u);
    // The mode chosen for the first adapter is not there: the first one is taken.
    EXPECT_EQ(d.Shown(IDC_RESOLUTION), "[800 by 600]");
    // FullscreenOnly lists 800x600 at 60 and 85 Hz.
    EXPECT_EQ(d.Shown(IDC_REFRESH_RATE), "[60 Hz]|85 Hz");
    EXPECT_EQ(d.Edited().m_Fullscreen.m_DisplayMode, (D3DDISPLAYMODE{800, 600, 60, X8}));
    EXPECT_EQ(d.Edited().m_Fullscreen.m_pDeviceCombo->m_AdapterOrdinal, 1u);

    // A device without full screen goes to the window, though full screen was chosen.
    d.Choose(IDC_ADAPTER, "Window only");
    // Here it is the full-screen button that is disabled.
    EXPECT_EQ(d.Radios(), "(*)( )-");
    EXPECT_TRUE(d.Edited().m_IsWindowed);
    EXPECT_EQ(d.Edited().m_Windowed.m_pDeviceCombo->m_AdapterOrdinal, 2u);
    EXPECT_TRUE(d.Edited().m_Windowed.m_pDeviceCombo->m_IsWindowed);

    d.Choose(IDC_ADAPTER, "Fake adapter 0");
    // Main supports both, so both buttons are enabled again and the window stays chosen.
    EXPECT_EQ(d.Radios(), "(*)( )");
}

TEST(SettingsDialogTest, MultisampleTypesThatConflictWithTheDepthFormatAreNotOffered) {
    DialogOnFake d({Main()});
    // A reference into the dialog's settings, so later checks see each update.
    const HGD3DModeSettings& window = d.Edited().m_Windowed;
    d.Choose(IDC_MULTISAMPLE_TYPE, "D3DMULTISAMPLE_4_SAMPLES");
    // 4 samples has a quality count of 1, so only quality 0 is offered.
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_QUALITY), "[0]");

    // Four samples go with D24S8; the first type is taken instead.
    d.Choose(IDC_DEPTH_STENCIL_FORMAT, "D3DFMT_D24S8");
    EXPECT_EQ(window.m_DepthStencilBufferFormat, D3DFMT_D24S8);
    // D24S8 conflicts with 4 samples in Main's table, so that type leaves the list and the first
    // type is selected.
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_TYPE), "[D3DMULTISAMPLE_NONE]|D3DMULTISAMPLE_2_SAMPLES");
    EXPECT_EQ(window.m_MultisampleType, D3DMULTISAMPLE_NONE);

    d.Choose(IDC_MULTISAMPLE_TYPE, "D3DMULTISAMPLE_2_SAMPLES");
    // 2 samples has 3 quality levels, listed as 0 to 2.
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_QUALITY), "[0]|1|2");
    d.Choose(IDC_MULTISAMPLE_QUALITY, "2");
    EXPECT_EQ(window.m_MultisampleQuality, 2u);

    d.Choose(IDC_DEPTH_STENCIL_FORMAT, "D3DFMT_D16");
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_TYPE),
              "D3DMULTISAMPLE_NONE|[D3DMULTISAMPLE_2_SAMPLES]|D3DMULTISAMPLE_4_SAMPLES");
    // Going back to D16 restores 4 samples, and the chosen type and quality are kept rather than
    // reset.
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_QUALITY), "0|1|[2]");
    EXPECT_EQ(window.m_MultisampleType, D3DMULTISAMPLE_2_SAMPLES);
}

TEST(SettingsDialogTest, WithoutADepthBufferTheDepthListIsNotUsed) {
    DialogOnFake d({Main()}, false, false);
    // Without a depth buffer the list holds a single disabled placeholder, and the format is
    // D3DFMT_UNKNOWN.
    EXPECT_EQ(d.Shown(IDC_DEPTH_STENCIL_FORMAT), "[(not used)] (disabled)");
    // With no depth format to conflict with, all three types are offered, 4 samples included.
    EXPECT_EQ(d.Shown(IDC_MULTISAMPLE_TYPE),
              "[D3DMULTISAMPLE_NONE]|D3DMULTISAMPLE_2_SAMPLES|D3DMULTISAMPLE_4_SAMPLES");
    EXPECT_EQ(d.Edited().m_Windowed.m_DepthStencilBufferFormat, D3DFMT_UNKNOWN);
    // Changing the back buffer reruns the handlers; the placeholder must still be there
    // afterwards.
    d.Choose(IDC_BACK_BUFFER_FORMAT, "D3DFMT_A8R8G8B8");
    EXPECT_EQ(d.Shown(IDC_DEPTH_STENCIL_FORMAT), "[(not used)] (disabled)");
    EXPECT_EQ(d.Edited().m_Windowed.m_DepthStencilBufferFormat, D3DFMT_UNKNOWN);
}

namespace {

struct Keystroke {
    SDL_Scancode key;
    Uint16 modifiers = KMOD_NONE;
};

// Reads the format of the depth surface the device actually holds, or D3DFMT_UNKNOWN when it has
// none.
D3DFORMAT DepthBufferFormat(IDirect3DDevice9* device) {
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(device->GetDepthStencilSurface(&surface)))
        return D3DFMT_UNKNOWN;
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    // GetDepthStencilSurface added a reference, which is released here.
    surface->Release();
    return desc.Format;
}

} // namespace

TEST_F(D3DAppTest, TheSettingsDialogRebuildsTheDeviceOnOkAndChangesNothingOnCancel) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    // Drops the notifications from creating the display, so each case sees only its own.
    m_log.Take();
    const Names rebuilt = Concat({kReleased, kCreated});
    const struct {
        const char* what;
        std::vector<Keystroke> keys;
        Names messages;
        bool windowed;
        D3DFORMAT depth;
    } cases[] = {
        {"cancelled", {{SDL_SCANCODE_ESCAPE}}, {}, true, D3DFMT_D16},
        {"nothing changed", {{SDL_SCANCODE_RETURN}}, rebuilt, true, D3DFMT_D16},
        {"the last depth format",
         {{SDL_SCANCODE_P, KMOD_LALT}, {SDL_SCANCODE_END}, {SDL_SCANCODE_RETURN}},
         rebuilt,
         true,
         D3DFMT_D32},
        {"full screen",
         {{SDL_SCANCODE_F, KMOD_LALT}, {SDL_SCANCODE_RETURN}},
         rebuilt,
         false,
         D3DFMT_D16},
        // From full screen the dialog shows in the window, with full screen chosen: OK keeps
        // it, Cancel goes back to it.
        {"OK in full screen",
         {{SDL_SCANCODE_RETURN}},
         Concat({kReset, rebuilt}),
         false,
         D3DFMT_D16},
        {"cancelled in full screen",
         {{SDL_SCANCODE_ESCAPE}},
         Concat({kReset, kReset}),
         false,
         D3DFMT_D16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshots taken before the dialog opens, for the cases that must change nothing.
        const HGD3DSettings before = m_app.m_d3dSettings;
        IDirect3DDevice9* device = m_app.m_pDevice;
        // Each key is queued as a press and then a release before the dialog opens.
        for (const Keystroke& k : c.keys) {
            PushKey(k.key, true, HwndFromSDL(m_window), k.modifiers);
            PushKey(k.key, false, HwndFromSDL(m_window), k.modifiers);
        }
        EXPECT_EQ(m_app.SelectDeviceByDialog(), S_OK);
        EXPECT_EQ(m_log.Take(), c.messages);
        // The dialog took every key it was given, the releases too.
        EXPECT_FALSE(SDL_HasEvents(SDL_KEYDOWN, SDL_KEYUP));
        ASSERT_NE(m_app.m_pDevice, nullptr);
        // Without DeleteDeviceObjects in the log the device was not rebuilt, so the same device
        // and settings must remain.
        if (std::find(c.messages.begin(), c.messages.end(), "DeleteDeviceObjects") ==
            c.messages.end()) {
            EXPECT_EQ(m_app.m_pDevice, device);
            EXPECT_TRUE(m_app.m_d3dSettings.m_Windowed == before.m_Windowed);
            EXPECT_TRUE(m_app.m_d3dSettings.m_Fullscreen == before.m_Fullscreen);
        }
        // Cases share one application and run in order, so the cases after "full screen" start in
        // full screen.
        EXPECT_EQ(m_app.m_bWindowed, c.windowed);
        EXPECT_EQ(m_app.m_d3dSettings.m_IsWindowed, c.windowed);
        EXPECT_EQ(m_app.m_PresentParams.Windowed, c.windowed ? TRUE : FALSE);
        EXPECT_EQ(m_app.m_PresentParams.AutoDepthStencilFormat, c.depth);
        EXPECT_EQ(DepthBufferFormat(m_app.m_pDevice), c.depth);
        // The device draws as before: the dialog's own drawing left it alone.
        EXPECT_TRUE(ShowsOnly(m_app.m_pDevice, 0xFF306090));
    }
    // The dialogs must leave no pause behind, and no boxes may have been recorded.
    EXPECT_EQ(m_app.GetPauseCount(), 0);
    EXPECT_TRUE(TakeBoxes().empty());
}
