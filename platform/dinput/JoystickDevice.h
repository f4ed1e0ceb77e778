// A game controller read through SDL's joystick interface: SDL axes 0 to 5 are the X, Y
// and Z axes and their rotations, axes 6 and 7 the two sliders; hats 0 to 3 are the
// point-of-view hats; buttons 0 to 127 (31 in DIJOYSTATE) the buttons. A button pressed and
// released between two reads reads as down in the next one.
#pragma once

#include "platform/dinput/InputDevice.h"
#include "platform/dinput/PressLatch.h"

#include <SDL_events.h>
#include <SDL_joystick.h>

#include <array>
#include <mutex>

class JoystickDevice final : public InputDevice {
public:
    // Takes over the opened joystick.
    JoystickDevice(IUnknown* parent, SDL_Joystick* joystick);

    HRESULT Poll() override;

private:
    ~JoystickDevice() override;

    bool IsUnplugged() const override;
    bool Supports(LPCDIDATAFORMAT format) const override;
    void ReadState(void* data, DWORD size) override;
    DWORD AxisCount() const override;
    void SetAxisRange(DWORD axis, LONG min, LONG max) override;

    static int OnEvent(void* self, SDL_Event* event);

    struct Range {
        LONG min = 0;
        LONG max = 65535;
    };

    SDL_Joystick* m_joystick;
    SDL_JoystickID m_instance;
    std::array<Range, 8> m_ranges{};
    // Button events may be queued from any thread.
    std::mutex m_lock;
    PressLatch<128> m_pressed;
};
