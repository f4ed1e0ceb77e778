/*
 * Drives the keyboard and joystick input devices through a scripted fake DirectInput device and
 * checks, frame by frame, which codes each reports as held and as newly pressed. Each read the
 * fake hands out carries a poll result, a state result and the raw state bytes. RunFrames queues
 * one read per frame, calls Poll, then compares the device's 256-byte held and pressed tables and
 * counts reacquires. Joystick buttons, axes and hat directions fold into codes 0 to 63, and the
 * last two tests check the order of setup calls and the message boxes shown.
 */
#include "engine/input/HGJoystickDevice.h"
#include "engine/input/HGKeyboardDevice.h"
#include "tests/engine/input/FakeDevice.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using Strings = std::vector<std::string>;

// A 256-byte keyboard state with every listed code set to value (0x80 unless given) and all others
// zero.
std::vector<BYTE> Keys(std::initializer_list<int> down, BYTE value = 0x80) {
    std::vector<BYTE> keys(256, 0);
    for (int dik : down)
        keys[dik] = value;
    return keys;
}

// Turns a device's 256-byte output table into the set of codes that are set, and fails the test
// for any byte above 1, since the devices report plain 0 or 1 rather than the raw state byte.
std::set<int> Codes(const BYTE* bytes) {
    std::set<int> codes;
    for (int i = 0; i < 256; ++i) {
        EXPECT_LE(bytes[i], 1) << i;
        if (bytes[i])
            codes.insert(i);
    }
    return codes;
}

// One frame: what the device reads, then the codes held and pressed after the poll.
struct Frame {
    FakeDevice::Read read;
    std::set<int> held;
    std::set<int> pressed;
};

// One fake and one device serve every frame, so held state carries from frame to frame. Exactly
// one reacquire is expected in a frame whose failing result is DIERR_INPUTLOST or
// DIERR_NOTACQUIRED. The poll result decides when it is not DI_OK, otherwise the state result
// does; every other frame expects none.
template <class Device>
void RunFrames(const std::vector<Frame>& frames) {
    FakeDevice fake;
    Device device(&fake);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        fake.reads.push_back(frames[i].read);
        const int acquires = fake.acquires;
        device.Poll();
        EXPECT_EQ(Codes(device.GetHeld()), frames[i].held);
        EXPECT_EQ(Codes(device.GetPressed()), frames[i].pressed);
        const HRESULT lost =
            frames[i].read.poll == DI_OK ? frames[i].read.state : frames[i].read.poll;
        const bool reacquires = lost == DIERR_INPUTLOST || lost == DIERR_NOTACQUIRED;
        EXPECT_EQ(fake.acquires - acquires, reacquires ? 1 : 0);
    }
}

// A frame in which both the poll and the state read succeed and the bytes are the given joystick
// state.
FakeDevice::Read Good(const DIJOYSTATE& state) {
    return {DI_OK, DI_OK, Bytes(state)};
}

DIJOYSTATE WithButton(int button, BYTE value = 0x80) {
    DIJOYSTATE state = RestingState();
    state.rgbButtons[button] = value;
    return state;
}

} // namespace

// A lost or unacquired frame clears what was held, so the same key counts as pressed again in the
// frame after it; in the last frame only the newly added key is pressed.
TEST(KeyboardDeviceTest, KeysArePressedInTheirFirstFrameAndLostFramesReadNothing) {
    const auto v = [](BYTE value = 0x80) {
        return FakeDevice::Read{DI_OK, DI_OK, Keys({DIK_V}, value)};
    };
    RunFrames<HGKeyboardDevice>({
        {v(), {DIK_V}, {DIK_V}},
        {v(), {DIK_V}, {}},
        {{DI_OK, DI_OK, Keys({})}, {}, {}},
        {v(), {DIK_V}, {DIK_V}},
        {{DI_OK, DIERR_INPUTLOST, {}}, {}, {}},
        {v(), {DIK_V}, {DIK_V}},
        {{DI_OK, DIERR_NOTACQUIRED, {}}, {}, {}},
        {v(0x01), {DIK_V}, {DIK_V}}, // any nonzero byte is down
        {{DI_OK, DI_OK, Keys({DIK_V, DIK_LEFT})}, {DIK_V, DIK_LEFT}, {DIK_LEFT}},
    });
}

// Button n reads as code 32 + n, so buttons 0 and 31 give codes 32 and 63. Here the loss comes
// from the poll result rather than the state read.
TEST(JoystickDeviceTest, CodesArePressedInTheirFirstFrameAndLostFramesReadNothing) {
    RunFrames<HGJoystickDevice>({
        {Good(WithButton(0)), {32}, {32}},
        {Good(WithButton(0)), {32}, {}},
        {{DIERR_INPUTLOST, DI_OK, {}}, {}, {}},
        {Good(WithButton(0)), {32}, {32}},
        {{DIERR_NOTACQUIRED, DI_OK, {}}, {}, {}},
        {Good(WithButton(0, 0x7F)), {}, {}}, // a button byte counts by its top bit
        {Good(WithButton(31)), {63}, {63}},
    });
}

// Exactly 500 and -500 set nothing; 501 and beyond set the axis's upper code, -501 and beyond its
// lower one. The pairs are not in one order: X puts its upper code at 1 and Y at 2.
TEST(JoystickDeviceTest, AxesSetTheirCodesStrictlyBeyondFiveHundred) {
    // Per axis (X, Y, Z, their rotations, slider 0, slider 1): the code above 500, below.
    const int above[8] = {1, 2, 4, 7, 8, 10, 12, 14};
    const int below[8] = {0, 3, 5, 6, 9, 11, 13, 15};
    for (int axis = 0; axis < 8; ++axis) {
        for (LONG value : {500, 501, -500, -501, 1000, -1000, 0}) {
            SCOPED_TRACE("axis " + std::to_string(axis) + " at " + std::to_string(value));
            DIJOYSTATE state = RestingState();
            LONG* axes[8] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                             &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
            *axes[axis] = value;
            std::set<int> expected;
            if (value > 500)
                expected = {above[axis]};
            if (value < -500)
                expected = {below[axis]};
            RunFrames<HGJoystickDevice>({{Good(state), expected, expected}});
        }
    }
}

// POV values are in hundredths of a degree; a direction is on within 4500 of its centre,
// inclusive, so 4500 is up and right while 4501 is right alone, and 31499 lies 4501 short of up's
// 36000. Any value whose low word is 0xFFFF reads as centred.
TEST(JoystickDeviceTest, HatsSetUpRightDownAndLeftWithBothOnDiagonals) {
    const struct Case {
        DWORD pov;
        std::set<int> directions; // 0 up, 1 right, 2 down, 3 left
    } cases[] = {
        {0, {0}},     {4500, {0, 1}},  {4501, {1}},      {9000, {1}},      {13500, {1, 2}},
        {18000, {2}}, {22500, {2, 3}}, {27000, {3}},     {31499, {3}},     {31500, {3, 0}},
        {35999, {0}}, {0xFFFF, {}},    {0xFFFFFFFF, {}}, {0x1234FFFF, {}},
    };
    for (int hat = 0; hat < 4; ++hat) {
        for (const Case& c : cases) {
            SCOPED_TRACE("hat " + std::to_string(hat) + " at " + std::to_string(c.pov));
            DIJOYSTATE state = RestingState();
            state.rgdwPOV[hat] = c.pov;
            std::set<int> expected;
            for (int direction : c.directions)
                expected.insert(16 + 4 * hat + direction);
            RunFrames<HGJoystickDevice>({{Good(state), expected, expected}});
        }
    }
}

// The same expected texts and acquire counts hold for both device kinds, and the data format is
// recorded even when the cooperative level fails, which leaves the device unacquired. Every case
// ends with one unacquire and one release when the device is destroyed.
TEST(InputDeviceTest, ConstructionSetsLevelAcquiresThenSetsTheFormat) {
    const struct Case {
        HRESULT level;
        HRESULT format;
        Strings boxes;
        int acquires;
    } cases[] = {
        {DI_OK, DI_OK, {}, 1},
        {E_HANDLE, DI_OK, {"HGInputDevice::協調レベルの設定に失敗しました"}, 0},
        {DI_OK,
         DIERR_INVALIDPARAM,
         {"HGKeyboardDevice::データフォーマットの設定に失敗しました"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.empty() ? "" : c.boxes[0]);
        for (bool keyboard : {true, false}) {
            MessageBoxRecorder boxes;
            FakeDevice fake;
            fake.cooperativeLevelResult = c.level;
            fake.dataFormatResult = c.format;
            std::unique_ptr<HGInputDevice> device;
            if (keyboard)
                device = std::make_unique<HGKeyboardDevice>(&fake);
            else
                device = std::make_unique<HGJoystickDevice>(&fake);
            EXPECT_EQ(boxes.texts, c.boxes);
            EXPECT_EQ(fake.acquires, c.acquires);
            EXPECT_EQ(fake.format, keyboard ? &c_dfDIKeyboard : &c_dfDIJoystick);
            EXPECT_TRUE(Codes(device->GetHeld()).empty());
            device.reset();
            EXPECT_EQ(fake.unacquires, 1);
            EXPECT_EQ(fake.releases, 1);
        }
    }
}

// The read that succeeds fills the held table, and every failing read after it empties the table.
// Only the first DIERR_INVALIDPARAM shows a box: E_FAIL, the repeat and DIERR_NOTINITIALIZED add
// none.
TEST(InputDeviceTest, AFailingDeviceClearsItsKeysAndShowsOneBoxOnly) {
    MessageBoxRecorder boxes;
    FakeDevice keyboardFake;
    HGKeyboardDevice keyboard(&keyboardFake);
    keyboardFake.reads = {{DI_OK, DI_OK, Keys({DIK_Z})},
                          {DI_OK, E_FAIL, {}},
                          {DI_OK, DIERR_INVALIDPARAM, {}},
                          {DI_OK, DIERR_INVALIDPARAM, {}},
                          {DI_OK, DIERR_NOTINITIALIZED, {}}};
    keyboard.Poll();
    EXPECT_EQ(Codes(keyboard.GetHeld()), std::set<int>{DIK_Z});
    for (int frame = 0; frame < 4; ++frame) {
        keyboard.Poll();
        EXPECT_TRUE(Codes(keyboard.GetHeld()).empty());
    }
    EXPECT_EQ(boxes.texts, Strings{"DIERR_INVALIDPARAM"});

    // A second device shows its own first box even though the keyboard has already shown one.
    FakeDevice controllerFake;
    HGJoystickDevice controller(&controllerFake);
    controllerFake.reads = {{DI_OK, DIERR_NOTACQUIRED, {}}, {DI_OK, DIERR_NOTINITIALIZED, {}}};
    controller.Poll();
    controller.Poll();
    EXPECT_EQ(boxes.texts, (Strings{"DIERR_INVALIDPARAM", "DIERR_NOTACQUIRED"}));
}
