// The system keyboard: 256 key bytes indexed by DIK_ code, kept up to date from SDL's key
// events as SDL queues them (real ones and pushed ones alike). A key pressed and released
// between two reads reads as down in the next one.
#pragma once

#include "platform/dinput/InputDevice.h"
#include "platform/dinput/PressLatch.h"

#include <SDL_events.h>

#include <array>
#include <mutex>

class KeyboardDevice final : public InputDevice {
public:
    explicit KeyboardDevice(IUnknown* parent);

    HRESULT Poll() override;

private:
    ~KeyboardDevice() override;

    bool Supports(LPCDIDATAFORMAT format) const override;
    void ReadState(void* data, DWORD size) override;

    static int OnEvent(void* self, SDL_Event* event);

    // Key events may be queued from any thread.
    std::mutex m_lock;
    std::array<BYTE, 256> m_keys{};
    PressLatch<256> m_pressed;
};
