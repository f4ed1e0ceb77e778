/*
 * Tests CAppForm in four ways: how settings.ini's FullScreen entry picks the start mode, the
 * values the form gives the Direct3D framework, how held arrow keys turn the world in a frame
 * step, and which device settings it accepts. The frame and device tests lend the form an
 * offscreen device through FormWithDevice. Its destructor clears the lent pointers first, and the
 * form, declared after the device, is destroyed before it.
 */
#include "app/CAppForm.h"
#include "platform/classlib/KeyState.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/PushedInput.h"
#include "tests/support/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AppFormTest : public ::testing::Test {
protected:
    AppFormTest() : m_folder("app_form") {}
    ScratchFolder m_folder;
};

// A form without its window, lent a device of its own so that its frame steps can run.
class FormWithDevice {
public:
    FormWithDevice() {
        m_form.m_pD3D = m_device.D3D();
        m_form.m_pDevice = m_device.Device();
        // The form is unpaused, because a paused step reads every key as up.
        m_form.SetPaused(false);
    }
    ~FormWithDevice() {
        m_form.m_pDevice = nullptr;
        m_form.m_pD3D = nullptr;
    }
    CAppForm* operator->() { return &m_form; }

private:
    OffscreenDevice m_device;
    CAppForm m_form;
};

} // namespace

TEST_F(AppFormTest, TheFullScreenSettingDecidesHowTheGameStarts) {
    // Only an HGale section (names matched in any case, spaces around the value ignored) with a
    // value that reads as 0 starts windowed. A missing file, section or key, an empty value or any
    // nonzero number keeps full screen. Text that reads as no number, such as abc, counts as 0.
    const struct {
        const char* settings; // NULL: no settings.ini
        bool fullscreen;
    } cases[] = {
        {nullptr, true},
        {"", true},
        {"[HGale]\n", true},
        {"[Other]\nFullScreen=0\n", true},
        {"[HGale]\nFullScreen=\n", true},
        {"[HGale]\nFullScreen=1\n", true},
        {"[HGale]\nFullScreen=2\n", true},
        {"[HGale]\nFullScreen=-1\n", true},
        {"[HGale]\nFullScreen=0\n", false},
        {"[hgale]\nfullscreen = 0 \n", false},
        {"[HGale]\nFullScreen=0x0\n", false},
        {"[HGale]\nFullScreen=abc\n", false}, // not a number: 0
    };
    for (const auto& c : cases) {
        // The previous case's file is removed, so a case without settings really has none.
        std::filesystem::remove("settings.ini");
        if (c.settings)
            std::ofstream("settings.ini") << c.settings;
        // Each case builds a new form, because the file is read when the form is made.
        CAppForm form;
        EXPECT_EQ(form.m_bStartFullscreen, c.fullscreen) << (c.settings ? c.settings : "(none)");
    }
}

TEST_F(AppFormTest, GivesTheDirect3DPartTheGamesValues) {
    CAppForm form;
    EXPECT_EQ(g_pAppForm, &form);
    EXPECT_EQ(g_pD3DApp, &form);
    EXPECT_STREQ(form.m_strWindowTitle, "Harrow！Gale");
    EXPECT_EQ(form.m_dwCreationWidth, 500);
    EXPECT_EQ(form.m_dwCreationHeight, 375);
    EXPECT_TRUE(form.m_d3dEnumeration.m_AppUsesDepthBuffer);
    EXPECT_FALSE(form.m_bShowCursorWhenFullscreen);
    EXPECT_FALSE(form.m_bActive); // until the display is made
    EXPECT_EQ(form.m_pRenderer, nullptr);
    EXPECT_EQ(form.m_pScreenCamera, nullptr);
}

TEST_F(AppFormTest, TheArrowKeysTurnTheWorldOneRadianPerSecond) {
    ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
    CKeyStateWatch keys;
    FormWithDevice form;
    const struct {
        std::vector<SDL_Scancode> held;
        bool active;
        float turnX, turnY; // in units of the elapsed time
    } cases[] = {
        {{}, true, 0, 0},
        {{SDL_SCANCODE_LEFT}, true, 0, 1},
        {{SDL_SCANCODE_RIGHT}, true, 0, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, true, 0, 0},
        {{SDL_SCANCODE_UP}, true, 1, 0},
        {{SDL_SCANCODE_DOWN}, true, -1, 0},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, true, 0, 0},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, true, 1, 1},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, true, -1, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, false, 0, 0}, // paused: keys count as up
    };
    const SDL_Scancode arrows[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,
                                   SDL_SCANCODE_RIGHT};
    // The expected turn is the direction times this time. For example, up with left turns both x
    // and y by +0.25.
    constexpr float kElapsed = 0.25f;
    for (const auto& c : cases) {
        // Pushed key states stay between cases, so all arrows are released first.
        for (SDL_Scancode arrow : arrows)
            PushKey(arrow, false);
        for (SDL_Scancode key : c.held)
            PushKey(key, true);
        if (!c.active)
            form->SetPaused(true);
        // Rotation accumulates over the cases, so only this step's change is compared.
        const float x = form->m_fRotationX, y = form->m_fRotationY;
        form->m_fElapsedTime = kElapsed;
        EXPECT_EQ(form->StepFrame(), S_OK);
        EXPECT_FLOAT_EQ(form->m_fRotationX - x, c.turnX * kElapsed) << c.held.size();
        EXPECT_FLOAT_EQ(form->m_fRotationY - y, c.turnY * kElapsed) << c.held.size();
        for (int i = 0; i < 4; ++i) {
            const bool held = std::find(c.held.begin(), c.held.end(), arrows[i]) != c.held.end();
            // The arrow flags follow the order up, down, left, right, as in arrows, and all read 0
            // while paused.
            EXPECT_EQ(form->m_dwArrowKeys[i], c.active && held ? 1u : 0u) << i;
        }
        if (!c.active)
            form->SetPaused(false);
    }
    // Released keys and flushed events leave no held arrow or queued input for later tests.
    for (SDL_Scancode arrow : arrows)
        PushKey(arrow, false);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(AppFormTest, AcceptsOnlySoftwareVertexProcessingOnX8R8G8B8) {
    ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
    FormWithDevice form;
    D3DCAPS9 caps{};
    // The device's real caps are passed, so only the behaviour flags and the format vary between
    // cases.
    ASSERT_EQ(form->m_pDevice->GetDeviceCaps(&caps), D3D_OK);
    const struct {
        DWORD behavior;
        D3DFORMAT format;
        HRESULT result;
    } cases[] = {
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8, S_OK},
        {D3DCREATE_MIXED_VERTEXPROCESSING, D3DFMT_X8R8G8B8, S_OK},
        {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8, E_FAIL},
        {D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE, D3DFMT_X8R8G8B8, E_FAIL},
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_A8R8G8B8, E_FAIL},
        {D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_R5G6B5, E_FAIL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form->AcceptDeviceSettings(caps, c.behavior, c.format), c.result)
            << std::hex << c.behavior << " " << c.format;
}
