// The keyboard: key bytes indexed by DIK_ code; a key is down when its byte is nonzero.
#pragma once

#include "engine/input/HGInputDevice.h"

class HGKeyboardDevice : public HGInputDevice {
public:
    explicit HGKeyboardDevice(IDirectInputDevice8* device);

    void Poll() override;
};
