/*
 * Runs the whole game program inside the test process through the GameRunTest fixture, one
 * scripted run per test. Each test sets the scene script's onCreated, onFrame and onDeleted
 * callbacks, calls RunGame, and then checks the exit code, the number of frames the scene saw, the
 * order of device-lifecycle messages, the recorded message boxes and whether the single-instance
 * lock was released. The callbacks run inside the game's own loop, so they can check live state
 * and push input that the program handles before a later frame. The helpers below compare message
 * lists, read the back buffer and find listener positions.
 */
#include "GameRun.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/input/HGInputMgr.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "platform/d3d9/DeviceLoss.h"
#include "platform/dinput/DIKeyCodes.h"
#include "platform/win32/MainWindow.h"
#include "tools/pak/PakWriter.h"

#include <algorithm>
#include <iterator>

namespace {

using Names = std::vector<std::string>;

// What the scene sees when the device is reset: objects are invalidated, then restored; kShutDown
// is what it sees at the program's end, before it is deleted.
const Names kReset = {"InvalidateDeviceObjects", "RestoreDeviceObjects"};
const Names kShutDown = {"InvalidateDeviceObjects", "DeleteDeviceObjects", "FinalCleanup"};

// Joins the lists in the given order; for example, Concat({kReset, kShutDown}) gives five names.
Names Concat(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Whether every pixel of the back buffer has the colour.
bool BackBufferShows(D3DCOLOR color) {
    // The size check must pass first: 640 × 480 is 307200 pixels, so a buffer of any other size
    // fails before any colour is compared.
    const auto pixels = ReadRenderTarget(g_pD3DApp->m_pDevice);
    return pixels.size() == 640u * 480u &&
           std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == color; });
}

bool LockIsFree() {
    // The temporary lock is used only to ask whether someone else holds "HGale"; after RunGame
    // returns this should be false, which shows the program let go.
    return !CSingleInstanceLock("HGale").IsHeldElsewhere();
}

// The position of a listener in the Direct3D application object's list, or -1.
ptrdiff_t ListenerIndex(const HGMessageListener* listener) {
    const auto& listeners = g_pD3DApp->GetListeners();
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    // The distance from the front is the index; the test below compares these indexes to check the
    // order in which listeners were registered.
    return found == listeners.end() ? -1 : std::distance(listeners.begin(), found);
}

} // namespace

TEST_F(GameRunTest, RunsTheOpeningSceneFrameByFrameInAFixedWindowUntilEscapeIsReleased) {
    m_script.onFrame = [&](int frame) {
        if (frame == 1) {
            EXPECT_STREQ(SDL_GetWindowTitle(GameWindow()), "Harrow!Gale");
            int x = 0, y = 0, width = 0, height = 0;
            SDL_GetWindowSize(GameWindow(), &width, &height);
            SDL_GetWindowPosition(GameWindow(), &x, &y);
            SDL_Rect display{};
            SDL_GetDisplayBounds(0, &display);
            EXPECT_EQ(width, 640);
            EXPECT_EQ(height, 480);
            // The window is centred on display 0; on a 1920 × 1080 display this gives x = 960 −
            // 320 = 640 and y = 540 − 240 = 300.
            EXPECT_EQ(x, display.w / 2 - 320);
            EXPECT_EQ(y, display.h / 2 - 240);
            EXPECT_EQ(SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_RESIZABLE, 0u);
            EXPECT_TRUE(g_pAppForm->m_bWindowed);
            // Software vertex processing on an X8R8G8B8 back buffer, always.
            EXPECT_EQ(g_pAppForm->m_dwCreateFlags,
                      D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
            EXPECT_EQ(g_pAppForm->m_d3dsdBackBuffer.Format, D3DFMT_X8R8G8B8);
        }
        // The back buffer still holds the previous frame, drawn by the "SYSTEM" camera.
        if (frame == 2 || frame == 150 || frame == 300) {
            // Checked during update, before this frame is drawn, so the expected colour is the one
            // from frame − 1.
            EXPECT_TRUE(BackBufferShows(FrameColor(frame - 1))) << "frame " << frame;
        }
        if (frame == 300)
            PressEscape();
    };
    EXPECT_EQ(RunGame(), 0);
    // Escape is handled before the next frame is due.
    EXPECT_EQ(m_script.frames, 300);
    // After a normal end, the global application form and the current scene are both cleared.
    EXPECT_EQ(g_pAppForm, nullptr);
    EXPECT_EQ(g_pCurrentScene, nullptr);
    EXPECT_TRUE(LockIsFree());
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, BuildsEveryServiceBeforeTheOpeningScene) {
    // The priority dictionary only in the archive, which only the game's key opens; a key
    // binding that needs the keyboard to be there when it is loaded.
    std::filesystem::remove("dat");
    // Removing "dat" drops only the link made in SetUp, so the shared game folder is left
    // untouched; a real folder with a single file takes its place.
    std::filesystem::create_directory("dat");
    WriteFile("dat/PriorityDictionary.txt", "PR_FIRST\nPR_SECOND\n");
    std::string error;
    // The folder is packed with the game's key and then deleted, so the dictionary can be read
    // only from the archive.
    ASSERT_TRUE(WritePakArchive("dat", HG_ARCHIVE_KEY, error)) << error;
    std::filesystem::remove_all("dat");
    // 2 players × 8 bindings × 4 bytes: a 2-byte device, then a 2-byte code, each copied in host
    // byte order.
    std::string keyConfig(64, '\0');
    for (int player = 0; player < 2; ++player)
        for (int binding = 0; binding < 8; ++binding) {
            const HGKeyBinding keys = HGInputMgr::GetBinding(player, binding);
            std::memcpy(&keyConfig[(player * 8 + binding) * 4], &keys.wDevice, 2);
            std::memcpy(&keyConfig[(player * 8 + binding) * 4 + 2], &keys.wCode, 2);
        }
    keyConfig[5 * 4] = 0;
    keyConfig[5 * 4 + 1] = 0;
    keyConfig[5 * 4 + 2] = DIK_SPACE;
    keyConfig[5 * 4 + 3] = 0;
    WriteFile("keyconfig.dat", keyConfig);
    HGFile::s_strKey = "qelvo";
    HGInputMgr::SetDefaultBindings(0);
    // Every kind is registered beforehand with no factory.
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        HGAttachmentRegistry::Register(kind.name, nullptr);

    bool created = false;
    m_script.onCreated = [&] {
        created = true;
        EXPECT_NE(g_pAppForm->m_pDevice, nullptr);
        EXPECT_EQ(HGFile::s_strKey, HG_ARCHIVE_KEY);
        EXPECT_GE(HGInputMgr::GetDeviceCount(), 1);
        EXPECT_EQ(HGInputMgr::GetBinding(0, 5), (HGKeyBinding{0, DIK_SPACE}));
        EXPECT_EQ(GetMainWindowHandle(), g_pAppForm->m_hFrameWnd);
        EXPECT_NE(g_pSoundDevice, nullptr);
        ASSERT_NE(g_pAppForm->m_Session.m_pResources, nullptr);
        // Every kind is registered.
        for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
            EXPECT_NE(HGAttachmentRegistry::Find(kind.name), nullptr) << kind.name;
        // PR_SECOND is the second line of the dictionary, so its priority is 1.
        EXPECT_EQ(HGPriorityDictionary::Lookup("PR_SECOND"), 1);
        EXPECT_EQ(HGEventObject::FindObject("Renderer"), g_pAppForm->m_pRenderer);
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW}) {
            const auto& below = Root.GetSubscribers().at(id);
            EXPECT_NE(std::find(below.begin(), below.end(), g_pAppForm->m_pRenderer), below.end());
        }
        ASSERT_NE(g_pAppForm->m_pScreenCamera, nullptr);
        EXPECT_EQ(g_pAppForm->m_pScreenCamera->GetName(), "SYSTEM");
        EXPECT_NE(g_pAppForm->m_pScreenCamera->GetRenderSurface(), nullptr);
        // The device-lifecycle listeners in the order they were made: the session, the caches,
        // the camera, the scene.
        HGResourceMgr* resources = g_pAppForm->m_Session.m_pResources.get();
        // Each entry is -1 if that listener is missing.
        const std::vector<ptrdiff_t> order = {
            ListenerIndex(&g_pAppForm->m_Session),
            ListenerIndex(resources->GetMeshContainer()),
            ListenerIndex(resources->GetTextureContainer()),
            ListenerIndex(g_pAppForm->m_pScreenCamera),
            ListenerIndex(g_pCurrentScene),
        };
        // Because the first entry is at least 0, any later -1 breaks the sorted order. Together
        // with the next two checks, this makes the indexes strictly increasing.
        EXPECT_GE(order.front(), 0);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    };
    // The first frame already ends the run; the checks in onCreated are what matter here.
    m_script.onFrame = [&](int) { PressEscape(); };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_TRUE(created);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, ShutsDownInItsOrderAndReleasesTheLock) {
    // Runs while the scene is being deleted, which is partway through shutdown.
    m_script.onDeleted = [&] {
        // The device and the Direct3D object went first, then FinalCleanup was sent and the
        // camera deleted; the renderer, the caches, input and sound are still there.
        EXPECT_EQ(g_pAppForm->m_pDevice, nullptr);
        EXPECT_EQ(g_pAppForm->m_pD3D, nullptr);
        // The scene received exactly the shutdown messages and no resets.
        EXPECT_EQ(MessagesFrom(0), kShutDown);
        EXPECT_EQ(g_pAppForm->m_pScreenCamera, nullptr);
        EXPECT_EQ(HGEventObject::FindObject("Renderer"), g_pAppForm->m_pRenderer);
        EXPECT_NE(g_pAppForm->m_Session.m_pResources, nullptr);
        EXPECT_GE(HGInputMgr::GetDeviceCount(), 1);
        EXPECT_NE(g_pSoundDevice, nullptr);
        EXPECT_FALSE(LockIsFree());
    };
    m_script.onFrame = [&](int frame) {
        if (frame == 3)
            PressEscape();
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 3);
    EXPECT_EQ(g_pCurrentScene, nullptr);
    // Once RunGame returns, the renderer, input devices, sound, main window and Direct3D
    // application object are all gone.
    EXPECT_EQ(HGEventObject::FindObject("Renderer"), nullptr);
    EXPECT_EQ(HGInputMgr::GetDeviceCount(), 0);
    EXPECT_EQ(g_pSoundDevice, nullptr);
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
    EXPECT_EQ(g_pD3DApp, nullptr);
    EXPECT_TRUE(LockIsFree());
}

TEST_F(GameRunTest, EachWayOfClosingEndsTheProgramAtOnce) {
    const struct {
        const char* way;
        void (*close)();
    } ways[] = {
        {"Escape released", &GameRunTest::PressEscape},
        {"the window's close button", &GameRunTest::PushCloseButton},
        {"SDL_QUIT (a termination signal)", &PushQuit},
    };
    for (const auto& way : ways) {
        // The script is cleared on each round, so frames count from 1 again and MessagesFrom(0)
        // holds only this round's messages.
        m_script = {};
        // Captures the loop element by reference; it stays valid because RunGame finishes inside
        // the same iteration.
        m_script.onFrame = [&](int frame) {
            if (frame == 5)
                way.close();
        };
        EXPECT_EQ(RunGame(), 0) << way.way;
        EXPECT_EQ(m_script.frames, 5) << way.way;
        EXPECT_EQ(MessagesFrom(0), kShutDown) << way.way;
        EXPECT_TRUE(LockIsFree()) << way.way;
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, AltEnterSwitchesAndEscapeInFullScreenGoesBackToTheWindowFirst) {
    size_t switchedBack = 0;
    // Alt+Enter at frames 5, 15 and 25 goes windowed → full screen → windowed → full screen.
    // Frames 10 and 30 therefore check full screen and frame 20 checks the window.
    m_script.onFrame = [&](int frame) {
        switch (frame) {
        case 5:
        case 15:
        case 25:
            PressAltEnter();
            break;
        case 10:
        case 30:
            EXPECT_FALSE(g_pAppForm->m_bWindowed) << frame;
            EXPECT_TRUE(IsFullscreen()) << frame;
            EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << frame;
            if (frame == 30) {
                switchedBack = m_script.messages.size();
                PressEscape();
            }
            break;
        case 20: {
            EXPECT_TRUE(g_pAppForm->m_bWindowed);
            EXPECT_FALSE(IsFullscreen());
            EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
            int width = 0, height = 0;
            SDL_GetWindowSize(GameWindow(), &width, &height);
            EXPECT_EQ(width, 640);
            EXPECT_EQ(height, 480);
            break;
        }
        default:
            break;
        }
    };
    // Escape in full screen leaves the window restored before the scene is deleted.
    m_script.onDeleted = [&] { EXPECT_TRUE(g_pAppForm->m_bWindowed); };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 30);
    // Three switches reset the device; Escape switches back (a fourth) before the end.
    EXPECT_EQ(m_script.messages, Concat({kReset, kReset, kReset, kReset, kShutDown}));
    EXPECT_EQ(MessagesFrom(switchedBack), Concat({kReset, kShutDown}));
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, F2ShowsTheDeviceSettingsWithTheGamePausedAndOkRebuildsTheDevice) {
    // Whether the game ran while the device was rebuilt.
    struct ActivityLog : HGMessageListener {
        uint32_t OnMessage(const CString*, uintptr_t, HGMessageSender*) override {
            active.push_back(g_pAppForm->m_bActive);
            return 0;
        }
        std::vector<bool> active;
    } activity;
    const auto press = [](SDL_Scancode key, Uint16 modifiers = KMOD_NONE) {
        PushKey(key, true, modifiers);
        PushKey(key, false, modifiers);
    };
    size_t before = 0;
    m_script.onFrame = [&](int frame) {
        switch (frame) {
        case 5:
            // Cancelled with Escape: the game goes on, the device as it was.
            press(SDL_SCANCODE_F2);
            press(SDL_SCANCODE_ESCAPE);
            break;
        case 6:
            // After the dialog is cancelled, no device message has reached the scene.
            EXPECT_TRUE(m_script.messages.empty());
            EXPECT_TRUE(g_pAppForm->m_bWindowed);
            // Full screen with the last depth format the device offers.
            g_pAppForm->AddListener(&activity);
            before = m_script.messages.size();
            press(SDL_SCANCODE_F2);
            press(SDL_SCANCODE_F, KMOD_LALT);
            press(SDL_SCANCODE_P, KMOD_LALT);
            press(SDL_SCANCODE_END);
            press(SDL_SCANCODE_RETURN);
            break;
        case 7:
            g_pAppForm->RemoveListener(&activity);
            // Confirming the dialog rebuilds the device, not just resets it: objects are deleted
            // and made again.
            EXPECT_EQ(MessagesFrom(before),
                      Concat({{"InvalidateDeviceObjects", "DeleteDeviceObjects"},
                              {"InitDeviceObjects", "RestoreDeviceObjects"}}));
            // All four messages of the rebuild arrived while the game was inactive, so no frame
            // ran during it.
            EXPECT_EQ(activity.active, std::vector<bool>(4, false));
            EXPECT_TRUE(g_pAppForm->m_bActive);
            EXPECT_FALSE(g_pAppForm->m_bWindowed);
            EXPECT_TRUE(IsFullscreen());
            EXPECT_EQ(g_pAppForm->m_PresentParams.AutoDepthStencilFormat, D3DFMT_D32);
            break;
        case 8:
            // The rebuilt device draws: frame 8 finds frame 7's colour in the back buffer.
            EXPECT_TRUE(BackBufferShows(FrameColor(7)));
            PressEscape();
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 8);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// With no settings file the game starts in full screen. The close button first brings back the
// window (one reset) and then ends the program, so only one frame runs.
TEST_F(GameRunTest, WithoutSettingsItStartsInFullScreenAndClosingGoesBackToTheWindowFirst) {
    std::filesystem::remove("settings.ini");
    m_script.onFrame = [&](int frame) {
        if (frame == 1) {
            EXPECT_FALSE(g_pAppForm->m_bWindowed);
            EXPECT_TRUE(IsFullscreen());
            EXPECT_EQ(g_pAppForm->m_PresentParams.BackBufferWidth, 640u);
            EXPECT_EQ(g_pAppForm->m_PresentParams.BackBufferHeight, 480u);
            PushCloseButton();
        }
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 1);
    EXPECT_EQ(m_script.messages, Concat({kReset, kShutDown}));
}

TEST_F(GameRunTest, ALostDeviceStopsTheFramesUntilItIsReset) {
    m_script.onFrame = [&](int frame) {
        if (frame == 5) {
            // Paused, the idle handler waits for events instead of running passes.
            g_pAppForm->SetPaused(true);
            EXPECT_FALSE(AfxGetApp()->OnIdle(0));
            g_pAppForm->SetPaused(false);
            EXPECT_TRUE(SimulateDeviceLoss(g_pAppForm->m_pDevice));
        }
        if (frame == 6) {
            // By frame 6 the lost device has been reset, and the scene has seen just one reset.
            EXPECT_FALSE(g_pAppForm->m_bDeviceLost);
            EXPECT_EQ(m_script.messages, kReset);
        }
        if (frame == 7) {
            // Frames are drawn again after the reset.
            EXPECT_TRUE(BackBufferShows(FrameColor(6)));
        }
        if (frame == 10)
            PressEscape();
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 10);
    EXPECT_EQ(m_script.messages, Concat({kReset, kShutDown}));
}

TEST_F(GameRunTest, InFullScreenALostDeviceMakesTheGameGoBackToTheWindow) {
    WriteFile("settings.ini", "[HGale]\nFullScreen=1\n");
    m_script.onFrame = [&](int frame) {
        if (frame == 5) {
            EXPECT_TRUE(SimulateDeviceLoss(g_pAppForm->m_pDevice));
        }
        if (frame == 6) {
            EXPECT_TRUE(g_pAppForm->m_bWindowed);
            EXPECT_FALSE(IsFullscreen());
            PressEscape();
        }
    };
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 6);
    // A new device in the window, then the end.
    EXPECT_EQ(m_script.messages, Concat({{"InvalidateDeviceObjects", "DeleteDeviceObjects",
                                          "InitDeviceObjects", "RestoreDeviceObjects"},
                                         kShutDown}));
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, WhenTheSceneChainEndsTheProgramSaysWhyAndEnds) {
    // The scene asks for a title scene at frame 4; none can be made, so the chain ends. The exit
    // code is still 0, and a single message box explains why.
    m_script.endChainAtFrame = 4;
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(m_script.frames, 4);
    EXPECT_EQ(g_pCurrentScene, nullptr);
    EXPECT_TRUE(LockIsFree());
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_EQ(m_boxes.texts[0], "The title scene could not be made.\nThe game ends.");
}

TEST_F(GameRunTest, ASecondCopyEndsAtOnceWithoutAWindowOrAWord) {
    // This lock stands for a copy that is already running. The second copy exits with 1 before
    // making a scene, and shows no box.
    CSingleInstanceLock running("HGale");
    ASSERT_FALSE(running.IsHeldElsewhere());
    bool created = false;
    m_script.onCreated = [&] { created = true; };
    EXPECT_EQ(RunGame(), 1);
    EXPECT_FALSE(created);
    EXPECT_EQ(g_pAppForm, nullptr);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(GameRunTest, WithoutTheDataFolderItSaysWhereItLooked) {
    // Removes only the "dat" link. The program exits with 1, and its single message names both the
    // folder and the scratch folder where it looked.
    std::filesystem::remove("dat");
    bool created = false;
    m_script.onCreated = [&] { created = true; };
    EXPECT_EQ(RunGame(), 1);
    EXPECT_FALSE(created);
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find("\"dat\""), std::string::npos) << m_boxes.texts[0];
    EXPECT_NE(m_boxes.texts[0].find(m_folder.Path().string()), std::string::npos)
        << m_boxes.texts[0];
    EXPECT_TRUE(LockIsFree());
}
