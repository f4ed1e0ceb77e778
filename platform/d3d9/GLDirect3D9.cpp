/*
 * Implements the Direct3D 9 entry object on SDL and OpenGL. Direct3DCreate9 starts SDL's video
 * subsystem and returns a GLDirect3D9, whose destructor stops it again. Adapters are SDL displays,
 * and their modes come from GetAdapterModes. Each format check first passes through CheckAdapter,
 * which requires an existing adapter, the HAL device type and at least one mode in the adapter
 * format, and only then tests the formats themselves. CreateDevice checks the behaviour flags and
 * hands the rest to GLDevice9::Create.
 */
#include "platform/d3d9/GLDirect3D9.h"

#include "platform/d3d9/AdapterModes.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceCaps.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLDevice9.h"

#include <SDL.h>

#include <cstdio>

// Any other SDK version, or a failure to start SDL video, gives nullptr. SDL counts its subsystem
// starts, so every object created here is balanced by the SDL_QuitSubSystem in its destructor.
IDirect3D9* Direct3DCreate9(UINT SDKVersion) {
    if (SDKVersion != 31 && SDKVersion != D3D_SDK_VERSION)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return new GLDirect3D9();
}

GLDirect3D9::~GLDirect3D9() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

UINT GLDirect3D9::GetAdapterCount() {
    return AdapterCount();
}

// The whole identifier is zeroed first, so every field not written here reads as zero. snprintf
// cuts each string to its field's size. Adapter numbers print one-based, so adapter 0 becomes
// "DISPLAY1". Flags is ignored.
HRESULT GLDirect3D9::GetAdapterIdentifier(UINT Adapter, DWORD,
                                          D3DADAPTER_IDENTIFIER9* pIdentifier) {
    if (!pIdentifier || !IsAdapter(Adapter))
        return D3DERR_INVALIDCALL;
    *pIdentifier = {};
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = SDL_GetDisplayName(static_cast<int>(Adapter));
    std::snprintf(pIdentifier->Driver, sizeof pIdentifier->Driver, "SDL %s",
                  driver ? driver : "video");
    std::snprintf(pIdentifier->Description, sizeof pIdentifier->Description,
                  "OpenGL on display %u (%s)", Adapter + 1, display ? display : "unnamed");
    std::snprintf(pIdentifier->DeviceName, sizeof pIdentifier->DeviceName, "DISPLAY%u",
                  Adapter + 1);
    return D3D_OK;
}

UINT GLDirect3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
    return static_cast<UINT>(GetAdapterModes(Adapter, Format).size());
}

HRESULT GLDirect3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode,
                                      D3DDISPLAYMODE* pMode) {
    // The mode list is rebuilt on every call, and Mode indexes into it.
    const auto modes = GetAdapterModes(Adapter, Format);
    if (!pMode || Mode >= modes.size())
        return D3DERR_INVALIDCALL;
    *pMode = modes[Mode];
    return D3D_OK;
}

HRESULT GLDirect3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
    if (!pMode || !GetDesktopMode(Adapter, pMode))
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// A missing adapter is an invalid call. A non-HAL type, or an adapter format with no modes, is
// only not available.
HRESULT GLDirect3D9::CheckAdapter(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat) const {
    if (!IsAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL || GetAdapterModes(adapter, adapterFormat).empty())
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT GLDirect3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                     D3DFORMAT BackBufferFormat, BOOL bWindowed) {
    if (const HRESULT hr = CheckAdapter(Adapter, DevType, AdapterFormat); FAILED(hr))
        return hr;
    // A windowed device may leave the back buffer format unknown. Otherwise the back buffer's
    // display format must be exactly the adapter format.
    if (bWindowed && BackBufferFormat == D3DFMT_UNKNOWN)
        return D3D_OK;
    return DisplayFormatOf(BackBufferFormat) == AdapterFormat ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                       DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
    if (const HRESULT hr = CheckAdapter(Adapter, DeviceType, AdapterFormat); FAILED(hr))
        return hr;
    // Usage is compared whole, not bit by bit. Combined usage flags therefore match no branch and
    // report not available. Depth formats pass only as surfaces, and colour formats pass as
    // surfaces or textures.
    bool supported = false;
    if (Usage == D3DUSAGE_DEPTHSTENCIL)
        supported = RType == D3DRTYPE_SURFACE && IsDepthFormat(CheckFormat);
    else if (Usage == D3DUSAGE_RENDERTARGET || Usage == 0)
        supported =
            (RType == D3DRTYPE_SURFACE || RType == D3DRTYPE_TEXTURE) && IsColorFormat(CheckFormat);
    return supported ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                D3DFORMAT SurfaceFormat, BOOL,
                                                D3DMULTISAMPLE_TYPE MultiSampleType,
                                                DWORD* pQualityLevels) {
    if (!IsAdapter(Adapter))
        return D3DERR_INVALIDCALL;
    // Only D3DMULTISAMPLE_NONE is offered, for any colour or depth format. The Windowed argument
    // plays no part.
    if (DeviceType != D3DDEVTYPE_HAL || MultiSampleType != D3DMULTISAMPLE_NONE ||
        (!IsColorFormat(SurfaceFormat) && !IsDepthFormat(SurfaceFormat)))
        return D3DERR_NOTAVAILABLE;
    if (pQualityLevels)
        *pQualityLevels = 1;
    return D3D_OK;
}

HRESULT GLDirect3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType,
                                            D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat,
                                            D3DFORMAT DepthStencilFormat) {
    if (const HRESULT hr = CheckAdapter(Adapter, DeviceType, AdapterFormat); FAILED(hr))
        return hr;
    // Any colour render target pairs with any depth format. Nothing else about the two is
    // compared.
    return IsColorFormat(RenderTargetFormat) && IsDepthFormat(DepthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT GLDirect3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
    if (!pCaps || !IsAdapter(Adapter))
        return D3DERR_INVALIDCALL;
    if (DeviceType != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    *pCaps = MakeDeviceCaps(Adapter);
    return D3D_OK;
}

HRESULT GLDirect3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                  DWORD BehaviorFlags,
                                  D3DPRESENT_PARAMETERS* pPresentationParameters,
                                  IDirect3DDevice9** ppReturnedDeviceInterface) {
    // The output is nulled before any check, so every failure leaves it null.
    if (!ppReturnedDeviceInterface)
        return D3DERR_INVALIDCALL;
    *ppReturnedDeviceInterface = nullptr;
    // Exactly one kind of vertex processing must be asked for.
    const DWORD processing =
        BehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                         D3DCREATE_MIXED_VERTEXPROCESSING);
    // processing & (processing - 1) is nonzero when two or more bits are set. For example,
    // SOFTWARE | HARDWARE fails here, while HARDWARE alone passes.
    if (!IsAdapter(Adapter) || (processing & (processing - 1)) != 0 || processing == 0)
        return D3DERR_INVALIDCALL;
    if (DeviceType != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    return GLDevice9::Create(this, Adapter, hFocusWindow, pPresentationParameters,
                             ppReturnedDeviceInterface);
}
