/*
 * Reads the keyboard's key bytes on each poll. The earlier bytes are saved first so that, after a
 * successful read, Latch can be given both the old and the new state.
 */
#include "engine/input/HGKeyboardDevice.h"

#include <cstring>

HGKeyboardDevice::HGKeyboardDevice(IDirectInputDevice8* device)
    : HGInputDevice(device, &c_dfDIKeyboard) {}

void HGKeyboardDevice::Poll() {
    BYTE previous[256];
    std::memcpy(previous, m_byHeld, sizeof(previous));
    const HRESULT hr = m_pDevice->GetDeviceState(sizeof(m_byHeld), m_byHeld);
    // The keyboard was lost or never acquired: it is reacquired for a later poll, and this poll
    // reports no keys.
    if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
        m_pDevice->Acquire();
        Clear();
    } else if (SUCCEEDED(hr)) {
        Latch(previous, 0xFF);
    } else {
        ReportFailure(hr);
        Clear();
    }
}
