/*
 * Tests the mapping between SDL scancodes and DirectInput key codes, the argument checks of
 * DirectInput8Create, and the system keyboard device. The fixture creates a DirectInput object and
 * a keyboard device. Ready sets the shared background level and the keyboard format, then acquires
 * the device. Keys are pushed as SDL key events and read back with GetDeviceState into a 256-byte
 * array indexed by key code, with 0x80 for down and 0 for up.
 */
#include "platform/dinput/DInput.h"
#include "platform/dinput/ScancodeTable.h"
#include "tests/platform/dinput/DInputTestSupport.h"
#include "tests/platform/dinput/SdlInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

TEST(ScancodeTableTest, MapsSdlScancodesToKeyCodes) {
    // Key codes written as numbers are checked exactly as written. F24, SDL_SCANCODE_UNKNOWN and
    // the out-of-range values -1 and SDL_NUM_SCANCODES map to 0.
    const std::pair<int, uint8_t> cases[] = {
        {SDL_SCANCODE_LEFT, DIK_LEFT},
        {SDL_SCANCODE_UP, DIK_UP},
        {SDL_SCANCODE_RIGHT, DIK_RIGHT},
        {SDL_SCANCODE_DOWN, DIK_DOWN},
        {SDL_SCANCODE_V, DIK_V},
        {SDL_SCANCODE_C, DIK_C},
        {SDL_SCANCODE_X, DIK_X},
        {SDL_SCANCODE_Z, DIK_Z},
        {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
        {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
        {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
        {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
        {SDL_SCANCODE_R, DIK_R},
        {SDL_SCANCODE_E, DIK_E},
        {SDL_SCANCODE_W, DIK_W},
        {SDL_SCANCODE_Q, DIK_Q},
        {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
        {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_F13, 0x64},
        {SDL_SCANCODE_F24, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
        {-1, 0},
        {SDL_NUM_SCANCODES, 0},
    };
    for (const auto& [scancode, dik] : cases) {
        SCOPED_TRACE(scancode);
        EXPECT_EQ(DikFromScancode(scancode), dik);
        // Each non-zero code must survive a round trip through ScancodeFromDik. The check compares
        // key codes, not scancodes, so it holds even if more than one scancode maps to the same
        // code.
        if (dik != 0) {
            EXPECT_EQ(DikFromScancode(ScancodeFromDik(dik)), dik);
        }
    }
    EXPECT_EQ(ScancodeFromDik(0), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(ScancodeFromDik(DIK_LEFT), SDL_SCANCODE_LEFT);
}

TEST(DirectInputCreateTest, ChecksVersionInterfaceAndArguments) {
    // Only compared with NULL: aggregation is refused whatever the object.
    int outerObject = 0;
    IUnknown* outer = reinterpret_cast<IUnknown*>(&outerObject);
    // Version 0x0800 with IDirectInput8A and no outer object is the only success. Older and newer
    // versions, another interface and any outer object each fail with their own code.
    struct Case {
        DWORD version;
        const IID* iid;
        IUnknown* outer;
        HRESULT expected;
    } cases[] = {
        {0x0800, &IID_IDirectInput8A, nullptr, DI_OK},
        {0x0700, &IID_IDirectInput8A, nullptr, DIERR_OLDDIRECTINPUTVERSION},
        {0x0900, &IID_IDirectInput8A, nullptr, DIERR_BETADIRECTINPUTVERSION},
        {0x0800, &IID_IDirectInputDevice8A, nullptr, DIERR_NOINTERFACE},
        {0x0800, &IID_IDirectInput8A, outer, DIERR_NOAGGREGATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The out pointer starts non-null so the test sees it cleared on failure: it must be
        // non-null exactly when the call succeeds.
        void* out = &outerObject;
        EXPECT_EQ(DirectInput8Create(nullptr, c.version, *c.iid, &out, c.outer), c.expected);
        EXPECT_EQ(out != nullptr, c.expected == DI_OK);
        if (out)
            static_cast<IDirectInput8*>(out)->Release();
    }
    // A null out pointer is invalid; a null instance handle is accepted throughout.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, nullptr, nullptr),
              DIERR_INVALIDPARAM);
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_directInput = CreateDirectInput();
        ASSERT_NE(m_directInput, nullptr);
        ASSERT_EQ(m_directInput->CreateDevice(GUID_SysKeyboard, &m_keyboard, nullptr), DI_OK);
    }
    void TearDown() override {
        if (m_keyboard)
            m_keyboard->Release();
        if (m_directInput)
            m_directInput->Release();
    }
    // Level, then format, then Acquire; Acquire before a format is set fails, as the state test
    // shows.
    void Ready() {
        ASSERT_EQ(
            m_keyboard->SetCooperativeLevel(m_sdl.Window(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
            DI_OK);
        ASSERT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(m_keyboard->Acquire(), DI_OK);
    }

    SdlInput m_sdl;
    IDirectInput8* m_directInput = nullptr;
    IDirectInputDevice8* m_keyboard = nullptr;
};

TEST_F(KeyboardTest, ReadsSdlKeyEventsIndexedByKeyCode) {
    Ready();
    // Each state read reflects the SDL key events pushed before it.
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_KP_5, true);
    PushKey(SDL_SCANCODE_V, true);
    PushKey(SDL_SCANCODE_F24, true); // no key code of its own
    BYTE keys[256];
    ASSERT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    // All 256 entries are checked, so F24 must change none of them.
    for (int dik = 0; dik < 256; ++dik) {
        const bool down = dik == DIK_LEFT || dik == DIK_NUMPAD5 || dik == DIK_V;
        EXPECT_EQ(keys[dik], down ? 0x80 : 0x00) << dik;
    }

    // A release clears only its own key.
    PushKey(SDL_SCANCODE_LEFT, false);
    ASSERT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_LEFT], 0x00);
    EXPECT_EQ(keys[DIK_NUMPAD5], 0x80);
}

TEST_F(KeyboardTest, KeysPushedByKeyCodeReachTheDevice) {
    Ready();
    BYTE keys[256];
    for (const bool down : {true, false}) {
        // DInputPushKey takes key codes directly and reports whether it pushed a key; code 0 has
        // no key and is refused.
        EXPECT_TRUE(DInputPushKey(DIK_LEFT, down));
        EXPECT_TRUE(DInputPushKey(DIK_Z, down));
        ASSERT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
        EXPECT_EQ(keys[DIK_LEFT], down ? 0x80 : 0x00);
        EXPECT_EQ(keys[DIK_Z], down ? 0x80 : 0x00);
    }
    EXPECT_FALSE(DInputPushKey(0, true)); // no key
    // Clears anything still queued, because the SDL queue outlives the test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(KeyboardTest, CallsAnswerAsTheDeviceStateRequires) {
    BYTE keys[256];
    EXPECT_EQ(m_keyboard->Acquire(), DIERR_INVALIDPARAM); // no data format yet
    // Before Acquire, reads and polls report that the device is not acquired.
    EXPECT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(m_keyboard->Poll(), DIERR_NOTACQUIRED);
    EXPECT_EQ(m_keyboard->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    // A joystick format is refused on the keyboard.
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIJoystick), DIERR_UNSUPPORTED);
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(m_keyboard->Acquire(), DI_OK);
    // Acquiring again, or unacquiring again below, does nothing and reports DI_NOEFFECT. The
    // format cannot change while the device is acquired.
    EXPECT_EQ(m_keyboard->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(m_keyboard->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    // The buffer must be exactly 256 bytes and non-null.
    EXPECT_EQ(m_keyboard->GetDeviceState(255, keys), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->GetDeviceState(sizeof(keys), nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    // Once the keyboard is acquired, Poll has nothing to do.
    EXPECT_EQ(m_keyboard->Poll(), DI_NOEFFECT);
    EXPECT_EQ(m_keyboard->Unacquire(), DI_OK);
    EXPECT_EQ(m_keyboard->Unacquire(), DI_NOEFFECT);
    EXPECT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
}

TEST_F(KeyboardTest, AcceptsOnlyTheSharedBackgroundLevelOnAWindow) {
    // Only DISCL_NONEXCLUSIVE | DISCL_BACKGROUND on a window is accepted, and a null window gives
    // E_HANDLE. Contradictory, incomplete or unknown flags are invalid; the other valid levels are
    // unsupported.
    const struct Case {
        bool window;
        DWORD flags;
        HRESULT expected;
    } cases[] = {
        {true, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
        {false, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, E_HANDLE},
        {true, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {true, DISCL_NONEXCLUSIVE, DIERR_INVALIDPARAM},
        {true, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {true, 0x100 | DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {true, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_UNSUPPORTED},
        {true, DISCL_EXCLUSIVE | DISCL_BACKGROUND, DIERR_UNSUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(m_keyboard->SetCooperativeLevel(c.window ? m_sdl.Window() : nullptr, c.flags),
                  c.expected);
    }
}

TEST_F(KeyboardTest, DevicesKeepTheirDirectInputObjectAlive) {
    EXPECT_EQ(m_directInput->AddRef(), 3u); // the test's, the keyboard's and this one
    EXPECT_EQ(m_directInput->Release(), 2u);

    // Released first, DirectInput lives on until its last device goes; the leak checker of
    // the sanitizer build sees that both are freed.
    EXPECT_EQ(m_directInput->Release(), 1u);
    // Set to null so TearDown does not release it again; the keyboard's reference now keeps it
    // alive.
    m_directInput = nullptr;
    Ready();
    BYTE keys[256];
    EXPECT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
}

// A key pressed and released between two reads reads as down in the next read and up in the
// one after; keys held or untouched read as they are.
TEST_F(KeyboardTest, AKeyTappedBetweenTwoReadsReadsDownOnce) {
    Ready();
    // Left is pressed and read once, so the taps below start from a state where Left is held.
    PushKey(SDL_SCANCODE_LEFT, true);
    BYTE keys[256];
    ASSERT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);

    // Reads the state and expects exactly the listed key codes down.
    const auto expectDown = [&](std::initializer_list<int> down) {
        ASSERT_EQ(m_keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
        for (int dik = 0; dik < 256; ++dik) {
            const bool isDown = std::find(down.begin(), down.end(), dik) != down.end();
            EXPECT_EQ(keys[dik], isDown ? 0x80 : 0x00) << dik;
        }
    };
    PushKey(SDL_SCANCODE_C, true);
    PushKey(SDL_SCANCODE_C, false);
    PushKey(SDL_SCANCODE_Z, true); // pressed and still held
    // Since the last read, C was pressed and released and Z was pressed. All three read down along
    // with Left, and the next read shows C up again.
    expectDown({DIK_LEFT, DIK_C, DIK_Z});
    expectDown({DIK_LEFT, DIK_Z});

    // Released and tapped again before the next read; a release alone reads as up.
    PushKey(SDL_SCANCODE_Z, false);
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, false);
    // Left is released and reads up at once. Z, released, tapped and released again, reads down
    // once and then up.
    PushKey(SDL_SCANCODE_LEFT, false);
    expectDown({DIK_Z});
    expectDown({});
}
