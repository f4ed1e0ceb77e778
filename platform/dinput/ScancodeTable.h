// The keyboard key code (DIK_) of an SDL scancode and back, and the name of a key by its key
// code.
#pragma once

#include <cstdint>

// 0 when the scancode has no DirectInput counterpart or is out of range.
uint8_t DikFromScancode(int scancode);
// The first SDL scancode of the key code; 0 (SDL_SCANCODE_UNKNOWN) for 0 and for codes that
// name no key.
int ScancodeFromDik(uint8_t code);
// The key's name as the keyboard layout gives it ("Left", "Keypad 4", "V"); NULL for 0 and for
// codes that name no key.
const char* DikKeyName(uint8_t code);
