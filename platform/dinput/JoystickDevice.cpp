/*
 * Turns an SDL joystick into DirectInput's controller state. Poll lets SDL refresh the joystick.
 * ReadState fills a DIJOYSTATE2 from SDL's axes, hats and buttons, then copies as much as the
 * chosen format holds; DIJOYSTATE is the start of that layout. An event watch latches this
 * controller's button presses under m_lock, since they may arrive on other threads, and ReadState
 * merges them into the buttons it reads.
 */
#include "platform/dinput/JoystickDevice.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kAxes = 8;
constexpr DWORD kHats = 4;
constexpr DWORD kButtons = 128;

// SDL's -32768..32767 mapped linearly onto min..max, rounded to the nearest value.
LONG ScaleAxis(Sint16 value, LONG min, LONG max) {
    const int64_t span = int64_t(max) - min;
    // Example, range -1000..1000: SDL 0 gives (32768 * 2000 + 32767) / 65535 = 1000, so the result
    // is -1000 + 1000 = 0. SDL -32768 gives min and 32767 gives max. 64-bit arithmetic keeps span
    // times 65535 from overflowing.
    const int64_t scaled = ((int64_t(value) + 32768) * span + 32767) / 65535;
    return static_cast<LONG>(min + scaled);
}

// An SDL hat position as hundredths of a degree clockwise from up.
DWORD PovFromHat(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        // A centred hat or any other position reads as 0xFFFFFFFF, the same value given to hats
        // the controller lacks.
        return 0xFFFFFFFF;
    }
}

} // namespace

JoystickDevice::JoystickDevice(IUnknown* parent, SDL_Joystick* joystick)
    : InputDevice(parent), m_joystick(joystick), m_instance(SDL_JoystickInstanceID(joystick)) {
    SDL_AddEventWatch(&JoystickDevice::OnEvent, this);
}

JoystickDevice::~JoystickDevice() {
    // The watch is removed before the joystick closes, so no event reaches a device being
    // destroyed.
    SDL_DelEventWatch(&JoystickDevice::OnEvent, this);
    SDL_JoystickClose(m_joystick);
}

int JoystickDevice::OnEvent(void* self, SDL_Event* event) {
    auto* device = static_cast<JoystickDevice*>(self);
    // Only this controller's presses are latched; releases are read from SDL's state at the next
    // read.
    if (event->type != SDL_JOYBUTTONDOWN || event->jbutton.which != device->m_instance)
        return 1;
    std::lock_guard<std::mutex> guard(device->m_lock);
    device->m_pressed.Press(event->jbutton.button);
    return 1;
}

bool JoystickDevice::IsUnplugged() const {
    return !SDL_JoystickGetAttached(m_joystick);
}

HRESULT JoystickDevice::Poll() {
    SDL_JoystickUpdate();
    return CheckAcquired();
}

bool JoystickDevice::Supports(LPCDIDATAFORMAT format) const {
    return format == &c_dfDIJoystick || format == &c_dfDIJoystick2;
}

DWORD JoystickDevice::AxisCount() const {
    // A negative SDL count becomes 0, and at most 8 axes are used, matching m_ranges and the axis
    // table in ReadState.
    return std::min<DWORD>(std::max(SDL_JoystickNumAxes(m_joystick), 0), kAxes);
}

void JoystickDevice::SetAxisRange(DWORD axis, LONG min, LONG max) {
    m_ranges[axis] = {min, max};
}

void JoystickDevice::ReadState(void* data, DWORD size) {
    DIJOYSTATE2 state = {};
    LONG* axes[kAxes] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                         &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
    for (DWORD axis = 0; axis < AxisCount(); ++axis) {
        const Sint16 value = SDL_JoystickGetAxis(m_joystick, int(axis));
        *axes[axis] = ScaleAxis(value, m_ranges[axis].min, m_ranges[axis].max);
    }
    const int hats = SDL_JoystickNumHats(m_joystick);
    for (DWORD hat = 0; hat < kHats; ++hat)
        state.rgdwPOV[hat] =
            int(hat) < hats ? PovFromHat(SDL_JoystickGetHat(m_joystick, int(hat))) : 0xFFFFFFFF;
    const int buttons = std::min<int>(SDL_JoystickNumButtons(m_joystick), kButtons);
    for (int button = 0; button < buttons; ++button)
        state.rgbButtons[button] = SDL_JoystickGetButton(m_joystick, button) ? 0x80 : 0x00;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Only buttons the controller has are marked, and the latch is emptied either way.
        m_pressed.ApplyAndClear(state.rgbButtons, size_t(buttons));
    }
    // For c_dfDIJoystick, size is smaller than DIJOYSTATE2, so only the leading part is copied.
    std::memcpy(data, &state, std::min<size_t>(size, sizeof(state)));
}
