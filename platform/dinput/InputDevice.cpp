/*
 * Holds the acquisition state machine that the keyboard and joystick devices share, and leaves
 * reading, format support and axis handling to the derived class. A format must be set while the
 * device is unacquired, and Acquire needs one. GetDeviceState passes only an acquired,
 * still-attached device with a buffer of exactly the format's size on to ReadState. EnumObjects
 * and SetProperty address axes 0 to AxisCount() - 1, either by their offset in the controller
 * state or by their type id, both produced by the helpers below.
 */
#include "platform/dinput/InputDevice.h"

#include <cstdio>

namespace {

// Offset of axis i in the controller states: the six axes, then the two sliders.
DWORD AxisOffset(DWORD axis) {
    // Example: axis 6 lies at 6 * 4 = 24 bytes, just past lX to lRz, which is rglSlider[0].
    return axis * sizeof(LONG);
}

DWORD AxisType(DWORD axis) {
    return DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(axis);
}

} // namespace

InputDevice::InputDevice(IUnknown* parent) : m_parent(parent) {
    m_parent->AddRef();
}

InputDevice::~InputDevice() {
    m_parent->Release();
}

HRESULT InputDevice::SetDataFormat(LPCDIDATAFORMAT format) {
    if (!format)
        return DIERR_INVALIDPARAM;
    if (m_acquired)
        return DIERR_ACQUIRED;
    if (!Supports(format))
        return DIERR_UNSUPPORTED;
    m_format = format;
    return DI_OK;
}

HRESULT InputDevice::SetCooperativeLevel(HWND window, DWORD flags) {
    const DWORD known =
        DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY;
    // Each of these is true when exactly one flag of its pair is set; both or neither is invalid.
    const bool oneSharing = !(flags & DISCL_EXCLUSIVE) != !(flags & DISCL_NONEXCLUSIVE);
    const bool oneFocus = !(flags & DISCL_FOREGROUND) != !(flags & DISCL_BACKGROUND);
    if ((flags & ~known) || !oneSharing || !oneFocus)
        return DIERR_INVALIDPARAM;
    if (!window)
        return E_HANDLE;
    // Devices here are only ever shared and read whatever window has the focus.
    if (flags != (DISCL_NONEXCLUSIVE | DISCL_BACKGROUND))
        return DIERR_UNSUPPORTED;
    return DI_OK;
}

HRESULT InputDevice::Acquire() {
    if (!m_format)
        return DIERR_INVALIDPARAM;
    // A device that is gone cannot be acquired at all.
    if (IsUnplugged())
        return DIERR_UNPLUGGED;
    if (m_acquired)
        return DI_NOEFFECT;
    m_acquired = true;
    return DI_OK;
}

HRESULT InputDevice::Unacquire() {
    if (!m_acquired)
        return DI_NOEFFECT;
    m_acquired = false;
    return DI_OK;
}

HRESULT InputDevice::CheckAcquired() {
    if (!m_acquired)
        return DIERR_NOTACQUIRED;
    if (IsUnplugged()) {
        // Acquisition is dropped so DIERR_INPUTLOST comes once, and later calls get
        // DIERR_NOTACQUIRED.
        m_acquired = false;
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

HRESULT InputDevice::GetDeviceState(DWORD size, LPVOID data) {
    const HRESULT hr = CheckAcquired();
    if (FAILED(hr))
        return hr;
    // m_format is never null here: acquisition needs a format, and SetDataFormat refuses to change
    // it while the device is acquired. Example: the keyboard format requires size 256.
    if (!data || size != m_format->dwDataSize)
        return DIERR_INVALIDPARAM;
    ReadState(data, size);
    return DI_OK;
}

HRESULT InputDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) {
    if (!callback)
        return DIERR_INVALIDPARAM;
    // Only axes are enumerated; they are all absolute.
    const DWORD kind = flags & 0xFF;
    // Flags may hold only the axis-type and any-instance bits. A zero type byte is refused, and a
    // request without the absolute-axis bit succeeds with no callbacks.
    if ((flags & ~(DIDFT_AXIS | DIDFT_ANYINSTANCE)) || kind == 0)
        return DIERR_UNSUPPORTED;
    if (!(kind & DIDFT_ABSAXIS))
        return DI_OK;
    for (DWORD axis = 0; axis < AxisCount(); ++axis) {
        DIDEVICEOBJECTINSTANCEA object = {};
        object.dwSize = sizeof(object);
        object.dwOfs = AxisOffset(axis);
        object.dwType = AxisType(axis);
        std::snprintf(object.tszName, sizeof(object.tszName), "Axis %u", unsigned(axis));
        if (callback(&object, ref) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

HRESULT InputDevice::SetProperty(REFGUID property, LPCDIPROPHEADER header) {
    if (&property != &DIPROP_RANGE)
        return DIERR_UNSUPPORTED;
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
        header->dwSize != sizeof(DIPROPRANGE))
        return DIERR_INVALIDPARAM;
    const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
    // Requiring lMin < lMax keeps the span passed to SetAxisRange at least 1.
    if (range->lMin >= range->lMax)
        return DIERR_INVALIDPARAM;

    switch (header->dwHow) {
    case DIPH_DEVICE:
        if (header->dwObj != 0)
            return DIERR_INVALIDPARAM;
        for (DWORD axis = 0; axis < AxisCount(); ++axis)
            SetAxisRange(axis, range->lMin, range->lMax);
        return DI_OK;
    case DIPH_BYID:
    case DIPH_BYOFFSET:
        for (DWORD axis = 0; axis < AxisCount(); ++axis) {
            // Example: DIPH_BYOFFSET with dwObj 4 matches axis 1, whose offset is 4.
            const DWORD name = header->dwHow == DIPH_BYID ? AxisType(axis) : AxisOffset(axis);
            if (header->dwObj == name) {
                SetAxisRange(axis, range->lMin, range->lMax);
                return DI_OK;
            }
        }
        return DIERR_OBJECTNOTFOUND;
    default:
        return DIERR_INVALIDPARAM;
    }
}
