// A Direct3D device on a hidden OpenGL window, for tests that draw and read pixels back. Run
// them with SDL_VIDEODRIVER=offscreen (Mesa's software renderer needs no display).
#pragma once

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RenderTargetPixels.h"

#include <cstdint>

struct SDL_Window;

// Starts SDL's video and loads its OpenGL library for the rest of the process (once; later
// calls do nothing). SDL unloads the OpenGL driver when its video stops or its last OpenGL
// window goes, and allocations of a driver that is no longer loaded cannot be told from the
// program's own at the leak check on exit; keeping it loaded keeps the known ones suppressed.
// Unless LP_NUM_THREADS is set, it also has Mesa's software renderer draw on the calling thread.
// OffscreenDevice calls it; tests that make windows of their own call it too. Returns false when
// video cannot start.
bool KeepVideoRunning();

struct OffscreenDeviceOptions {
    // The back buffer's size; the window's, unless given (0: the same).
    UINT width = 640;
    UINT height = 480;
    UINT windowWidth = 0;
    UINT windowHeight = 0;
    BOOL autoDepthStencil = TRUE;
    D3DFORMAT depthFormat = D3DFMT_D24S8;
    DWORD presentFlags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
};

class OffscreenDevice {
public:
    // Starts SDL's video (KeepVideoRunning), makes a hidden OpenGL window (of the back buffer's
    // size unless told otherwise), the Direct3D object and a windowed HAL device with software
    // vertex processing.
    explicit OffscreenDevice(const OffscreenDeviceOptions& options = {});
    // Releases the device (reporting on standard error if references were left), the Direct3D
    // object and the window.
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    // The result of CreateDevice; Device() is NULL when it failed.
    HRESULT CreateResult() const { return m_result; }
    IDirect3D9* D3D() const { return m_d3d; }
    IDirect3DDevice9* Device() const { return m_device; }
    IDirect3DDevice9* operator->() const { return m_device; }
    SDL_Window* Window() const { return m_window; }
    // The parameters the device was created with, as completed by CreateDevice; Reset with a
    // copy of them restores the same back buffer.
    const D3DPRESENT_PARAMETERS& Params() const { return m_params; }

private:
    SDL_Window* m_window = nullptr;
    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    D3DPRESENT_PARAMETERS m_params{};
    HRESULT m_result = E_FAIL;
};

class DeviceCursor;
// The mouse cursor the device keeps (SetCursorProperties, ShowCursor).
const DeviceCursor& CursorOf(IDirect3DDevice9* device);
