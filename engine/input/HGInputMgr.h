// All game input: the keyboard and every game controller attached at start-up, polled once
// per frame, and the eight logical inputs of players 0 and 1 (left, up, right, down,
// buttons 1 to 4) bound to a device and a code on it.
//
// Use: Init, then LoadKeyConfig("keyconfig.dat") at start-up; Update once per frame before
// the event tree runs; GetKeys wherever input is read; Release at shut-down.
#pragma once

#include "engine/input/HGInputDevice.h"
#include "engine/input/HGKeyBinding.h"
#include "platform/classlib/CString.h"

#include <array>
#include <vector>

class HGInputMgr {
public:
    // Creates DirectInput, the keyboard (device 0) and a device for each attached controller
    // (devices 1 on, in enumeration order), and sets the default bindings. Returns 1, also
    // when already initialised; 0 when DirectInput cannot be created.
    static int Init();
    // Replaces bindings from the 64-byte binding file at path (little-endian: for player 0
    // then 1, for each binding a 16-bit device index and a 16-bit code). A missing file
    // changes nothing; a binding to a device that is not attached becomes unbound; a binding
    // cut short by the end of the file is left as it was. A binding to a code that no key or
    // controller input gives, or that its attached device does not have, gets its built-in
    // key, and one line on standard error says how many did.
    static void LoadKeyConfig(const CString& path);
    // Sets a player's eight bindings to the built-in keyboard defaults: player 0 gets the
    // arrows and V, C, X, Z; any other value sets player 1's to keypad 4, 8, 6, 5 and
    // R, E, W, Q.
    static void SetDefaultBindings(int player);
    // Polls every device.
    static void Update();
    // For each of player's eight bindings: 1 when its input is down (held nonzero) or went
    // down in the last poll (held 0), else 0. Unbound inputs and other players give 0.
    static void GetKeys(int player, int held, BYTE out[8]);
    // Destroys the devices and DirectInput. The bindings stay.
    static void Release();

    // A binding (index 0 to 7) of player 0 or 1; an unbound one for anything else.
    static HGKeyBinding GetBinding(int player, int index);
    // The device list, for programs that watch every input (the binding configuration):
    // index 0 is the keyboard, then the controllers. GetDevice gives NULL for an index out of
    // range and for the keyboard's slot when the keyboard could not be created.
    static int GetDeviceCount();
    static const HGInputDevice* GetDevice(int index);

private:
    static BOOL EnumControllerCallback(LPCDIDEVICEINSTANCEA instance, LPVOID);
    static BOOL EnumAxisCallback(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID device);
    // Whether the index names a device in the list.
    static bool IsAttached(WORD device);
    // Whether the device at that index (0 the keyboard, any other a controller) has the code.
    static bool IsUsableCode(WORD device, WORD code);

    static IDirectInput8* s_pDirectInput;
    // Index 0 is the keyboard (NULL when it could not be created), then the controllers.
    static std::vector<HGInputDevice*> s_Devices;
    static std::array<std::array<HGKeyBinding, 8>, 2> s_Bindings;
};
