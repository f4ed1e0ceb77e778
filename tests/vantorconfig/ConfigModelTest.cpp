#include "vantorconfig/ConfigModel.h"
#include "platform/win32/AtomicFile.h"
#include "platform/win32/PrivateProfile.h"
#include "scene/CGameSession.h"
#include "tests/support/DamagedFile.h"
#include "tests/vantorconfig/ConfigFixture.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>

namespace {

KeyBindings Bindings(const ConfigModel& model) {
    KeyBindings bindings;
    for (int player = 0; player < 2; ++player)
        for (int i = 0; i < 8; ++i)
            bindings[player][i] = model.GetBinding(player, i);
    return bindings;
}

// The bindings the game's input manager reads from keyconfig.dat.
KeyBindings GameBindings() {
    HGInputMgr::SetDefaultBindings(0);
    HGInputMgr::SetDefaultBindings(1);
    HGInputMgr::LoadKeyConfig("keyconfig.dat");
    KeyBindings bindings;
    for (int player = 0; player < 2; ++player)
        for (int i = 0; i < 8; ++i)
            bindings[player][i] = HGInputMgr::GetBinding(player, i);
    return bindings;
}

constexpr KeyBindings kDefaults = {{
    {{{0, DIK_LEFT},
      {0, DIK_UP},
      {0, DIK_RIGHT},
      {0, DIK_DOWN},
      {0, DIK_V},
      {0, DIK_C},
      {0, DIK_X},
      {0, DIK_Z}}},
    {{{0, DIK_NUMPAD4},
      {0, DIK_NUMPAD8},
      {0, DIK_NUMPAD6},
      {0, DIK_NUMPAD5},
      {0, DIK_R},
      {0, DIK_E},
      {0, DIK_W},
      {0, DIK_Q}}},
}};

} // namespace

using ConfigModelTest = ConfigFixture;

TEST_F(ConfigModelTest, PressedInputsBecomeBindingsTheGameReadsBack) {
    SDL_Joystick* pad = m_sdl.Attach(8, 32, 4);
    const WORD device = DeviceOf(pad);
    StartInput();
    ConfigModel model;
    model.Load();
    EXPECT_EQ(Bindings(model), kDefaults);

    KeyBindings expected = kDefaults;
    const struct Step {
        int player, index;
        std::function<void()> press;
        HGKeyBinding binding;
    } steps[] = {
        {0, 4, [] { PushKey(SDL_SCANCODE_A, true); }, {0, DIK_A}},
        {0, 0, [] { PushKey(SDL_SCANCODE_KP_1, true); }, {0, DIK_NUMPAD1}},
        {1, 0, [&] { SDL_JoystickSetVirtualAxis(pad, 0, -32768); }, {device, 0}},
        {1, 3, [&] { SDL_JoystickSetVirtualHat(pad, 1, SDL_HAT_DOWN); }, {device, 22}},
        {1, 7, [&] { SDL_JoystickSetVirtualButton(pad, 31, SDL_PRESSED); }, {device, 63}},
        {1, 6, [&] { SDL_JoystickSetVirtualAxis(pad, 7, 32767); }, {device, 14}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "player " << step.player << " binding " << step.index);
        model.StartCapture(step.player, step.index);
        EXPECT_TRUE(model.IsCapturing(step.player, step.index));
        step.press();
        HGInputMgr::Update();
        EXPECT_TRUE(model.TakePressedInput());
        EXPECT_FALSE(model.IsCapturing());
        expected[step.player][step.index] = step.binding;
        EXPECT_EQ(Bindings(model), expected);
    }

    ASSERT_TRUE(model.Save());
    EXPECT_EQ(Contents("keyconfig.dat").size(), 64u);
    EXPECT_EQ(GameBindings(), expected);

    ConfigModel reloaded;
    reloaded.Load();
    EXPECT_EQ(Bindings(reloaded), expected);

    reloaded.RestoreDefaultBindings();
    ASSERT_TRUE(reloaded.Save());
    EXPECT_EQ(GameBindings(), kDefaults);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(ConfigModelTest, OnlyAWaitingBindingTakesANewPress) {
    SDL_Joystick* pad = m_sdl.Attach(2, 4, 0);
    StartInput();
    ConfigModel model;

    // Nothing waits: a press changes nothing.
    PushKey(SDL_SCANCODE_A, true);
    HGInputMgr::Update();
    EXPECT_FALSE(model.TakePressedInput());
    EXPECT_EQ(Bindings(model), kDefaults);

    // A key still held from before the wait is not a new press; nor is a release.
    model.StartCapture(1, 5);
    model.StartCapture(0, 2); // the later choice is the one that waits
    EXPECT_FALSE(model.IsCapturing(1, 5));
    for (int frame = 0; frame < 3; ++frame) {
        PushKey(SDL_SCANCODE_A, frame != 1);
        HGInputMgr::Update();
        EXPECT_EQ(model.TakePressedInput(), frame == 2) << frame;
    }
    EXPECT_EQ(model.GetBinding(0, 2), (HGKeyBinding{0, DIK_A}));

    // Pressed together, the keyboard comes before the controllers and the lower code first.
    model.StartCapture(1, 1);
    SDL_JoystickSetVirtualButton(pad, 0, SDL_PRESSED);
    PushKey(SDL_SCANCODE_S, true);
    PushKey(SDL_SCANCODE_Q, true);
    HGInputMgr::Update();
    EXPECT_TRUE(model.TakePressedInput());
    EXPECT_EQ(model.GetBinding(1, 1), (HGKeyBinding{0, DIK_Q}));

    // Escape is never taken: it is the key that cancels a wait.
    model.StartCapture(0, 0);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    HGInputMgr::Update();
    EXPECT_FALSE(model.TakePressedInput());
    EXPECT_TRUE(model.IsCapturing(0, 0));
    EXPECT_TRUE(model.CancelCapture());
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_FALSE(model.CancelCapture());
    EXPECT_EQ(model.GetBinding(0, 0), (HGKeyBinding{0, DIK_LEFT}));
    model.StartCapture(0, 0);
    model.RestoreDefaultBindings();
    EXPECT_FALSE(model.IsCapturing());
    EXPECT_EQ(Bindings(model), kDefaults);

    // Indices outside the table wait for nothing.
    for (auto [player, index] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 8}}) {
        model.StartCapture(player, index);
        EXPECT_FALSE(model.IsCapturing()) << player << ", " << index;
    }
}

// An input another binding of the same player has already is pointed out: the player keeps
// it for both, or picks again with the old input back meanwhile. Another player's input, or
// the binding's own, is no duplicate.
TEST_F(ConfigModelTest, AnInputAnotherBindingOfThePlayerHasIsPointedOut) {
    StartInput();
    ConfigModel model;
    model.Load();
    const auto bind = [&](int player, int index, SDL_Scancode key) {
        model.StartCapture(player, index);
        PushKey(key, true);
        HGInputMgr::Update();
        EXPECT_TRUE(model.TakePressedInput());
        PushKey(key, false);
        HGInputMgr::Update();
    };
    const auto duplicate = [&] {
        const auto& found = model.GetDuplicate();
        return found ? std::tuple{found->player, found->index, found->other}
                     : std::tuple{-1, -1, -1};
    };

    bind(0, 4, SDL_SCANCODE_C); // player 1's button 2
    EXPECT_EQ(duplicate(), std::tuple(0, 4, 5));
    EXPECT_EQ(model.GetBinding(0, 4), (HGKeyBinding{0, DIK_C}));
    EXPECT_FALSE(model.IsCapturing());
    model.PickAgain();
    EXPECT_EQ(duplicate(), std::tuple(-1, -1, -1));
    EXPECT_EQ(model.GetBinding(0, 4), (HGKeyBinding{0, DIK_V}));
    EXPECT_TRUE(model.IsCapturing(0, 4));

    PushKey(SDL_SCANCODE_E, true); // player 2's button 2
    HGInputMgr::Update();
    EXPECT_TRUE(model.TakePressedInput());
    EXPECT_EQ(duplicate(), std::tuple(-1, -1, -1));
    EXPECT_EQ(model.GetBinding(0, 4), (HGKeyBinding{0, DIK_E}));
    bind(1, 6, SDL_SCANCODE_W); // its own key again
    EXPECT_EQ(duplicate(), std::tuple(-1, -1, -1));

    bind(1, 0, SDL_SCANCODE_KP_6);
    EXPECT_EQ(duplicate(), std::tuple(1, 0, 2));
    model.KeepDuplicate();
    EXPECT_EQ(duplicate(), std::tuple(-1, -1, -1));
    EXPECT_EQ(model.GetBinding(1, 0), model.GetBinding(1, 2));
    EXPECT_FALSE(model.IsCapturing());

    bind(1, 1, SDL_SCANCODE_KP_6);
    EXPECT_EQ(std::get<0>(duplicate()), 1);
    model.RestoreDefaultBindings();
    EXPECT_EQ(duplicate(), std::tuple(-1, -1, -1));
    EXPECT_EQ(Bindings(model), kDefaults);
}

TEST_F(ConfigModelTest, LoadTakesTheFileAsWrittenAndSavingKeepsIt) {
    StartInput(); // only the keyboard: device 3 is not attached
    KeyBindings custom;
    for (int i = 0; i < 16; ++i)
        custom[i / 8][i % 8] = {0, WORD(0x10 + i)};
    custom[0][1] = {HG_UNBOUND, 0x1234};
    custom[1][2] = {3, 40};      // a controller that is not attached now
    custom[1][3] = {0, 0x1FF};   // a code the game does not use
    custom[1][7] = {0x8001, 33}; // negative: the game leaves it unbound
    KeyBindings firstTen = kDefaults;
    for (int i = 0; i < 10; ++i)
        firstTen[i / 8][i % 8] = custom[i / 8][i % 8];

    const struct Case {
        const char* name;
        std::optional<std::string> file;
        KeyBindings expected;
    } cases[] = {
        {"missing", std::nullopt, kDefaults},
        {"empty", "", kDefaults},
        {"whole", ConfigBytes(custom), custom},
        {"42 bytes", ConfigBytes(custom).substr(0, 42), firstTen},
        {"100 bytes", ConfigBytes(custom) + std::string(36, '\x7F'), custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutOrRemove("keyconfig.dat", c.file);
        ConfigModel model;
        model.Load();
        EXPECT_EQ(Bindings(model), c.expected);
        ASSERT_TRUE(model.Save());
        EXPECT_EQ(Contents("keyconfig.dat"), ConfigBytes(c.expected));
    }

    // A folder or a named pipe in its place is never waited on: the defaults stand.
    for (const Stands stands : {Stands::FOLDER, Stands::PIPE}) {
        SCOPED_TRACE(stands == Stands::PIPE ? "named pipe" : "folder");
        ASSERT_TRUE(PutDamaged("keyconfig.dat", stands));
        ConfigModel model;
        model.Load();
        EXPECT_EQ(Bindings(model), kDefaults);
    }
    std::filesystem::remove_all("keyconfig.dat");
}

TEST_F(ConfigModelTest, FullScreenIsReadAndWrittenAloneInSettings) {
    const struct Case {
        const char* name;
        std::optional<std::string> settings;
        bool fullScreen;
    } cases[] = {
        {"no file", std::nullopt, true},
        {"no key", "[HGale]\nDifficulty=1\n", true},
        {"other section", "[Other]\nFullScreen=0\n", true},
        {"window", "[hgale]\nfullscreen = 0\n", false},
        {"full screen", "[HGale]\nFullScreen=1\n", true},
        {"any other number", "[HGale]\nFullScreen=-3\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutOrRemove("settings.ini", c.settings);
        ConfigModel model;
        model.Load();
        EXPECT_EQ(model.IsFullScreen(), c.fullScreen);
    }

    const std::string before = "; kept\r\n[HGale]\r\nDifficulty=0123456789ABCDEF0123\r\n"
                               "FullScreen=1\r\n[Barrec]\r\nPants=00112233445566778899\r\n";
    Put("settings.ini", before);
    ConfigModel model;
    model.Load();
    model.SetFullScreen(false);
    ASSERT_TRUE(model.Save());
    std::string after = before;
    after.replace(after.find("FullScreen=1"), 12, "FullScreen=0");
    EXPECT_EQ(Contents("settings.ini"), after);

    model.SetFullScreen(true);
    ASSERT_TRUE(model.Save());
    EXPECT_EQ(Contents("settings.ini"), before);

    std::filesystem::remove("settings.ini");
    model.SetFullScreen(false);
    ASSERT_TRUE(model.Save());
    EXPECT_EQ(Contents("settings.ini"), "[HGale]\nFullScreen=0\n");
}

// The difficulty is written scrambled into settings.ini as the game's settings store writes
// it, and a new game session reads what was chosen; the rest of the file stays as it was, and
// a difficulty left alone is not written again.
TEST_F(ConfigModelTest, TheDifficultyChosenIsTheOneANewGameSessionReads) {
    const std::string before = "; kept\r\n[HGale]\r\nFullScreen=0\r\n[Barrec]\r\n"
                               "Pants=00112233445566778899\r\n";
    Put("settings.ini", before);
    ConfigModel model;
    model.Load();
    EXPECT_EQ(model.GetDifficulty(), 1); // the game's default
    ASSERT_TRUE(model.Save());
    EXPECT_EQ(Contents("settings.ini"), before);

    const auto stored = [] {
        char text[64] = {};
        GetPrivateProfileStringA("HGale", "Difficulty", "", text, sizeof text, "settings.ini");
        return std::string(text);
    };
    for (int difficulty : {0, 4, 2, 3, 1}) {
        SCOPED_TRACE(difficulty);
        model.SetDifficulty(difficulty);
        EXPECT_TRUE(model.HasUnsavedEdits());
        ASSERT_TRUE(model.Save());
        EXPECT_FALSE(model.HasUnsavedEdits());
        EXPECT_EQ(CGameSession().m_nDifficulty, difficulty);
        ConfigModel reloaded;
        reloaded.Load();
        EXPECT_EQ(reloaded.GetDifficulty(), difficulty);

        const std::string text = stored();
        EXPECT_EQ(text.size(), 20u);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
        std::string rest = Contents("settings.ini");
        rest.erase(rest.find("Difficulty=" + text), std::strlen("Difficulty=") + 20 + 2);
        EXPECT_EQ(rest, before);
        // Saved again unchanged, the text stays as it is.
        ASSERT_TRUE(model.Save());
        EXPECT_EQ(stored(), text);
    }

    // Out of range, the nearest difficulty.
    model.SetDifficulty(7);
    EXPECT_EQ(model.GetDifficulty(), 4);
    model.SetDifficulty(-1);
    EXPECT_EQ(model.GetDifficulty(), 0);

    // A file that cannot be replaced keeps the old difficulty, and the edit stays unsaved.
    const std::string saved = Contents("settings.ini");
    SetAtomicRenameHook([](const char*, const char*) { return -1; });
    EXPECT_FALSE(model.Save());
    SetAtomicRenameHook({});
    EXPECT_EQ(Contents("settings.ini"), saved);
    EXPECT_TRUE(model.HasUnsavedEdits());
}

TEST_F(ConfigModelTest, EditsCountAsUnsavedUntilTheyAreSaved) {
    StartInput();
    Put("settings.ini", "[HGale]\nFullScreen=0\n");
    ConfigModel model;
    EXPECT_FALSE(model.HasUnsavedEdits());
    model.Load(); // what the files hold is no edit
    EXPECT_FALSE(model.HasUnsavedEdits());

    model.SetFullScreen(true);
    EXPECT_TRUE(model.HasUnsavedEdits());
    model.SetFullScreen(false); // back as it was
    EXPECT_FALSE(model.HasUnsavedEdits());
    model.StartCapture(1, 7);
    PushKey(SDL_SCANCODE_K, true);
    HGInputMgr::Update();
    ASSERT_TRUE(model.TakePressedInput());
    EXPECT_TRUE(model.HasUnsavedEdits());

    // A failed save keeps them unsaved; a save that worked, and a fresh load, do not.
    std::filesystem::create_directory("keyconfig.dat");
    EXPECT_FALSE(model.Save());
    EXPECT_TRUE(model.HasUnsavedEdits());
    std::filesystem::remove("keyconfig.dat");
    ASSERT_TRUE(model.Save());
    EXPECT_FALSE(model.HasUnsavedEdits());
    model.RestoreDefaultBindings();
    EXPECT_TRUE(model.HasUnsavedEdits());
    model.Load();
    EXPECT_FALSE(model.HasUnsavedEdits());
    EXPECT_EQ(model.GetBinding(1, 7), (HGKeyBinding{0, DIK_K}));
}

TEST_F(ConfigModelTest, AFailedSaveSaysSoAndKeepsTheOldFiles) {
    ConfigModel model;
    Put("keyconfig.dat", ConfigBytes(kDefaults));
    Put("settings.ini", "[HGale]\nFullScreen=1\n");
    model.Load();
    model.SetFullScreen(false);
    model.RestoreDefaultBindings();
    SetAtomicRenameHook([](const char*, const char*) { return -1; });
    EXPECT_FALSE(model.Save());
    SetAtomicRenameHook({});
    EXPECT_EQ(Contents("keyconfig.dat"), ConfigBytes(kDefaults));
    EXPECT_EQ(Contents("settings.ini"), "[HGale]\nFullScreen=1\n");

    // One file that cannot be written is enough to report the failure.
    std::filesystem::remove("keyconfig.dat");
    std::filesystem::create_directory("keyconfig.dat");
    EXPECT_FALSE(model.Save());
    EXPECT_EQ(Contents("settings.ini"), "[HGale]\nFullScreen=0\n");
}
