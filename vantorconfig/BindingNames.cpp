#include "vantorconfig/BindingNames.h"

#include "engine/input/HGInputMgr.h"
#include "platform/dinput/ScancodeTable.h"

#include <cstdint>
#include <cstdio>

namespace {

// The eight bindings, and what each does in the game: the directions move, in fights and in
// the menus; the four buttons fight; in the menus button 2 decides and skips (it answers PRESS
// BUTTON) and button 3 cancels. The keys they are bound to show beside them.
constexpr const char* kNames[8] = {"Left",     "Up",       "Right",    "Down",
                                   "Button 1", "Button 2", "Button 3", "Button 4"};
constexpr const char* kRoles[8] = {
    "move, choose",  "move, choose", "move, choose",
    "move, choose",  "fight",        "fight; decide, skip, PRESS BUTTON",
    "fight; cancel", "fight",
};

// Controller codes 0 to 15: the axes and sliders past their thresholds.
constexpr const char* kAxisNames[16] = {
    "X axis -",     "X axis +",     "Y axis +",     "Y axis -",     "Z axis +",     "Z axis -",
    "X rotation -", "X rotation +", "Y rotation +", "Y rotation -", "Z rotation +", "Z rotation -",
    "Slider 1 +",   "Slider 1 -",   "Slider 2 +",   "Slider 2 -"};
constexpr const char* kHatDirections[4] = {"Up", "Right", "Down", "Left"};
constexpr int kFirstHatCode = 16;
constexpr int kFirstButtonCode = 32;
constexpr int kControllerCodes = 64;

std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

std::string KeyName(WORD code) {
    const char* name = code <= 0xFF ? DikKeyName(static_cast<uint8_t>(code)) : nullptr;
    return name ? name : Format("Key 0x%02X", code);
}

std::string ControllerInputName(WORD code) {
    if (code < kFirstHatCode)
        return kAxisNames[code];
    if (code < kFirstButtonCode)
        return Format("Hat %d ", (code - kFirstHatCode) / 4 + 1) +
               kHatDirections[(code - kFirstHatCode) % 4];
    if (code < kControllerCodes)
        return Format("Button %d", code - kFirstButtonCode + 1);
    return Format("code %d", code);
}

} // namespace

const char* BindingName(int index) {
    return index >= 0 && index < 8 ? kNames[index] : "";
}

std::string BindingLabel(int index) {
    return index >= 0 && index < 8 ? std::string(kNames[index]) + ": " + kRoles[index] : "";
}

std::string DescribeBinding(const HGKeyBinding& binding) {
    // The game takes the index as a signed number: every negative one is unbound.
    if (static_cast<int16_t>(binding.wDevice) < 0)
        return "(none)";
    if (binding.wDevice == 0)
        return KeyName(binding.wCode);
    std::string name = Format("Pad %d ", binding.wDevice) + ControllerInputName(binding.wCode);
    if (binding.wDevice >= HGInputMgr::GetDeviceCount())
        name += " (not attached)";
    return name;
}
