// An input device as the input manager sees it: 256 key bytes that say which keys were
// down in the last poll (held) and which went down in it (pressed), each 1 or 0.
#pragma once

#include "platform/dinput/DInput.h"

class HGInputDevice {
public:
    HGInputDevice(const HGInputDevice&) = delete;
    HGInputDevice& operator=(const HGInputDevice&) = delete;
    // Unacquires and releases the device.
    virtual ~HGInputDevice();

    // Reads the device once; called once per frame.
    virtual void Poll() = 0;

    const BYTE* GetHeld() const { return m_byHeld; }
    const BYTE* GetPressed() const { return m_byPressed; }

protected:
    // Takes over the device: sets the shared background cooperative level on the main
    // window, acquires it, then sets the data format.
    HGInputDevice(IDirectInputDevice8* device, LPCDIDATAFORMAT format);

    // A frame that reads as nothing down.
    void Clear();
    // Turns the raw bytes now in the held array into 1 (any of downBits set) or 0, and
    // marks as pressed what is held now and was not held in previous.
    void Latch(const BYTE (&previous)[256], BYTE downBits);
    // Shows DIERR_INVALIDPARAM, DIERR_NOTACQUIRED and DIERR_NOTINITIALIZED by name in a
    // message box, only the first time the device fails so: a device that keeps failing
    // must not raise a box every frame.
    void ReportFailure(HRESULT hr);

    IDirectInputDevice8* m_pDevice;
    BYTE m_byHeld[256] = {};
    BYTE m_byPressed[256] = {};

private:
    bool m_bFailureShown = false;
};
