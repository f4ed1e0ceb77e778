/*
 * Checks how HGD3DApp reports failures: the one message box each error shows, whether the program
 * is asked to end, and what state the application is left in. Boxes are read with the fixture's
 * TakeBoxes and lifecycle messages with m_log.Take, while UseFake and TestApp's fields choose
 * which step fails. An ending error both sets IsQuitRequested and posts SDL_QUIT, so each case
 * flushes that event before the next one checks QuitPosted.
 */
#include "D3DAppFixture.h"
#include "FakeDirect3D9.h"

#include <functional>
#include <memory>

namespace {

// Texts shared by several cases. kFallbackLine ends HGERRKIND_FALLBACK messages as the fixture's
// kExitLine ends HGERRKIND_EXIT ones, and a continuing error gets no extra line.
const char* const kInternal = "アプリケーション内部でエラーが発生しました。";
const char* const kNoDirect3D =
    "Direct3Dを初期化出来ません。最新版のDirectXがインストールされているか確認してください。";
const char* const kNoDevice = "このコンピュータではプログラムを起動できません。"
                              "グラフィックボードの交換などを行う必要があります。";
const char* const kVideoMemory = "実行するためのビデオメモリの空き容量が不足しています。";
const char* const kResetFailed = "Direct3Dデバイスをリセットする事が出来ません。";
const char* const kFallbackLine = "\n\nソフトウェア実行モードに切り替えます。"
                                  "ただしプログラムの動作が非常に低速になる事があります。";

// Runs `creator`'s Direct3D objects in the application from now on.
void UseFake(std::function<FakeDirect3D9*()> creator) {
    // The UINT the application passes is ignored, and `creator` runs again on each call, so a test
    // that records the pointer it returns sees the latest object.
    SetDirect3DCreator([creator](UINT) -> IDirect3D9* { return creator(); });
}

} // namespace

// The text follows the code and the ending follows the kind: 0x8200000B with HGERRKIND_EXIT and
// 0x80070002 with HGERRKIND_CONTINUE share one text, but only the first gets kExitLine,
// MB_ICONERROR and a quit request.
TEST_F(D3DAppTest, EachErrorShowsItsTextAndEndsOrGoesOn) {
    const struct {
        uint32_t code;
        HGErrorKind kind;
        std::string text;
    } cases[] = {
        {0x82000001, HGERRKIND_EXIT, kNoDirect3D},
        {0x82000002, HGERRKIND_CONTINUE, kInternal},
        {0x82000003, HGERRKIND_EXIT, kNoDevice},
        {0x82000004, HGERRKIND_CONTINUE,
         "このプログラムは現在の画面設定では起動できません。画面設定を16ビットか32ビットカラーに変"
         "更"
         "してください。"},
        {0x82000005, HGERRKIND_CONTINUE,
         "このコンピュータには3Dアクセラレータが搭載されていません。"},
        {0x82000006, HGERRKIND_FALLBACK,
         "このコンピュータに搭載されている3Dアクセラレータに不足している機能があります。"},
        {0x82000007, HGERRKIND_CONTINUE,
         "このコンピュータに搭載されている3Dアクセラレータではウィンドウモードで実行する事が出来ま"
         "せ"
         "ん。"},
        {0x82000008, HGERRKIND_CONTINUE,
         "現在の画面設定ではウィンドウモードで実行する事が出来ません。"},
        {0x82000009, HGERRKIND_FALLBACK,
         "現在の画面設定で3Dアクセラレータ機能を使用することが出来ません。"},
        {0x8200000A, HGERRKIND_EXIT,
         "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
         "cleaned up)."},
        {0x8200000B, HGERRKIND_EXIT, "メディアが見つかりません。"},
        {0x80070002, HGERRKIND_CONTINUE, "メディアが見つかりません。"},
        {0x8200000C, HGERRKIND_EXIT, kResetFailed},
        {0x8200000D, HGERRKIND_CONTINUE,
         "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but "
         "your\ncomputer only has a reduced-functionality reference device\ninstalled.  Install "
         "the DirectX SDK to get the full\nreference device.\n"},
        {0x8007000E, HGERRKIND_FALLBACK, "実行するためのメモリの空き容量が不足しています。"},
        {0x8876017C, HGERRKIND_CONTINUE, kVideoMemory},
        {0x80004005, HGERRKIND_EXIT, kInternal},
        {0x8200000E, HGERRKIND_CONTINUE, kInternal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " kind " << c.kind);
        // A new application for each row, since an ending error leaves it asking to quit and
        // showing no later box.
        HGD3DApp app;
        app.m_strWindowTitle = "Harrow！Gale";
        const auto code = static_cast<HRESULT>(c.code);
        EXPECT_EQ(app.ShowError(code, c.kind), code);
        const auto boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        const bool exits = c.kind == HGERRKIND_EXIT;
        EXPECT_EQ(boxes[0].text, c.text + (exits                          ? kExitLine
                                           : c.kind == HGERRKIND_FALLBACK ? kFallbackLine
                                                                          : ""));
        EXPECT_EQ(boxes[0].caption, "Harrow！Gale");
        EXPECT_EQ(boxes[0].type, exits ? MB_ICONERROR : MB_ICONWARNING);
        EXPECT_EQ(app.IsQuitRequested(), exits);
        EXPECT_EQ(QuitPosted(), exits);
        SDL_FlushEvent(SDL_QUIT);

        // After an error that ends the program no further box is shown.
        EXPECT_EQ(app.ShowError(E_FAIL, HGERRKIND_CONTINUE), E_FAIL);
        EXPECT_EQ(TakeBoxes().size(), exits ? 0u : 1u);
    }
}

// Each row makes one start-up step fail. In every row CreateDisplay returns the code and shows one
// ending box. The application is left inactive, with the pause count of 1 a new application has,
// no device, no Direct3D object, and a RenderCycle that fails without presenting. Only the restore
// failure gets far enough to create device objects, so only that row logs kCreated followed by
// their release.
TEST_F(D3DAppTest, AFailedStartEndsTheProgramWithoutADevice) {
    const struct {
        const char* what;
        std::function<void(TestApp&)> arrange;
        HRESULT code;
        std::string text;
        Names messages;
    } cases[] = {
        {"no Direct3D",
         [](TestApp&) { SetDirect3DCreator([](UINT) -> IDirect3D9* { return nullptr; }); },
         static_cast<HRESULT>(0x82000001),
         kNoDirect3D,
         {}},
        {"no device the application accepts",
         [](TestApp& app) { app.m_acceptNothing = true; },
         static_cast<HRESULT>(0x82000003),
         kNoDevice,
         {}},
        {"no display mode",
         [](TestApp&) {
             // Emptying the mode list leaves no display mode, which ends with the same code and
             // text as an application that accepts no device.
             UseFake([] {
                 FakeAdapter adapter;
                 adapter.modes.clear();
                 return new FakeDirect3D9({adapter});
             });
         },
         static_cast<HRESULT>(0x82000003),
         kNoDevice,
         {}},
        {"media missing at the first start-up step",
         [](TestApp& app) { app.m_initOnceResult = static_cast<HRESULT>(0x8200000B); },
         static_cast<HRESULT>(0x8200000B),
         "メディアが見つかりません。",
         {}},
        {"device objects that cannot be restored",
         [](TestApp& app) { app.m_restoreInWindow = E_OUTOFMEMORY; }, E_OUTOFMEMORY,
         "実行するためのメモリの空き容量が不足しています。",
         Concat({kCreated, {"InvalidateDeviceObjects", "DeleteDeviceObjects"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block destroys the application before the creator is cleared and the quit event
            // flushed, so the next row starts with no creator of its own installed.
            TestApp app;
            Prepare(app);
            c.arrange(app);
            EXPECT_EQ(app.CreateDisplay(nullptr), c.code);
            EXPECT_EQ(m_log.Take(), c.messages);
            const auto boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.text + kExitLine);
            EXPECT_EQ(boxes[0].type, MB_ICONERROR);
            EXPECT_TRUE(app.IsQuitRequested());
            EXPECT_TRUE(QuitPosted());
            EXPECT_FALSE(app.m_bActive);
            EXPECT_EQ(app.GetPauseCount(), 1);
            EXPECT_EQ(app.m_pDevice, nullptr);
            EXPECT_EQ(app.m_pD3D, nullptr);
            EXPECT_TRUE(FAILED(app.RenderCycle()));
            EXPECT_EQ(app.m_frames, 0);
        }
        SetDirect3DCreator({});
        SDL_FlushEvent(SDL_QUIT);
    }
}

// The adapter offers a hardware device that fails with the row's code, and a reference device.
// D3DERR_NOTAVAILABLE and D3DERR_OUTOFVIDEOMEMORY lead to a warning ending in kFallbackLine and a
// second creation of type D3DDEVTYPE_REF, after which the display runs in the window. The other
// two codes end the program without creating device objects.
TEST_F(D3DAppTest, AHardwareDeviceThatFailsFallsBackToTheReferenceDevice) {
    const struct {
        HRESULT createResult;
        bool fallsBack;
        std::string text;
    } cases[] = {
        {D3DERR_NOTAVAILABLE, true, kInternal},
        {D3DERR_OUTOFVIDEOMEMORY, true, kVideoMemory},
        {static_cast<HRESULT>(0x80070002), false, "メディアが見つかりません。"},
        {static_cast<HRESULT>(0x8200000B), false, "メディアが見つかりません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.createResult);
        FakeDirect3D9* fake = nullptr;
        UseFake([&] {
            FakeAdapter adapter;
            adapter.devices = {{D3DDEVTYPE_HAL}, {D3DDEVTYPE_REF}};
            adapter.devices[0].createResult = c.createResult;
            // `fake` is captured by reference so the test can read the creations recorded by the
            // object handed out.
            return fake = new FakeDirect3D9({adapter});
        });
        {
            TestApp app;
            Prepare(app);
            const HRESULT hr = app.CreateDisplay(nullptr);
            const auto boxes = TakeBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.text + (c.fallsBack ? kFallbackLine : kExitLine));
            EXPECT_EQ(boxes[0].type, c.fallsBack ? MB_ICONWARNING : MB_ICONERROR);
            EXPECT_EQ(app.IsQuitRequested(), !c.fallsBack);
            if (c.fallsBack) {
                ASSERT_EQ(hr, S_OK);
                ASSERT_EQ(fake->Creations().size(), 2u);
                EXPECT_EQ(fake->Creations()[0].type, D3DDEVTYPE_HAL);
                EXPECT_EQ(fake->Creations()[1].type, D3DDEVTYPE_REF);
                EXPECT_EQ(m_log.Take(), kCreated);
                EXPECT_STREQ(app.m_strDeviceStats, "REF (sw vp)");
                EXPECT_TRUE(app.m_bActive);
                EXPECT_TRUE(app.m_bWindowed);
                // Releases the device while the application still exists and drops the release
                // messages, so the next row's log starts empty.
                app.CleanupEnvironment();
                m_log.Take();
            } else {
                EXPECT_EQ(hr, c.createResult);
                EXPECT_EQ(m_log.Take(), Names{});
                EXPECT_FALSE(app.m_bActive);
            }
        }
        SDL_FlushEvent(SDL_QUIT);
    }
}

// D3DPMISCCAPS_NULLREFERENCE on the adapter's first device still gives a working display, but only
// after a warning box, and the program goes on.
TEST_F(D3DAppTest, ANullReferenceDeviceIsUsedAfterAWarning) {
    UseFake([] {
        FakeAdapter adapter;
        adapter.devices[0].primitiveMiscCaps = D3DPMISCCAPS_NULLREFERENCE;
        return new FakeDirect3D9({adapter});
    });
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Warning: Nothing will be rendered.\n", 0), 0u);
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_EQ(m_log.Take(), kCreated);
    EXPECT_TRUE(m_app.m_bActive);
    EXPECT_FALSE(m_app.IsQuitRequested());
}

// The switch fails after the reset, so the log shows the reset attempt, the release of that device
// and a new device in the window. The text depends on the failure: E_FAIL and E_OUTOFMEMORY both
// show kResetFailed, D3DERR_OUTOFVIDEOMEMORY shows kVideoMemory, and no ending line is added.
// Rendering then goes on in the window.
TEST_F(D3DAppTest, AFailedSwitchToFullScreenGoesOnInTheWindow) {
    const struct {
        HRESULT failure;
        std::string text;
    } cases[] = {
        {E_FAIL, kResetFailed},
        {E_OUTOFMEMORY, kResetFailed},
        {D3DERR_OUTOFVIDEOMEMORY, kVideoMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.failure);
        TestApp app;
        Prepare(app);
        ASSERT_EQ(app.CreateDisplay(nullptr), S_OK);
        m_log.Take();
        app.m_restoreInFullscreen = c.failure;
        EXPECT_EQ(app.ToggleFullscreen(), c.failure);
        EXPECT_EQ(m_log.Take(), Concat({{"InvalidateDeviceObjects", "RestoreDeviceObjects",
                                         "InvalidateDeviceObjects", "DeleteDeviceObjects"},
                                        kCreated}));
        const auto boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
        EXPECT_FALSE(app.IsQuitRequested());
        EXPECT_TRUE(app.m_bWindowed);
        EXPECT_TRUE(app.m_PresentParams.Windowed);
        EXPECT_EQ(app.GetPauseCount(), 0);
        ASSERT_NE(app.m_pDevice, nullptr);
        EXPECT_EQ(app.RenderCycle(), S_OK);
        EXPECT_EQ(app.m_frames, 1);
        app.CleanupEnvironment();
    }
}

// Both restores fail: the reset in full screen, then the new device in the window. The log shows
// the reset attempt, a release, a creation and a second release, and the box ends the program with
// kResetFailed. The application is left unpaused but without a device, so later frames and
// switches fail with no step, frame, message or box.
TEST_F(D3DAppTest, ASwitchThatCannotRecoverEndsTheProgramUnpausedAndWithoutFrames) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    m_app.m_restoreInFullscreen = m_app.m_restoreInWindow = E_FAIL;
    EXPECT_EQ(m_app.ToggleFullscreen(), E_FAIL);
    EXPECT_EQ(
        m_log.Take(),
        Concat(
            {{"InvalidateDeviceObjects", "RestoreDeviceObjects"}, kReleased, kCreated, kReleased}));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(kResetFailed) + kExitLine);
    EXPECT_EQ(boxes[0].type, MB_ICONERROR);
    EXPECT_TRUE(m_app.IsQuitRequested());
    EXPECT_TRUE(QuitPosted());
    EXPECT_EQ(m_app.GetPauseCount(), 0);
    EXPECT_EQ(m_app.m_pDevice, nullptr);
    EXPECT_TRUE(m_app.m_bWindowed);
    EXPECT_TRUE(FAILED(m_app.RenderCycle()));
    EXPECT_TRUE(FAILED(m_app.ToggleFullscreen()));
    EXPECT_EQ(m_app.m_steps, 0);
    EXPECT_EQ(m_app.m_frames, 0);
    EXPECT_TRUE(m_log.Take().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

// A forced return from full screen releases the device and makes a new one in the window. When
// that device's restore fails it is released too, and the ending box shows kInternal rather than
// the reset text.
TEST_F(D3DAppTest, AFailedForcedReturnToTheWindowEndsTheProgram) {
    m_app.m_bStartFullscreen = true;
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    m_app.m_restoreInWindow = E_FAIL;
    EXPECT_EQ(m_app.ForceWindowed(), E_FAIL);
    EXPECT_EQ(m_log.Take(), Concat({kReleased, kCreated, kReleased}));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(kInternal) + kExitLine);
    EXPECT_TRUE(m_app.IsQuitRequested());
    EXPECT_EQ(m_app.GetPauseCount(), 0);
    EXPECT_EQ(m_app.m_pDevice, nullptr);
    EXPECT_TRUE(FAILED(m_app.RenderCycle()));
    EXPECT_EQ(m_app.m_frames, 0);
}

TEST_F(D3DAppTest, NoFullScreenChoiceLeavesTheWindowAlone) {
    UseFake([] {
        FakeAdapter adapter;
        // An adapter without full screen leaves nothing to switch to. ToggleFullscreen fails and
        // keeps the same device, the window and the active state, with no message and no box.
        adapter.fullscreen = false;
        return new FakeDirect3D9({adapter});
    });
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    m_log.Take();
    IDirect3DDevice9* device = m_app.m_pDevice;
    EXPECT_EQ(m_app.ToggleFullscreen(), E_FAIL);
    EXPECT_EQ(m_app.m_pDevice, device);
    EXPECT_TRUE(m_app.m_bWindowed);
    EXPECT_TRUE(m_app.m_bActive);
    EXPECT_TRUE(m_log.Take().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

// The adapter description is 600 characters. The expected text is 89 characters: the 13 of "HAL
// (sw vp): " followed by 76 of the D's, and the rest of the description is cut.
TEST_F(D3DAppTest, TheDeviceTextIsCutToItsBuffer) {
    UseFake([] {
        FakeAdapter adapter;
        adapter.description = std::string(600, 'D');
        return new FakeDirect3D9({adapter});
    });
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    EXPECT_EQ(std::string(m_app.m_strDeviceStats), "HAL (sw vp): " + std::string(89 - 13, 'D'));
}
