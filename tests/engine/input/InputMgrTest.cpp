/*
 * Runs the input manager against SDL-backed virtual keyboard and controllers inside a per-test
 * scratch folder, checking bindings and the held and pressed bytes each player reads. Keys are
 * pushed as SDL events and controller inputs set on virtual joysticks; HGInputMgr::Update then
 * polls every device and GetKeys reports eight bytes per player. keyconfig.dat is written as
 * sixteen bindings of two little-endian words each and loaded with LoadKeyConfig, which keeps
 * built-in keys for entries it cannot use. Init must come before Update, and the fixture releases
 * the manager after each test.
 */
#include "engine/input/HGInputMgr.h"
#include "platform/win32/MainWindow.h"
#include "tests/platform/dinput/SdlInput.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Lets gtest print a binding in its failure messages as its device and code in hex.
static void PrintTo(const HGKeyBinding& binding, std::ostream* out) {
    *out << std::hex << "{" << binding.wDevice << ", " << binding.wCode << "}";
}

namespace {

using Keys = std::array<BYTE, 8>;

// The buffer is filled with 0xCD first, so any of the eight bytes that GetKeys leaves unwritten
// shows up as a mismatch against the 0/1 expectations. held 1 asks for held keys, 0 for keys
// pressed this frame.
Keys GetKeys(int player, int held) {
    Keys out;
    out.fill(0xCD);
    HGInputMgr::GetKeys(player, held, out.data());
    return out;
}

// The keys with only the given bindings down.
Keys Only(std::initializer_list<int> bindings) {
    Keys out = {};
    for (int i : bindings)
        out[i] = 1;
    return out;
}

// The built-in keyboard binding of each player's eight slots: the SDL key the tests push and the
// code the binding stores.
struct DefaultKey {
    int player;
    int binding;
    SDL_Scancode scancode;
    WORD code;
};
constexpr DefaultKey kDefaults[] = {
    {0, 0, SDL_SCANCODE_LEFT, 0xCB},  {0, 1, SDL_SCANCODE_UP, 0xC8},
    {0, 2, SDL_SCANCODE_RIGHT, 0xCD}, {0, 3, SDL_SCANCODE_DOWN, 0xD0},
    {0, 4, SDL_SCANCODE_V, 0x2F},     {0, 5, SDL_SCANCODE_C, 0x2E},
    {0, 6, SDL_SCANCODE_X, 0x2D},     {0, 7, SDL_SCANCODE_Z, 0x2C},
    {1, 0, SDL_SCANCODE_KP_4, 0x4B},  {1, 1, SDL_SCANCODE_KP_8, 0x48},
    {1, 2, SDL_SCANCODE_KP_6, 0x4D},  {1, 3, SDL_SCANCODE_KP_5, 0x4C},
    {1, 4, SDL_SCANCODE_R, 0x13},     {1, 5, SDL_SCANCODE_E, 0x12},
    {1, 6, SDL_SCANCODE_W, 0x11},     {1, 7, SDL_SCANCODE_Q, 0x10},
};

// Device 0 is the keyboard, and slot player * 8 + binding puts player 0's eight bindings first.
std::array<HGKeyBinding, 16> DefaultBindings() {
    std::array<HGKeyBinding, 16> bindings;
    for (const DefaultKey& key : kDefaults)
        bindings[key.player * 8 + key.binding] = {0, key.code};
    return bindings;
}

// keyconfig.dat bytes for sixteen bindings, player 0 first.
std::string ConfigBytes(const std::array<HGKeyBinding, 16>& bindings) {
    std::string bytes;
    for (const HGKeyBinding& binding : bindings)
        for (WORD word : {binding.wDevice, binding.wCode}) {
            bytes.push_back(char(word & 0xFF));
            bytes.push_back(char(word >> 8));
        }
    return bytes;
}

} // namespace

class InputMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name combines the process id and the test name so concurrent runs and tests
        // never share a keyconfig.dat; it becomes the current folder because the tests load the
        // file by a relative name.
        m_dir = fs::temp_directory_path() /
                ("input_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_oldDir = fs::current_path();
        fs::current_path(m_dir);
        // The devices need the main window to set their cooperative level; the last test clears it
        // to see that fail.
        SetMainWindowHandle(m_sdl.Window());
    }
    void TearDown() override {
        // The manager is released while the main window is still set, and the old folder is made
        // current again before the scratch folder is removed.
        HGInputMgr::Release();
        SetMainWindowHandle(nullptr);
        fs::current_path(m_oldDir);
        fs::remove_all(m_dir);
    }

    // The devices are acquired by their first poll (they get their data format after
    // acquiring), so that first frame reads nothing.
    static void Start() {
        ASSERT_EQ(HGInputMgr::Init(), 1);
        HGInputMgr::Update();
    }

    static void WriteConfig(const std::string& bytes) {
        std::ofstream("keyconfig.dat", std::ios::binary) << bytes;
    }

    static std::array<HGKeyBinding, 16> Bindings() {
        std::array<HGKeyBinding, 16> bindings;
        for (int i = 0; i < 16; ++i)
            bindings[i] = HGInputMgr::GetBinding(i / 8, i % 8);
        return bindings;
    }

    // The input manager's device index of an attached controller.
    static WORD DeviceOf(SDL_Joystick* controller) {
        return WORD(SdlInput::IndexOf(controller) + 1);
    }

    SdlInput m_sdl;
    MessageBoxRecorder m_boxes;
    fs::path m_dir, m_oldDir;
};

// Each default key is held and pressed for its own player in the frame it goes down and reads
// nothing for the other player; after its release nothing is held, so the next key starts clean.
TEST_F(InputMgrTest, DefaultKeysDriveTheirBindingOfTheirPlayerOnly) {
    Start();
    EXPECT_EQ(Bindings(), DefaultBindings());
    for (const DefaultKey& key : kDefaults) {
        SCOPED_TRACE(SDL_GetScancodeName(key.scancode));
        const int other = 1 - key.player;
        PushKey(key.scancode, true);
        HGInputMgr::Update();
        EXPECT_EQ(GetKeys(key.player, 1), Only({key.binding}));
        EXPECT_EQ(GetKeys(key.player, 0), Only({key.binding}));
        EXPECT_EQ(GetKeys(other, 1), Only({}));
        PushKey(key.scancode, false);
        HGInputMgr::Update();
        EXPECT_EQ(GetKeys(key.player, 1), Only({}));
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

// C and E are binding 5 of players 0 and 1. Frame 3 releases C and presses LEFT in the same frame;
// frame 4 presses C again while E is released, so C counts as pressed anew.
TEST_F(InputMgrTest, AKeyIsPressedInTheFirstFrameItIsHeldOrWasTapped) {
    Start();
    const struct Frame {
        std::vector<std::pair<SDL_Scancode, bool>> events;
        Keys held0, pressed0, held1, pressed1;
    } frames[] = {
        {{{SDL_SCANCODE_C, true}}, Only({5}), Only({5}), Only({}), Only({})},
        {{{SDL_SCANCODE_E, true}}, Only({5}), Only({}), Only({5}), Only({5})},
        {{}, Only({5}), Only({}), Only({5}), Only({})},
        {{{SDL_SCANCODE_C, false}, {SDL_SCANCODE_LEFT, true}},
         Only({0}),
         Only({0}),
         Only({5}),
         Only({})},
        {{{SDL_SCANCODE_C, true}, {SDL_SCANCODE_E, false}},
         Only({0, 5}),
         Only({5}),
         Only({}),
         Only({})},
        // Tapped between two frames: pressed in the next frame, then up.
        {{{SDL_SCANCODE_X, true}, {SDL_SCANCODE_X, false}},
         Only({0, 5, 6}),
         Only({6}),
         Only({}),
         Only({})},
        {{}, Only({0, 5}), Only({}), Only({}), Only({})},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (const auto& [scancode, down] : frames[i].events)
            PushKey(scancode, down);
        HGInputMgr::Update();
        EXPECT_EQ(GetKeys(0, 1), frames[i].held0);
        EXPECT_EQ(GetKeys(0, 0), frames[i].pressed0);
        EXPECT_EQ(GetKeys(1, 1), frames[i].held1);
        EXPECT_EQ(GetKeys(1, 0), frames[i].pressed1);
    }
}

TEST_F(InputMgrTest, ControllersDriveTheBindingsTheConfigurationGivesThem) {
    // The pad has 8 axes, 32 buttons and 4 hats, enough for the slider and the second hat the
    // codes use.
    SDL_Joystick* pad = m_sdl.Attach(8, 32, 4);
    const WORD device = DeviceOf(pad);
    auto bindings = DefaultBindings();
    // Player 1: X left, hat 0 up, X right, hat 0 down, button 0, button 31, slider 1
    // above 500, hat 1 left.
    const WORD codes[8] = {0, 16, 1, 18, 32, 63, 14, 23};
    for (int i = 0; i < 8; ++i)
        bindings[8 + i] = {device, codes[i]};
    WriteConfig(ConfigBytes(bindings));
    Start();
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    EXPECT_EQ(Bindings(), bindings);

    // Full left on axis 0 gives code 0, hat up code 16 and button 0 code 32: bindings 0, 1 and 4,
    // all pressed in their first frame.
    SDL_JoystickSetVirtualAxis(pad, 0, -32768);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_UP);
    SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(1, 1), Only({0, 1, 4}));
    EXPECT_EQ(GetKeys(1, 0), Only({0, 1, 4}));
    EXPECT_EQ(GetKeys(0, 1), Only({}));

    // Axis 0 at full right gives code 1 (binding 2); right-down on hat 0 sets codes 17 and 18, and
    // 18 is binding 3; button 31 is code 63 (binding 5); axis 7 drives slider 1, whose upper code
    // 14 is binding 6; left-up on hat 1 sets 20 and 23, and 23 is binding 7. Button 0 is still
    // down, so binding 4 is held but not pressed.
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTDOWN);
    SDL_JoystickSetVirtualButton(pad, 31, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, 7, 32767);
    SDL_JoystickSetVirtualHat(pad, 1, SDL_HAT_LEFTUP);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(1, 1), Only({2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(GetKeys(1, 0), Only({2, 3, 5, 6, 7}));
}

TEST_F(InputMgrTest, AnUnpluggedControllerReadsNothingAndTheKeyboardGoesOn) {
    // Two axes, four buttons and no hats; only button 0 (code 32) is bound, to player 1's binding
    // 4.
    SDL_Joystick* pad = m_sdl.Attach(2, 4, 0);
    auto bindings = DefaultBindings();
    bindings[8 + 4] = {DeviceOf(pad), 32};
    WriteConfig(ConfigBytes(bindings));
    Start();
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(1, 1), Only({4}));

    // After the unplug the controller's binding reads nothing, the keyboard's Z keeps player 0's
    // binding 7 held over several frames, and no box is shown.
    SdlInput::Unplug(pad);
    PushKey(SDL_SCANCODE_Z, true);
    for (int frame = 0; frame < 3; ++frame) {
        HGInputMgr::Update();
        EXPECT_EQ(GetKeys(1, 1), Only({}));
        EXPECT_EQ(GetKeys(0, 1), Only({7}));
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(InputMgrTest, KeyConfigReplacesOnlyTheBindingsItCanUse) {
    SDL_Joystick* pad = m_sdl.Attach(2, 4, 0);
    const WORD controller = DeviceOf(pad);
    // Device indices run from 0 for the keyboard to the number of controllers, so this one names
    // no attached device.
    const WORD missing = WORD(1 + SDL_NumJoysticks()); // the first index past the devices
    Start();

    using Table = std::array<HGKeyBinding, 16>;
    // Keyboard codes 0x1E onward for every slot except the last, which takes the controller's
    // button 31 (code 63).
    Table custom;
    for (int i = 0; i < 16; ++i)
        custom[i] = {0, WORD(0x1E + i)};
    custom[15] = {controller, 63};
    const Table defaults = DefaultBindings();
    const auto with = [](Table table, std::initializer_list<std::pair<int, HGKeyBinding>> set) {
        for (const auto& [i, binding] : set)
            table[i] = binding;
        return table;
    };

    // Only whole four-byte bindings are read, so 40 bytes and 42 bytes both give the first ten,
    // while bytes past the sixteenth binding are ignored.
    Table firstTen = defaults; // what the first ten whole bindings of the custom file give
    std::copy_n(custom.begin(), 10, firstTen.begin());

    const struct Case {
        const char* name;
        std::string file;
        Stands stands;
        Table expected;
        int damaged = 0; // bindings reported on standard error as giving no input
    } cases[] = {
        {"valid", ConfigBytes(custom), Stands::FILE, custom},
        {"missing", "", Stands::NOTHING, defaults},
        {"folder", "", Stands::FOLDER, defaults},
        {"named pipe, never waited on", "", Stands::PIPE, defaults},
        {"empty", "", Stands::FILE, defaults},
        {"40 bytes", ConfigBytes(custom).substr(0, 40), Stands::FILE, firstTen},
        {"42 bytes", ConfigBytes(custom).substr(0, 42), Stands::FILE, firstTen},
        {"100 bytes", ConfigBytes(custom) + std::string(36, '\x01'), Stands::FILE, custom},
        {"codes no device of its kind gives",
         ConfigBytes(with(custom, {{0, {0, 256}},
                                   {1, {0, 0xFFFF}},
                                   {2, {controller, 64}},
                                   {3, {controller, 255}},
                                   {4, {controller, 0}},
                                   {5, {0, 0}},
                                   {9, {missing, 0x1234}},
                                   {10, {0x8000, 0x4000}}})),
         Stands::FILE,
         with(custom, {{0, defaults[0]},
                       {1, defaults[1]},
                       {2, defaults[2]},
                       {3, defaults[3]},
                       {4, {controller, 0}},
                       {5, defaults[5]},
                       {9, defaults[9]},
                       {10, defaults[10]}}),
         7},
        {"text of the right size",
         "Some notes typed into the wrong file, exactly sixty-four bytes..", Stands::FILE, defaults,
         16},
        {"unbound and absent devices",
         ConfigBytes(with(custom, {{0, {0xFFFF, 0xFFFF}},
                                   {8, {missing, 0x10}},
                                   {9, {0x8000, 0x11}},
                                   {10, {0xFFFE, 0x12}}})),
         Stands::FILE,
         with(custom, {{0, {HG_UNBOUND, 0xFFFF}},
                       {8, {HG_UNBOUND, 0x10}},
                       {9, {HG_UNBOUND, 0x11}},
                       {10, {HG_UNBOUND, 0x12}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both players go back to their defaults before each case, so every case's expectation
        // starts from the same table.
        HGInputMgr::SetDefaultBindings(0);
        HGInputMgr::SetDefaultBindings(1);
        ASSERT_TRUE(PutDamaged("keyconfig.dat", c.stands, c.file));
        // Rejected bindings are reported on standard error as one line with their count; cases
        // with no rejects expect no output at all.
        testing::internal::CaptureStderr();
        HGInputMgr::LoadKeyConfig("keyconfig.dat");
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Bindings(), c.expected);
        const std::string expectedReport =
            c.damaged ? "keyconfig.dat: " + std::to_string(c.damaged) +
                            " of its bindings name no key or controller input; they keep "
                            "their built-in keys.\n"
                      : "";
        EXPECT_EQ(report, expectedReport);
    }
}

// With left unbound and up bound to an absent controller, only right of the three pushed keys
// reaches player 0.
TEST_F(InputMgrTest, UnboundAndAbsentBindingsReadZero) {
    m_sdl.Attach(2, 4, 0);
    auto bindings = DefaultBindings();
    bindings[0] = {HG_UNBOUND, 0xCB};                   // left unbound
    bindings[1] = {WORD(1 + SDL_NumJoysticks()), 0xC8}; // up on a device not attached
    WriteConfig(ConfigBytes(bindings));
    Start();
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    for (SDL_Scancode key : {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT})
        PushKey(key, true);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(0, 1), Only({2}));
    EXPECT_EQ(GetKeys(0, 0), Only({2}));
}

TEST_F(InputMgrTest, OtherPlayersAndReleasedDevicesReadZero) {
    Start();
    PushKey(SDL_SCANCODE_LEFT, true);
    HGInputMgr::Update();
    // Players outside 0 and 1 read all zero bytes, not the 0xCD fill, and GetBinding outside the
    // table reports HG_UNBOUND.
    for (int player : {-1, 2, 100})
        for (int held : {0, 1})
            EXPECT_EQ(GetKeys(player, held), Only({})) << player;
    EXPECT_EQ(HGInputMgr::GetBinding(2, 0).wDevice, HG_UNBOUND);
    EXPECT_EQ(HGInputMgr::GetBinding(0, 8).wDevice, HG_UNBOUND);

    // A second Release and an Update after it do nothing harmful: nothing is held, while the
    // loaded bindings remain and a later Start works again.
    HGInputMgr::Release();
    HGInputMgr::Release();
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(0, 1), Only({}));
    EXPECT_EQ(HGInputMgr::GetBinding(0, 0).wCode, 0xCB); // the bindings stay

    Start();
    PushKey(SDL_SCANCODE_RIGHT, true);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(0, 0), Only({2}));
}

TEST_F(InputMgrTest, EveryPlayerValueButZeroGetsTheSecondPlayersDefaults) {
    Start();
    const auto defaults = DefaultBindings();
    std::array<HGKeyBinding, 16> custom;
    custom.fill({HG_UNBOUND, 0});
    // Each pass first loads a table with every binding unbound, so only the eight slots
    // SetDefaultBindings refills differ: player 1's, for each value other than 0.
    for (int player : {1, 2, -1, 100}) {
        SCOPED_TRACE(player);
        WriteConfig(ConfigBytes(custom));
        HGInputMgr::LoadKeyConfig("keyconfig.dat");
        HGInputMgr::SetDefaultBindings(player);
        auto expected = custom;
        std::copy_n(defaults.begin() + 8, 8, expected.begin() + 8);
        EXPECT_EQ(Bindings(), expected);
    }
    HGInputMgr::SetDefaultBindings(0);
    EXPECT_EQ(Bindings()[0], defaults[0]);
}

TEST_F(InputMgrTest, InitialisingTwiceKeepsTheDevices) {
    SDL_Joystick* pad = m_sdl.Attach(2, 4, 0);
    auto bindings = DefaultBindings();
    bindings[4] = {DeviceOf(pad), 33};
    WriteConfig(ConfigBytes(bindings));
    Start();
    // The second Init shows its box and still returns 1. Had it opened the devices again, the
    // pad's device index would no longer match its file binding, so button 1 (code 33) reaching
    // player 0's binding 4 shows the first devices remain.
    EXPECT_EQ(HGInputMgr::Init(), 1);
    EXPECT_EQ(m_boxes.texts, std::vector<std::string>{"HGInputMgr::既に初期化されています"});
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    EXPECT_EQ(Bindings(), bindings); // still one device per controller
    SDL_JoystickSetVirtualButton(pad, 1, SDL_PRESSED);
    HGInputMgr::Update();
    EXPECT_EQ(GetKeys(0, 1), Only({4}));
}

TEST_F(InputMgrTest, WithoutAMainWindowTheDevicesReportTheirCooperativeLevel) {
    // With no window to cooperate with, the devices show a single cooperative-level box between
    // them.
    SetMainWindowHandle(nullptr);
    Start();
    EXPECT_EQ(m_boxes.texts,
              std::vector<std::string>{"HGInputDevice::協調レベルの設定に失敗しました"});
}
