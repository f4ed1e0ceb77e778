/*
 * The DirectInput interface, the device list and both players' bindings live in static members.
 * Init fills the list through two enumeration callbacks and sets the defaults. LoadKeyConfig
 * checks each binding it reads against that list, Update polls the devices, and GetKeys maps the
 * bindings onto the devices' 1/0 bytes. Release empties the list but keeps the bindings, so
 * GetKeys checks each device index again.
 */
#include "engine/input/HGInputMgr.h"

#include "engine/input/HGJoystickDevice.h"
#include "engine/input/HGKeyConfigFile.h"
#include "engine/input/HGKeyboardDevice.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/win32/ModuleHandle.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kPlayers = 2;
constexpr int kBindings = 8;
constexpr int kKeyboardCodes = 256;
constexpr int kControllerCodes = 64;

constexpr HGKeyBinding kUnbound = {HG_UNBOUND, 0};

constexpr WORD kDefaultCodes[kPlayers][kBindings] = {
    {DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_V, DIK_C, DIK_X, DIK_Z},
    {DIK_NUMPAD4, DIK_NUMPAD8, DIK_NUMPAD6, DIK_NUMPAD5, DIK_R, DIK_E, DIK_W, DIK_Q},
};

bool IsPlayer(int player) {
    return player >= 0 && player < kPlayers;
}

} // namespace

IDirectInput8* HGInputMgr::s_pDirectInput = nullptr;
std::vector<HGInputDevice*> HGInputMgr::s_Devices;
// Every input stays unbound until Init sets the defaults.
std::array<std::array<HGKeyBinding, 8>, 2> HGInputMgr::s_Bindings = {{
    {kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound},
    {kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound, kUnbound},
}};

int HGInputMgr::Init() {
    // A second Init changes nothing: the devices and bindings stay as they are.
    if (s_pDirectInput) {
        AfxMessageBox("HGInputMgr::既に初期化されています");
        return 1;
    }
    void* created = nullptr;
    if (FAILED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                  IID_IDirectInput8A, &created, nullptr))) {
        AfxMessageBox("HGInputMgr::DirectInputの初期化に失敗しました");
        return 0;
    }
    s_pDirectInput = static_cast<IDirectInput8*>(created);

    // Without a keyboard its slot stays empty, so that the controllers keep their indices.
    IDirectInputDevice8* keyboard = nullptr;
    if (FAILED(s_pDirectInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
        AfxMessageBox("HGInputMgr::キーボードデバイスの作成に失敗しました");
        s_Devices.push_back(nullptr);
    } else {
        s_Devices.push_back(new HGKeyboardDevice(keyboard));
    }

    // Each attached controller reaches EnumControllerCallback, which appends it, so controllers
    // get indices 1, 2 and so on in enumeration order.
    s_pDirectInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &HGInputMgr::EnumControllerCallback, nullptr,
                                DIEDFL_ATTACHEDONLY);
    SetDefaultBindings(0);
    SetDefaultBindings(1);
    return 1;
}

BOOL HGInputMgr::EnumControllerCallback(LPCDIDEVICEINSTANCEA instance, LPVOID) {
    IDirectInputDevice8* device = nullptr;
    if (FAILED(s_pDirectInput->CreateDevice(instance->guidInstance, &device, nullptr)))
        return DIENUM_CONTINUE;
    // Every axis is set to read -1000..1000 before the device is wrapped. A controller that cannot
    // be created is skipped, and enumeration goes on.
    device->EnumObjects(&HGInputMgr::EnumAxisCallback, device, DIDFT_AXIS);
    s_Devices.push_back(new HGJoystickDevice(device));
    return DIENUM_CONTINUE;
}

BOOL HGInputMgr::EnumAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID device) {
    DIPROPRANGE range = {};
    range.diph.dwSize = sizeof(DIPROPRANGE);
    range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    range.diph.dwHow = DIPH_BYID;
    range.diph.dwObj = object->dwType;
    range.lMin = -1000;
    range.lMax = 1000;
    if (FAILED(static_cast<IDirectInputDevice8*>(device)->SetProperty(DIPROP_RANGE, &range.diph))) {
        AfxMessageBox("HGInputMgr::軸の初期化に失敗しました");
        // Stopping here ends only this device's remaining axes; the controller is still added to
        // the list.
        return DIENUM_STOP;
    }
    return DIENUM_CONTINUE;
}

void HGInputMgr::LoadKeyConfig(const CString& path) {
    const std::vector<HGKeyBinding> read = ReadKeyConfigFile(path);
    int unusable = 0;
    for (size_t index = 0; index < read.size(); ++index) {
        // Entries come eight per player: entry 11 is player 1, binding 3 (down).
        const int player = int(index) / kBindings, i = int(index) % kBindings;
        const auto [device, code] = read[index];
        HGKeyBinding& binding = s_Bindings[player][i];
        if (device == HG_UNBOUND) {
            // The code read from the file is kept along with the unbound marker.
            binding = {HG_UNBOUND, code};
        } else if (code >= kKeyboardCodes || (IsAttached(device) && !IsUsableCode(device, code))) {
            // No key or controller input gives this code (a damaged file): the input keeps
            // working with its built-in key.
            binding = {0, kDefaultCodes[player][i]};
            ++unusable;
        } else if (!IsAttached(device)) {
            // A controller that is not attached now: the input is unbound.
            binding = {HG_UNBOUND, code};
        } else {
            binding = {device, code};
        }
    }
    // One summary line is written for the whole file, not one per binding.
    if (unusable > 0) {
        std::fprintf(stderr,
                     "%s: %d of its bindings name no key or controller input; "
                     "they keep their built-in keys.\n",
                     path.c_str(), unusable);
        std::fflush(stderr);
    }
}

// Example: device 0x8000 becomes -32768, which turns into a size_t far above any list size, so it
// never counts as attached. 0xFFFF reads as -1 in the same way.
bool HGInputMgr::IsAttached(WORD device) {
    // The index is a signed 16-bit number compared as unsigned.
    return static_cast<size_t>(static_cast<int16_t>(device)) < s_Devices.size();
}

bool HGInputMgr::IsUsableCode(WORD device, WORD code) {
    // Key codes run from 1 to 255, controller codes from 0 to 63.
    return device == 0 ? code > 0 && code < kKeyboardCodes : code < kControllerCodes;
}

void HGInputMgr::SetDefaultBindings(int player) {
    // Any value but 0, out-of-range ones included, selects player 1.
    const int which = player == 0 ? 0 : 1;
    for (int i = 0; i < kBindings; ++i)
        s_Bindings[which][i] = {0, kDefaultCodes[which][i]};
}

void HGInputMgr::Update() {
    // NULL slots, such as a keyboard that could not be created, are skipped.
    for (HGInputDevice* device : s_Devices)
        if (device)
            device->Poll();
}

void HGInputMgr::GetKeys(int player, int held, BYTE out[8]) {
    for (int i = 0; i < kBindings; ++i) {
        // Every slot is zeroed first, so an invalid player or binding still leaves all eight bytes
        // of out written.
        out[i] = 0;
        if (!IsPlayer(player))
            continue;
        const HGKeyBinding& binding = s_Bindings[player][i];
        // Checked again here: the devices may have been released since the bindings were set.
        if (binding.wDevice >= s_Devices.size() || !s_Devices[binding.wDevice] ||
            binding.wCode >= kKeyboardCodes)
            continue;
        const HGInputDevice* device = s_Devices[binding.wDevice];
        // Both arrays have 256 entries, and the wCode check above keeps the index inside them.
        out[i] = (held ? device->GetHeld() : device->GetPressed())[binding.wCode];
    }
}

void HGInputMgr::Release() {
    // Without Init, or after an earlier Release, there is nothing to free, so the call does
    // nothing.
    if (!s_pDirectInput)
        return;
    for (HGInputDevice* device : s_Devices)
        delete device;
    s_Devices.clear();
    s_pDirectInput->Release();
    s_pDirectInput = nullptr;
}

HGKeyBinding HGInputMgr::GetBinding(int player, int index) {
    // kUnbound carries code 0.
    if (!IsPlayer(player) || index < 0 || index >= kBindings)
        return kUnbound;
    return s_Bindings[player][index];
}

int HGInputMgr::GetDeviceCount() {
    return static_cast<int>(s_Devices.size());
}

const HGInputDevice* HGInputMgr::GetDevice(int index) {
    return index >= 0 && index < GetDeviceCount() ? s_Devices[index] : nullptr;
}
