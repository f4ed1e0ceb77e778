#include "vantorconfig/InputCapture.h"

#include "engine/input/HGInputMgr.h"

std::optional<HGKeyBinding> FindPressedInput() {
    for (int device = 0; device < HGInputMgr::GetDeviceCount(); ++device) {
        const HGInputDevice* input = HGInputMgr::GetDevice(device);
        if (!input)
            continue;
        const BYTE* pressed = input->GetPressed();
        for (int code = 0; code < 256; ++code)
            if (pressed[code])
                return HGKeyBinding{static_cast<WORD>(device), static_cast<WORD>(code)};
    }
    return std::nullopt;
}
