/*
 * Checks the DirectInput joystick layer built on SDL virtual joysticks: controllers attached
 * through SdlInput are enumerated, opened as devices and read as DIJOYSTATE structures. Each test
 * gets one DirectInput object. Create and Open turn an attached SDL joystick into a device through
 * its enumeration index, and every device is kept so TearDown releases it before the DirectInput
 * object. Tests set virtual axes, hats and buttons on the SDL side, then poll and read the device
 * and compare scaled values, ranges, property errors, button taps and unplug behaviour.
 */
#include "platform/dinput/DInput.h"
#include "tests/platform/dinput/DInputTestSupport.h"
#include "tests/platform/dinput/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_directInput = CreateDirectInput();
        ASSERT_NE(m_directInput, nullptr);
    }
    void TearDown() override {
        for (IDirectInputDevice8* device : m_devices)
            device->Release();
        if (m_directInput)
            m_directInput->Release();
    }

    // The device of an attached controller, not yet set up.
    IDirectInputDevice8* Create(SDL_Joystick* controller) {
        // A joystick's SDL index is also its index in the DirectInput enumeration, as the first
        // test checks.
        const int index = SdlInput::IndexOf(controller);
        const auto controllers = Controllers(m_directInput);
        EXPECT_LT(index, int(controllers.size()));
        // An index outside the list fails the check above and yields null, which callers ASSERT
        // on.
        if (index < 0 || index >= int(controllers.size()))
            return nullptr;
        IDirectInputDevice8* device = nullptr;
        EXPECT_EQ(m_directInput->CreateDevice(controllers[index].guidInstance, &device, nullptr),
                  DI_OK);
        // Kept so TearDown releases it; a failed create stores nothing.
        if (device)
            m_devices.push_back(device);
        return device;
    }

    // The device of an attached controller, acquired with the given format.
    IDirectInputDevice8* Open(SDL_Joystick* controller, LPCDIDATAFORMAT format) {
        IDirectInputDevice8* device = Create(controller);
        if (!device)
            return nullptr;
        // The shared background level on a window is the only level the keyboard tests see
        // accepted. Format and Acquire follow in that order, because Acquire fails without a
        // format.
        EXPECT_EQ(
            device->SetCooperativeLevel(m_sdl.Window(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND),
            DI_OK);
        EXPECT_EQ(device->SetDataFormat(format), DI_OK);
        EXPECT_EQ(device->Acquire(), DI_OK);
        return device;
    }

    static DIJOYSTATE Read(IDirectInputDevice8* device) {
        DIJOYSTATE state;
        // Fills the state with 0xCD first, so any field the device fails to write shows a non-zero
        // pattern instead of passing as zero.
        std::memset(&state, 0xCD, sizeof(state));
        EXPECT_EQ(device->Poll(), DI_OK);
        EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DI_OK);
        return state;
    }

    // Sets DIPROP_RANGE for one axis or for the whole device. `how` says how `object` is read:
    // DIPH_BYID, DIPH_BYOFFSET, or DIPH_DEVICE with object 0.
    static void SetRange(IDirectInputDevice8* device, DWORD how, DWORD object, LONG min, LONG max) {
        DIPROPRANGE range = {{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), object, how}, min, max};
        EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    }

    static std::vector<DIDEVICEOBJECTINSTANCEA> Axes(IDirectInputDevice8* device) {
        std::vector<DIDEVICEOBJECTINSTANCEA> axes;
        // Copies each enumerated object into the vector passed as `ref` and keeps going.
        auto collect = [](LPCDIDEVICEOBJECTINSTANCEA object, LPVOID ref) -> BOOL {
            static_cast<std::vector<DIDEVICEOBJECTINSTANCEA>*>(ref)->push_back(*object);
            return DIENUM_CONTINUE;
        };
        EXPECT_EQ(device->EnumObjects(collect, &axes, DIDFT_AXIS), DI_OK);
        return axes;
    }

    SdlInput m_sdl;
    IDirectInput8* m_directInput = nullptr;
    std::vector<IDirectInputDevice8*> m_devices;
};

// The eight axis fields of DIJOYSTATE in the order the axes enumerate, at offsets 0 to 28 in steps
// of 4, so index i reads SDL axis i.
static LONG AxisValues(const DIJOYSTATE& state, int axis) {
    const LONG values[8] = {state.lX,  state.lY,  state.lZ,           state.lRx,
                            state.lRy, state.lRz, state.rglSlider[0], state.rglSlider[1]};
    return values[axis];
}

TEST_F(ControllerTest, EnumeratesAttachedControllersInSdlOrder) {
    SDL_Joystick* first = m_sdl.Attach(2, 4, 1);
    SDL_Joystick* second = m_sdl.Attach(8, 32, 4);
    // The enumeration must list exactly SDL's joysticks, each as a joystick-type instance with a
    // Data1 of its own.
    const auto controllers = Controllers(m_directInput);
    ASSERT_EQ(int(controllers.size()), SDL_NumJoysticks());
    std::set<DWORD> instances;
    for (const DIDEVICEINSTANCEA& controller : controllers) {
        EXPECT_EQ(controller.dwSize, sizeof(DIDEVICEINSTANCEA));
        EXPECT_EQ(controller.dwDevType, DI8DEVTYPE_JOYSTICK);
        instances.insert(controller.guidInstance.Data1);
    }
    EXPECT_EQ(instances.size(), controllers.size());
    // Data1 of each instance GUID carries the SDL instance ID, and the entry at a joystick's SDL
    // index belongs to that joystick.
    EXPECT_EQ(controllers[SdlInput::IndexOf(first)].guidInstance.Data1,
              DWORD(SDL_JoystickInstanceID(first)));
    EXPECT_EQ(controllers[SdlInput::IndexOf(second)].guidInstance.Data1,
              DWORD(SDL_JoystickInstanceID(second)));

    int calls = 0;
    // Counts its calls and stops after the first, so a count of 1 shows that enumeration honours
    // DIENUM_STOP.
    auto stop = [](LPCDIDEVICEINSTANCEA, LPVOID ref) -> BOOL {
        ++*static_cast<int*>(ref);
        return DIENUM_STOP;
    };
    EXPECT_EQ(m_directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, stop, &calls, 0), DI_OK);
    EXPECT_EQ(calls, 1);
    // An unknown device class, unknown flags and a null callback each fail without calling back,
    // which leaves the count at 1.
    EXPECT_EQ(m_directInput->EnumDevices(3, stop, &calls, 0), DIERR_UNSUPPORTED);
    EXPECT_EQ(m_directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, stop, &calls, 0x100),
              DIERR_UNSUPPORTED);
    EXPECT_EQ(m_directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, nullptr, nullptr, 0),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControllerTest, CreateDeviceRefusesUnknownInstances) {
    SDL_Joystick* controller = m_sdl.Attach(2, 2, 0);
    const GUID instance = Controllers(m_directInput)[SdlInput::IndexOf(controller)].guidInstance;
    GUID other = instance;
    // Shifting Data1 gives a GUID that names no attached controller.
    other.Data1 += 1000;
    IDirectInputDevice8* device = nullptr;
    EXPECT_EQ(m_directInput->CreateDevice(other, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(m_directInput->CreateDevice(GUID{}, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(m_directInput->CreateDevice(instance, nullptr, nullptr), DIERR_INVALIDPARAM);
    // Any non-null outer object is refused as aggregation, and the out pointer stays null.
    EXPECT_EQ(m_directInput->CreateDevice(instance, &device, m_directInput), DIERR_NOAGGREGATION);
    EXPECT_EQ(device, nullptr);
}

TEST_F(ControllerTest, AxesAreScaledToTheirRanges) {
    SDL_Joystick* controller = m_sdl.Attach(8, 0, 0);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    const auto axes = Axes(device);
    // Eight SDL axes give eight absolute axes at offsets 0, 4, ..., 28. Each gets the range -1000
    // to 1000 by ID.
    ASSERT_EQ(axes.size(), 8u);
    for (DWORD i = 0; i < axes.size(); ++i) {
        EXPECT_EQ(axes[i].dwOfs, i * 4);
        EXPECT_EQ(axes[i].dwType & DIDFT_AXIS, DIDFT_ABSAXIS);
        SetRange(device, DIPH_BYID, axes[i].dwType, -1000, 1000);
    }

    // Both SDL extremes reach the ends of the range, and 0 and -1 both read 0, so the mapping is
    // centred between them. 16383 and 16400 reading 500 and 501, with their negatives reading -500
    // and -501, pin the rounding near the half-way points.
    const struct Case {
        Sint16 sdl;
        LONG expected;
    } cases[] = {{-32768, -1000}, {32767, 1000}, {0, 0},         {-1, 0},
                 {16383, 500},    {16400, 501},  {-16384, -500}, {-16401, -501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdl);
        // Every axis gets the same SDL value, so all eight must map alike.
        for (int axis = 0; axis < 8; ++axis)
            SDL_JoystickSetVirtualAxis(controller, axis, c.sdl);
        const DIJOYSTATE state = Read(device);
        for (int axis = 0; axis < 8; ++axis)
            EXPECT_EQ(AxisValues(state, axis), c.expected) << "axis " << axis;
    }
}

TEST_F(ControllerTest, RangesDefaultToSixteenBitsAndAreSetPerAxisOrForTheDevice) {
    SDL_Joystick* controller = m_sdl.Attach(8, 0, 0);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    for (int axis = 0; axis < 8; ++axis)
        SDL_JoystickSetVirtualAxis(controller, axis, 32767);
    // With no range set, 32767 reads 65535, the top of the default 0 to 65535 range; a later test
    // reads -32768 as 0.
    EXPECT_EQ(Read(device).lX, 65535);

    // The device-wide range is set first, then one axis by offset: 28 is the eighth axis, slider
    // 1, going by the offsets checked above. The later per-axis range applies to that axis only.
    SetRange(device, DIPH_DEVICE, 0, -10, 10);
    SetRange(device, DIPH_BYOFFSET, 28, 0, 100); // slider 1
    const DIJOYSTATE state = Read(device);
    // At 32767, each of the other seven axes reads the device maximum, 10, and slider 1 reads its
    // own maximum, 100.
    for (int axis = 0; axis < 7; ++axis)
        EXPECT_EQ(AxisValues(state, axis), 10) << "axis " << axis;
    EXPECT_EQ(state.rglSlider[1], 100);
}

TEST_F(ControllerTest, SetPropertyChecksItsArguments) {
    SDL_Joystick* controller = m_sdl.Attach(2, 0, 0);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    // The first absolute axis by ID, on a two-axis controller.
    const DWORD x = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0);
    // In order: a valid range; dwSize equal to the header alone; a zero header size; min equal to
    // max; an unknown dwHow; a non-zero object with DIPH_DEVICE; instance 2 on a two-axis
    // controller; offset 8, which would be the third axis.
    const struct Case {
        DIPROPRANGE range;
        HRESULT expected;
    } cases[] = {
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), x, DIPH_BYID}, -5, 5}, DI_OK},
        {{{sizeof(DIPROPHEADER), sizeof(DIPROPHEADER), x, DIPH_BYID}, -5, 5}, DIERR_INVALIDPARAM},
        {{{sizeof(DIPROPRANGE), 0, x, DIPH_BYID}, -5, 5}, DIERR_INVALIDPARAM},
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), x, DIPH_BYID}, 5, 5}, DIERR_INVALIDPARAM},
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), x, 7}, -5, 5}, DIERR_INVALIDPARAM},
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 3, DIPH_DEVICE}, -5, 5}, DIERR_INVALIDPARAM},
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(2),
           DIPH_BYID},
          -5,
          5},
         DIERR_OBJECTNOTFOUND},
        {{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 8, DIPH_BYOFFSET}, -5, 5},
         DIERR_OBJECTNOTFOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.range.diph.dwObj));
        EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &c.range.diph), c.expected);
    }
    // A GUID equal in value to DIPROP_RANGE but stored elsewhere is refused. The property is
    // therefore matched by the address of DIPROP_RANGE, not by the GUID's contents.
    const GUID sameValueElsewhere = DIPROP_RANGE;
    EXPECT_EQ(device->SetProperty(sameValueElsewhere, &cases[0].range.diph), DIERR_UNSUPPORTED);
    EXPECT_EQ(device->SetProperty(DIPROP_RANGE, nullptr), DIERR_INVALIDPARAM);
}

TEST_F(ControllerTest, MissingAxesReadZeroAndAreNotEnumerated) {
    SDL_Joystick* controller = m_sdl.Attach(2, 0, 0);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    // Only the two axes present are enumerated.
    EXPECT_EQ(Axes(device).size(), 2u);
    SDL_JoystickSetVirtualAxis(controller, 0, -32768);
    SDL_JoystickSetVirtualAxis(controller, 1, 32767);
    const DIJOYSTATE state = Read(device);
    // Under the default range, -32768 reads 0 and 32767 reads 65535. The six absent axes read 0,
    // not the fill pattern set by Read.
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 65535);
    for (int axis = 2; axis < 8; ++axis)
        EXPECT_EQ(AxisValues(state, axis), 0) << "axis " << axis;

    int calls = 0;
    auto stop = [](LPCDIDEVICEOBJECTINSTANCEA, LPVOID ref) -> BOOL {
        ++*static_cast<int*>(ref);
        return DIENUM_STOP;
    };
    // Absolute axes stop after one call. Asking for relative axes makes no call, since there are
    // none, so calls ends at 1. DIDFT_ALL is refused, and a null callback is invalid.
    EXPECT_EQ(device->EnumObjects(stop, &calls, DIDFT_AXIS), DI_OK);
    EXPECT_EQ(device->EnumObjects(stop, &calls, DIDFT_RELAXIS), DI_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device->EnumObjects(stop, &calls, DIDFT_ALL), DIERR_UNSUPPORTED);
    EXPECT_EQ(device->EnumObjects(nullptr, nullptr, DIDFT_AXIS), DIERR_INVALIDPARAM);
}

TEST_F(ControllerTest, HatsReadHundredthsOfADegreeAndMissingHatsReadCentred) {
    SDL_Joystick* controller = m_sdl.Attach(0, 0, 2);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    // Values are hundredths of a degree clockwise from up, 4500 for each 45-degree step; centred
    // reads 0xFFFFFFFF.
    const struct Case {
        Uint8 hat;
        DWORD pov;
    } cases[] = {
        {SDL_HAT_CENTERED, 0xFFFFFFFF}, {SDL_HAT_UP, 0},
        {SDL_HAT_RIGHTUP, 4500},        {SDL_HAT_RIGHT, 9000},
        {SDL_HAT_RIGHTDOWN, 13500},     {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},      {SDL_HAT_LEFT, 27000},
        {SDL_HAT_LEFTUP, 31500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.hat));
        // Only hat 1 moves. Hat 0 stays centred, and slots 2 and 3, absent on a two-hat
        // controller, also read centred.
        SDL_JoystickSetVirtualHat(controller, 1, c.hat);
        const DIJOYSTATE state = Read(device);
        EXPECT_EQ(state.rgdwPOV[0], 0xFFFFFFFF);
        EXPECT_EQ(state.rgdwPOV[1], c.pov);
        EXPECT_EQ(state.rgdwPOV[2], 0xFFFFFFFF);
        EXPECT_EQ(state.rgdwPOV[3], 0xFFFFFFFF);
    }
}

TEST_F(ControllerTest, ButtonsFillTheStateOfTheChosenFormat) {
    SDL_Joystick* controller = m_sdl.Attach(0, 40, 0);
    // Two devices on one controller, one for each format; both open at the shared level.
    IDirectInputDevice8* basic = Open(controller, &c_dfDIJoystick);
    IDirectInputDevice8* extended = Open(controller, &c_dfDIJoystick2);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(extended, nullptr);
    // Button 39 lies past the 32 buttons of DIJOYSTATE, so only the DIJOYSTATE2 read can show it.
    for (int button : {0, 31, 39})
        SDL_JoystickSetVirtualButton(controller, button, SDL_PRESSED);

    const DIJOYSTATE state = Read(basic);
    for (int button = 0; button < 32; ++button)
        EXPECT_EQ(state.rgbButtons[button], button == 0 || button == 31 ? 0x80 : 0) << button;

    DIJOYSTATE2 state2;
    std::memset(&state2, 0xCD, sizeof(state2));
    ASSERT_EQ(extended->Poll(), DI_OK);
    // The buffer size must match the format that was set: a DIJOYSTATE-sized buffer is refused for
    // a device set to DIJOYSTATE2.
    EXPECT_EQ(extended->GetDeviceState(sizeof(DIJOYSTATE), &state2), DIERR_INVALIDPARAM);
    ASSERT_EQ(extended->GetDeviceState(sizeof(state2), &state2), DI_OK);
    for (int button = 0; button < 128; ++button)
        EXPECT_EQ(state2.rgbButtons[button], button == 0 || button == 31 || button == 39 ? 0x80 : 0)
            << button;
    // Fields that SDL gives no source for read 0, not the fill pattern.
    EXPECT_EQ(state2.lVX, 0);
    EXPECT_EQ(state2.rglFSlider[1], 0);
}

TEST_F(ControllerTest, AnUnpluggedControllerFailsItsPollsAndCannotBeAcquired) {
    SDL_Joystick* controller = m_sdl.Attach(2, 2, 0);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    const GUID instance = Controllers(m_directInput)[SdlInput::IndexOf(controller)].guidInstance;
    SDL_JoystickSetVirtualButton(controller, 1, SDL_PRESSED);
    EXPECT_EQ(Read(device).rgbButtons[1], 0x80);

    SdlInput::Unplug(controller);
    DIJOYSTATE state;
    // The first poll after unplugging reports the loss and leaves the device unacquired, so the
    // second poll reports that instead, and Acquire then reports the controller unplugged.
    EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
    EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);
    EXPECT_EQ(device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    // The enumeration shrinks in step with SDL, and the old instance can no longer make a device.
    EXPECT_EQ(int(Controllers(m_directInput).size()), SDL_NumJoysticks());
    IDirectInputDevice8* again = nullptr;
    EXPECT_EQ(m_directInput->CreateDevice(instance, &again, nullptr), DIERR_DEVICENOTREG);
}

// A button pressed and released between two reads reads as down in the next read and up in
// the one after; the axes, hats and other buttons read as they are.
TEST_F(ControllerTest, AButtonTappedBetweenTwoReadsReadsDownOnce) {
    SDL_Joystick* controller = m_sdl.Attach(2, 4, 1);
    IDirectInputDevice8* device = Open(controller, &c_dfDIJoystick);
    ASSERT_NE(device, nullptr);
    SDL_JoystickSetVirtualAxis(controller, 0, 32767);
    SDL_JoystickSetVirtualHat(controller, 0, SDL_HAT_LEFT);
    SDL_JoystickSetVirtualButton(controller, 0, SDL_PRESSED);
    const DIJOYSTATE before = Read(device);

    // Each change reaches SDL's state (and its events) on its own update, as when SDL's events
    // are pumped between two frames.
    const auto set = [&](int button, Uint8 state) {
        SDL_JoystickSetVirtualButton(controller, button, state);
        SDL_JoystickUpdate();
    };
    set(2, SDL_PRESSED);
    set(2, SDL_RELEASED);
    // Button 2 went down and then up on separate updates since the last read. The next read shows
    // it down and everything else as before, and the read after matches `before`.
    DIJOYSTATE expected = before;
    expected.rgbButtons[2] = 0x80;
    DIJOYSTATE state = Read(device);
    EXPECT_EQ(std::memcmp(&state, &expected, sizeof(state)), 0);
    state = Read(device);
    EXPECT_EQ(std::memcmp(&state, &before, sizeof(state)), 0);

    // A held button released and pressed again reads as held; one released reads as up.
    set(0, SDL_RELEASED);
    set(0, SDL_PRESSED);
    set(3, SDL_PRESSED);
    set(3, SDL_RELEASED);
    set(0, SDL_RELEASED);
    // Since the last read, button 0 went up, down and up again and button 3 was tapped. Both read
    // down now, and button 0, ending released, reads up in the next read.
    state = Read(device);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[3], 0x80);
    EXPECT_EQ(Read(device).rgbButtons[0], 0x00);
}
