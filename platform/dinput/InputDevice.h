// What the keyboard and the controllers share: acquisition, cooperative level, data format
// and the checks GetDeviceState makes before a device reads its state.
#pragma once

#include "platform/dinput/DInput.h"
#include "platform/win32/RefCounted.h"

class InputDevice : public RefCounted<IDirectInputDevice8A> {
public:
    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT GetDeviceState(DWORD size, LPVOID data) override;
    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) override;
    HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) override;

protected:
    // The device holds a reference on the DirectInput object that made it.
    explicit InputDevice(IUnknown* parent);
    ~InputDevice() override;

    bool IsAcquired() const { return m_acquired; }
    // A device whose hardware has gone: an acquired device loses its acquisition and
    // reports DIERR_INPUTLOST once, and cannot be acquired again.
    virtual bool IsUnplugged() const { return false; }
    // Checks that the device is acquired and still there (see IsUnplugged).
    HRESULT CheckAcquired();
    virtual bool Supports(LPCDIDATAFORMAT format) const = 0;
    // Writes the state in the current format (size is that format's size).
    virtual void ReadState(void* data, DWORD size) = 0;
    // Absolute axes, enumerated and ranged as objects 0 to AxisCount() - 1.
    virtual DWORD AxisCount() const { return 0; }
    virtual void SetAxisRange(DWORD /*axis*/, LONG /*min*/, LONG /*max*/) {}

private:
    IUnknown* m_parent;
    LPCDIDATAFORMAT m_format = nullptr;
    bool m_acquired = false;
};
