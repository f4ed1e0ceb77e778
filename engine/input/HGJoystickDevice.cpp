/*
 * Poll saves the last frame's latched bytes and reads a DIJOYSTATE. Fold turns its axes, hats and
 * buttons into raw key bytes, and then Latch turns those into held and pressed flags.
 */
#include "engine/input/HGJoystickDevice.h"

#include <cstring>

namespace {

constexpr LONG kThreshold = 500;
constexpr BYTE kDown = 0x80;

// The codes an axis sets when above 500 and when below -500, in the order X, Y, Z, X, Y and
// Z rotation, slider 0, slider 1.
struct AxisCodes {
    int above;
    int below;
};
constexpr AxisCodes kAxisCodes[8] = {{1, 0}, {2, 3},   {4, 5},   {7, 6},
                                     {8, 9}, {10, 11}, {12, 13}, {14, 15}};

constexpr int kFirstHatCode = 16;
constexpr int kFirstButtonCode = 32;

} // namespace

HGJoystickDevice::HGJoystickDevice(IDirectInputDevice8* device)
    : HGInputDevice(device, &c_dfDIJoystick) {}

void HGJoystickDevice::Poll() {
    BYTE previous[256];
    std::memcpy(previous, m_byHeld, sizeof(previous));
    HRESULT hr = m_pDevice->Poll();
    // A lost or unacquired device is reacquired and reads as nothing down this frame, so anything
    // held on the next frame counts as newly pressed.
    if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
        m_pDevice->Acquire();
        Clear();
        return;
    }
    DIJOYSTATE state;
    hr = m_pDevice->GetDeviceState(sizeof(state), &state);
    if (FAILED(hr)) {
        ReportFailure(hr);
        Clear();
        return;
    }
    Fold(state);
    Latch(previous, kDown);
}

void HGJoystickDevice::Fold(const DIJOYSTATE& state) {
    std::memset(m_byHeld, 0, sizeof(m_byHeld));

    const LONG axes[8] = {state.lX,  state.lY,  state.lZ,           state.lRx,
                          state.lRy, state.lRz, state.rglSlider[0], state.rglSlider[1]};
    for (int axis = 0; axis < 8; ++axis) {
        // The test is strictly beyond ±500, so a reading of exactly 500 or -500 sets neither code.
        if (axes[axis] > kThreshold)
            m_byHeld[kAxisCodes[axis].above] = kDown;
        else if (axes[axis] < -kThreshold)
            m_byHeld[kAxisCodes[axis].below] = kDown;
    }

    // Hundredths of a degree clockwise from up; the diagonals set two directions.
    for (int hat = 0; hat < 4; ++hat) {
        const DWORD v = state.rgdwPOV[hat];
        // A centred hat reports 0xFFFF in the low word and sets nothing.
        if (LOWORD(v) == 0xFFFF)
            continue;
        BYTE* codes = m_byHeld + kFirstHatCode + 4 * hat;
        // Example: 4500 sets up and right, 9000 sets right only, and 0 sets up only.
        if (v <= 4500 || v >= 31500)
            codes[0] = kDown;
        if (v >= 4500 && v <= 13500)
            codes[1] = kDown;
        if (v >= 13500 && v <= 22500)
            codes[2] = kDown;
        if (v >= 22500 && v <= 31500)
            codes[3] = kDown;
    }

    // Button bytes keep their raw values, and Latch with kDown counts any byte with the 0x80 bit
    // set as down.
    std::memcpy(m_byHeld + kFirstButtonCode, state.rgbButtons, sizeof(state.rgbButtons));
}
