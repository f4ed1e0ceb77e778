// The keyboard key code (DIK_) of an SDL scancode.
#pragma once

#include <cstdint>

// 0 when the scancode has no DirectInput counterpart or is out of range.
uint8_t DikFromScancode(int scancode);
