// Where the engine finds the Direct3D device it draws with, the device's capabilities and the
// lock that the caches take around their look-ups. The Direct3D application object provides
// them and sets itself here when it is made (tests set a provider of their own); the engine
// asks each time, as the device comes and goes with the display.
#pragma once

class CCriticalSection;
struct D3DCAPS9;
struct IDirect3DDevice9;

class HGDeviceProvider {
public:
    // NULL while there is no device.
    virtual IDirect3DDevice9* GetDevice() const = 0;
    // The capabilities of the device last made; all zero before the first.
    virtual const D3DCAPS9& GetCaps() const = 0;
    virtual CCriticalSection* GetLock() = 0;

    // The provider the engine uses; NULL when there is none.
    static void Set(HGDeviceProvider* provider);
    static HGDeviceProvider* Get();

protected:
    ~HGDeviceProvider() = default;
};
