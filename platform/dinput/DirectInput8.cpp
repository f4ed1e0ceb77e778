/*
 * Exposes SDL's keyboard and joysticks through the DirectInput 8 interface. DirectInput8Create
 * checks the caller's version and interface, then builds a DirectInput8. That object starts SDL's
 * event subsystem and, where it can, the joystick subsystem, and stops them again when its last
 * reference goes. EnumDevices lists attached joysticks under instance GUIDs that carry SDL's
 * instance id, and CreateDevice turns such a GUID back into a current device index to open a
 * JoystickDevice, while GUID_SysKeyboard gives a KeyboardDevice. Each device is handed this object
 * as its parent and holds a reference on it.
 */
#include "platform/dinput/DInput.h"
#include "platform/dinput/JoystickDevice.h"
#include "platform/dinput/KeyboardDevice.h"
#include "platform/win32/RefCounted.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// A controller's instance GUID carries SDL's instance id; the rest marks it as ours.
constexpr BYTE kControllerTag[8] = {'H', 'G', 'J', 'O', 'Y', 0, 0, 0};

// Example: instance id 3 gives Data1 = 3, Data2 and Data3 zero, and the tag in Data4. The instance
// id is stored rather than the device index because SDL's indices shift as controllers come and
// go, while an instance id stays with one connection.
GUID ControllerInstance(SDL_JoystickID id) {
    GUID guid = {static_cast<DWORD>(id), 0, 0, {}};
    std::memcpy(guid.Data4, kControllerTag, sizeof(kControllerTag));
    return guid;
}

class DirectInput8 final : public RefCounted<IDirectInput8A> {
public:
    static HRESULT Create(IDirectInput8A** out) {
        // Events are required; without them no object is created and *out is not written.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            return E_FAIL;
        // Controllers go on reporting while another window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // A failed joystick start is not an error: the object then offers the keyboard only, and
        // m_joysticks records this so the destructor quits only what was started.
        const bool joysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        *out = new DirectInput8(joysticks);
        return DI_OK;
    }

    HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device,
                         LPUNKNOWN outer) override {
        if (!device)
            return DIERR_INVALIDPARAM;
        *device = nullptr;
        if (outer)
            return DIERR_NOAGGREGATION;
        if (instance == GUID_SysKeyboard) {
            *device = new KeyboardDevice(this);
            return DI_OK;
        }
        // Any GUID other than the keyboard's must be one that EnumDevices handed out, for a
        // controller that is still attached.
        const int index = FindController(instance);
        if (index < 0)
            return DIERR_DEVICENOTREG;
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick)
            return DIERR_DEVICENOTREG;
        *device = new JoystickDevice(this, joystick);
        return DI_OK;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                        DWORD flags) override {
        if (!callback)
            return DIERR_INVALIDPARAM;
        // Only game-controller enumeration is served. Both flag values give the same list, since
        // SDL counts only connected joysticks.
        if (deviceClass != DI8DEVCLASS_GAMECTRL ||
            (flags != DIEDFL_ALLDEVICES && flags != DIEDFL_ATTACHEDONLY))
            return DIERR_UNSUPPORTED;
        // Without the joystick subsystem the enumeration is empty but still succeeds.
        const int count = m_joysticks ? SDL_NumJoysticks() : 0;
        for (int index = 0; index < count; ++index) {
            DIDEVICEINSTANCEA device = {};
            device.dwSize = sizeof(device);
            device.guidInstance = ControllerInstance(SDL_JoystickGetDeviceInstanceID(index));
            const SDL_JoystickGUID product = SDL_JoystickGetDeviceGUID(index);
            static_assert(sizeof(product) == sizeof(GUID));
            // SDL's 16-byte joystick GUID is copied bit for bit as the product GUID.
            std::memcpy(&device.guidProduct, &product, sizeof(GUID));
            device.dwDevType = DI8DEVTYPE_JOYSTICK;
            const char* name = SDL_JoystickNameForIndex(index);
            // A missing name becomes an empty string; longer names are cut to the field size.
            std::snprintf(device.tszInstanceName, sizeof(device.tszInstanceName), "%s",
                          name ? name : "");
            std::snprintf(device.tszProductName, sizeof(device.tszProductName), "%s",
                          name ? name : "");
            if (callback(&device, ref) == DIENUM_STOP)
                break;
        }
        return DI_OK;
    }

private:
    explicit DirectInput8(bool joysticks) : m_joysticks(joysticks) {}
    // Balances Create: the joystick subsystem is quit only if it was started.
    ~DirectInput8() override { Quit(m_joysticks); }

    static void Quit(bool joysticks) {
        if (joysticks)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // SDL's device index of an attached controller, or -1.
    int FindController(REFGUID instance) const {
        // GUIDs without the tag in Data4 are rejected before any search. The list is searched anew
        // on each call, so a controller unplugged since enumeration gives -1.
        if (!m_joysticks || std::memcmp(instance.Data4, kControllerTag, 8) != 0)
            return -1;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (ControllerInstance(SDL_JoystickGetDeviceInstanceID(index)) == instance)
                return index;
        return -1;
    }

    bool m_joysticks;
};

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID riid, LPVOID* out, LPUNKNOWN outer) {
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer)
        return DIERR_NOAGGREGATION;
    // The version must match exactly; older and newer values get different errors.
    if (version < DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (version > DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    if (!(riid == IID_IDirectInput8A))
        return DIERR_NOINTERFACE;
    IDirectInput8A* directInput = nullptr;
    // On failure directInput stays null, so *out is null as well.
    const HRESULT hr = DirectInput8::Create(&directInput);
    *out = directInput;
    return hr;
}
