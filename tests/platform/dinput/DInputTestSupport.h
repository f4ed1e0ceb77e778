// Small helpers shared by the DirectInput tests.
#pragma once

#include "platform/dinput/DInput.h"
#include "platform/win32/ModuleHandle.h"

#include <gtest/gtest.h>

#include <vector>

// Creates a DirectInput object for the running module. A failed create records a test failure and
// returns null, which callers ASSERT on.
inline IDirectInput8* CreateDirectInput() {
    void* out = nullptr;
    EXPECT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 &out, nullptr),
              DI_OK);
    return static_cast<IDirectInput8*>(out);
}

// The game controllers in enumeration order.
inline std::vector<DIDEVICEINSTANCEA> Controllers(IDirectInput8* directInput) {
    std::vector<DIDEVICEINSTANCEA> found;
    auto collect = [](LPCDIDEVICEINSTANCEA device, LPVOID ref) -> BOOL {
        static_cast<std::vector<DIDEVICEINSTANCEA>*>(ref)->push_back(*device);
        return DIENUM_CONTINUE;
    };
    // DIEDFL_ATTACHEDONLY lists only attached controllers, so an unplugged one drops out.
    EXPECT_EQ(directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, collect, &found, DIEDFL_ATTACHEDONLY),
              DI_OK);
    return found;
}
