/*
 * Scans the input manager's pressed-state arrays and either returns the first pressed input on any
 * device as a binding or reports one keyboard key. Both read only the state of the last poll.
 */
#include "vantorconfig/InputCapture.h"

#include "engine/input/HGInputMgr.h"
#include "platform/dinput/DIKeyCodes.h"

std::optional<HGKeyBinding> FindPressedInput() {
    for (int device = 0; device < HGInputMgr::GetDeviceCount(); ++device) {
        const HGInputDevice* input = HGInputMgr::GetDevice(device);
        if (!input)
            continue;
        const BYTE* pressed = input->GetPressed();
        for (int code = 0; code < 256; ++code)
            if (pressed[code] && !(device == 0 && code == DIK_ESCAPE))
                return HGKeyBinding{static_cast<WORD>(device), static_cast<WORD>(code)};
    }
    return std::nullopt;
}

bool WasKeyPressed(uint8_t code) {
    const HGInputDevice* keyboard = HGInputMgr::GetDevice(0);
    // Device 0 is the keyboard. If it is absent, the result is false and nothing is indexed.
    return keyboard && keyboard->GetPressed()[code];
}
