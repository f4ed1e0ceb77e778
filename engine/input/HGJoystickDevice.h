// A game controller folded into key codes: axes, sliders and hat switches give codes 0 to
// 31, buttons 0 to 31 codes 32 to 63. Axes are read in the range -1000 to 1000.
//
//   code      input                        code      input
//   0 / 1     X axis below -500 / above    8 / 9     Y rotation above 500 / below
//   2 / 3     Y axis above 500 / below     10 / 11   Z rotation above 500 / below
//   4 / 5     Z axis above 500 / below     12 / 13   slider 0 above 500 / below
//   6 / 7     X rotation below / above     14 / 15   slider 1 above 500 / below
//   16 + 4h to 19 + 4h    hat h (0 to 3): up, right, down, left
//   32 to 63              buttons 0 to 31
#pragma once

#include "engine/input/HGInputDevice.h"

class HGJoystickDevice : public HGInputDevice {
public:
    explicit HGJoystickDevice(IDirectInputDevice8* device);

    void Poll() override;

private:
    // Sets the codes of a good state to 0x80 and copies the button bytes.
    void Fold(const DIJOYSTATE& state);
};
