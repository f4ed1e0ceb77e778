/*
 * Answers IDirect3D9 queries from a vector of FakeAdapter records. Adapter looks up the adapter by
 * ordinal and Device finds a device type within it, so an ordinal past the table or a missing type
 * fails every query. The capability checks only test whether a value is in the adapter's lists,
 * and arguments the table has no field for are ignored. CreateDevice records each request, honours
 * a configured failure, and otherwise obtains the device from a real Direct3D object. That object
 * is created lazily and released in the destructor.
 */
#include "FakeDirect3D9.h"

#include <algorithm>
#include <cstdio>

namespace {

// Linear search with std::find, so Value must compare with == against the elements; this includes
// the std::pair entries of the conflict table.
template <class List, class Value>
bool Has(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

FakeDirect3D9::~FakeDirect3D9() {
    if (m_real)
        m_real->Release();
}

// Ordinals index m_adapters directly: with three adapters, ordinal 2 gives the last one and
// ordinal 3 gives null.
const FakeAdapter* FakeDirect3D9::Adapter(UINT adapter) const {
    return adapter < m_adapters.size() ? &m_adapters[adapter] : nullptr;
}

// Returns the first entry of that type, so a table that repeats a type only ever uses its first
// entry; null covers both an unknown ordinal and a missing type.
const FakeDeviceType* FakeDirect3D9::Device(UINT adapter, D3DDEVTYPE type) const {
    const FakeAdapter* a = Adapter(adapter);
    if (!a)
        return nullptr;
    for (const FakeDeviceType& device : a->devices)
        if (device.type == type)
            return &device;
    return nullptr;
}

HRESULT FakeDirect3D9::GetAdapterIdentifier(UINT Adapter, DWORD,
                                            D3DADAPTER_IDENTIFIER9* pIdentifier) {
    // The parameter named Adapter hides the member function, hence this-> in both calls.
    if (!this->Adapter(Adapter))
        return D3DERR_INVALIDCALL;
    *pIdentifier = {};
    const std::string& description = this->Adapter(Adapter)->description;
    // An empty description falls back to a name built from the ordinal, e.g. "Fake adapter 0".
    // snprintf truncates to the Description array and terminates the result.
    if (description.empty())
        std::snprintf(pIdentifier->Description, sizeof pIdentifier->Description, "Fake adapter %u",
                      Adapter);
    else
        std::snprintf(pIdentifier->Description, sizeof pIdentifier->Description, "%s",
                      description.c_str());
    return D3D_OK;
}

UINT FakeDirect3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) {
    const FakeAdapter* a = this->Adapter(Adapter);
    // An unknown ordinal yields 0 rather than an error, since this call returns a count.
    return a ? static_cast<UINT>(std::count_if(a->modes.begin(), a->modes.end(),
                                               [&](const auto& m) { return m.Format == Format; }))
             : 0;
}

HRESULT FakeDirect3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode,
                                        D3DDISPLAYMODE* pMode) {
    const FakeAdapter* a = this->Adapter(Adapter);
    if (!a)
        return D3DERR_INVALIDCALL;
    for (const D3DDISPLAYMODE& mode : a->modes) {
        // Mode is decremented only on modes of the matching format. With modes X8 640, R5G6B5 800
        // and X8 1024, asking for X8 index 1 skips 640, leaves R5G6B5 uncounted and returns 1024.
        if (mode.Format == Format && Mode-- == 0) {
            *pMode = mode;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT FakeDirect3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
    const FakeAdapter* a = this->Adapter(Adapter);
    if (!a)
        return D3DERR_INVALIDCALL;
    *pMode = a->desktop;
    return D3D_OK;
}

HRESULT FakeDirect3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                       D3DFORMAT BackBufferFormat, BOOL bWindowed) {
    const FakeAdapter* a = this->Adapter(Adapter);
    // Device is tested first, and the && short-circuits, so a is dereferenced only for a valid
    // ordinal. Any listed back-buffer format passes with any listed adapter format.
    const bool ok = Device(Adapter, DevType) && Has(a->adapterFormats, AdapterFormat) &&
                    Has(a->backBufferFormats, BackBufferFormat) &&
                    (bWindowed ? a->windowed : a->fullscreen);
    return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT,
                                         DWORD Usage, D3DRESOURCETYPE, D3DFORMAT CheckFormat) {
    if (!Device(Adapter, DeviceType))
        return D3DERR_NOTAVAILABLE;
    const FakeAdapter* a = this->Adapter(Adapter);
    // Only a Usage equal to D3DUSAGE_DEPTHSTENCIL selects the depth list; any other value,
    // including combined flags, checks the back-buffer list.
    const auto& formats = Usage == D3DUSAGE_DEPTHSTENCIL ? a->depthFormats : a->backBufferFormats;
    return Has(formats, CheckFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D9::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType,
                                                  D3DFORMAT SurfaceFormat, BOOL,
                                                  D3DMULTISAMPLE_TYPE MultiSampleType,
                                                  DWORD* pQualityLevels) {
    if (!Device(Adapter, DeviceType))
        return D3DERR_NOTAVAILABLE;
    const FakeAdapter* a = this->Adapter(Adapter);
    // Conflicts are checked before the type list, so a conflicting pair fails even when its type
    // is listed.
    if (Has(a->conflicts, std::make_pair(SurfaceFormat, MultiSampleType)))
        return D3DERR_NOTAVAILABLE;
    for (const auto& [type, qualities] : a->multisampleTypes) {
        if (type == MultiSampleType) {
            // The quality count is written only when a pointer was passed.
            if (pQualityLevels)
                *pQualityLevels = qualities;
            return D3D_OK;
        }
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT,
                                              D3DFORMAT, D3DFORMAT DepthStencilFormat) {
    // Only the depth format is checked; the adapter and render-target formats are not compared.
    return Device(Adapter, DeviceType) &&
                   Has(this->Adapter(Adapter)->depthFormats, DepthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
    const FakeDeviceType* device = Device(Adapter, DeviceType);
    if (!device)
        return D3DERR_NOTAVAILABLE;
    *pCaps = {};
    // The caps start zeroed and only these fields come from the table, so every other capability
    // reads as absent.
    pCaps->DeviceType = DeviceType;
    pCaps->AdapterOrdinal = Adapter;
    pCaps->DevCaps = device->devCaps;
    pCaps->PresentationIntervals = device->presentationIntervals;
    pCaps->PrimitiveMiscCaps = device->primitiveMiscCaps;
    return D3D_OK;
}

HRESULT FakeDirect3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                                    DWORD BehaviorFlags,
                                    D3DPRESENT_PARAMETERS* pPresentationParameters,
                                    IDirect3DDevice9** ppReturnedDeviceInterface) {
    // The request is recorded before any validation, so Creations() also lists requests that fail.
    m_creations.push_back({Adapter, DeviceType, BehaviorFlags});
    const FakeDeviceType* device = Device(Adapter, DeviceType);
    if (!device)
        return D3DERR_INVALIDCALL;
    if (FAILED(device->createResult))
        return device->createResult;
    // The real object is created on first need and reused; if it cannot be made, the call reports
    // D3DERR_NOTAVAILABLE.
    if (!m_real && !(m_real = Direct3DCreate9(D3D_SDK_VERSION)))
        return D3DERR_NOTAVAILABLE;
    // The device always comes from real adapter 0 as a HAL device, whatever adapter and type were
    // asked for.
    return m_real->CreateDevice(0, D3DDEVTYPE_HAL, hFocusWindow, BehaviorFlags,
                                pPresentationParameters, ppReturnedDeviceInterface);
}
