/*
 * Keeps the keyboard's 256 key bytes current from SDL key events delivered to an event watch,
 * starting from the keys SDL already reports as down. ReadState copies the bytes and applies the
 * latched presses under m_lock. DInputPushKey feeds key events into SDL's queue, so they reach the
 * same watch as real keys.
 */
#include "platform/dinput/KeyboardDevice.h"

#include "platform/dinput/ScancodeTable.h"

#include <SDL_keyboard.h>

#include <cstring>

KeyboardDevice::KeyboardDevice(IUnknown* parent) : InputDevice(parent) {
    // Keys already down when the device is made.
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (down[scancode])
            if (const uint8_t dik = DikFromScancode(scancode))
                m_keys[dik] = 0x80;
    }
    SDL_AddEventWatch(&KeyboardDevice::OnEvent, this);
}

KeyboardDevice::~KeyboardDevice() {
    SDL_DelEventWatch(&KeyboardDevice::OnEvent, this);
}

int KeyboardDevice::OnEvent(void* self, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)
        return 1;
    // Scancodes with no DIK_ code map to 0 and are ignored, which keeps index 0 unused.
    const uint8_t dik = DikFromScancode(event->key.keysym.scancode);
    if (dik == 0)
        return 1;
    auto* device = static_cast<KeyboardDevice*>(self);
    std::lock_guard<std::mutex> guard(device->m_lock);
    const bool down = event->key.state == SDL_PRESSED;
    device->m_keys[dik] = down ? 0x80 : 0x00;
    if (down)
        device->m_pressed.Press(dik);
    return 1;
}

HRESULT KeyboardDevice::Poll() {
    const HRESULT hr = CheckAcquired();
    // Key state arrives through events, so polling does nothing beyond the acquisition check.
    return FAILED(hr) ? hr : DI_NOEFFECT;
}

bool KeyboardDevice::Supports(LPCDIDATAFORMAT format) const {
    return format == &c_dfDIKeyboard;
}

void KeyboardDevice::ReadState(void* data, DWORD size) {
    std::lock_guard<std::mutex> guard(m_lock);
    // size is 256 here, because only c_dfDIKeyboard is accepted and GetDeviceState checks the size
    // against it.
    std::memcpy(data, m_keys.data(), size);
    m_pressed.ApplyAndClear(static_cast<BYTE*>(data), size);
}

bool DInputPushKey(BYTE code, bool down) {
    const int scancode = ScancodeFromDik(code);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // Returns false when SDL does not queue the event.
    return SDL_PushEvent(&event) == 1;
}
