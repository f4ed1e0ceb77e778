// A Direct3D object described by a table, for the device enumeration and the choice of
// settings: adapters with their desktop modes, display modes and device types, and the
// formats and multisample types each accepts. Devices are made by the real runtime on its
// first adapter as HAL devices, whatever the table's adapter and type, unless the table says
// that creating them fails.
#pragma once

#include "platform/d3d9/D3D9.h"
#include "platform/win32/RefCounted.h"

#include <string>
#include <utility>
#include <vector>

struct FakeDeviceType {
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    DWORD devCaps = 0;
    DWORD presentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    DWORD primitiveMiscCaps = 0;
    HRESULT createResult = D3D_OK;
};

struct FakeAdapter {
    // "Fake adapter <ordinal>" when empty.
    std::string description;
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes{{640, 480, 60, D3DFMT_X8R8G8B8},
                                      {1024, 768, 60, D3DFMT_X8R8G8B8}};
    std::vector<FakeDeviceType> devices{FakeDeviceType{}};
    // Display formats CheckDeviceType accepts, and back-buffer formats on any of them.
    std::vector<D3DFORMAT> adapterFormats{D3DFMT_X8R8G8B8};
    std::vector<D3DFORMAT> backBufferFormats{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
    bool windowed = true;
    bool fullscreen = true;
    std::vector<D3DFORMAT> depthFormats{D3DFMT_D16, D3DFMT_D24S8};
    // Multisample types with their quality counts; a type paired with a depth format in
    // `conflicts` fails for that format.
    std::vector<std::pair<D3DMULTISAMPLE_TYPE, DWORD>> multisampleTypes{{D3DMULTISAMPLE_NONE, 1}};
    std::vector<std::pair<D3DFORMAT, D3DMULTISAMPLE_TYPE>> conflicts;
};

class FakeDirect3D9 final : public RefCounted<IDirect3D9> {
public:
    explicit FakeDirect3D9(std::vector<FakeAdapter> adapters) : m_adapters(std::move(adapters)) {}

    UINT GetAdapterCount() override { return static_cast<UINT>(m_adapters.size()); }
    HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags,
                                 D3DADAPTER_IDENTIFIER9* pIdentifier) override;
    UINT GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
    HRESULT EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode,
                             D3DDISPLAYMODE* pMode) override;
    HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
    HRESULT CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                            D3DFORMAT BackBufferFormat, BOOL bWindowed) override;
    HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                              DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                       BOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType,
                                       DWORD* pQualityLevels) override;
    HRESULT CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT RenderTargetFormat,
                                   D3DFORMAT DepthStencilFormat) override;
    HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
    HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow,
                         DWORD BehaviorFlags, D3DPRESENT_PARAMETERS* pPresentationParameters,
                         IDirect3DDevice9** ppReturnedDeviceInterface) override;

    // What CreateDevice was asked for, in order: adapter, type and behaviour flags.
    struct Creation {
        UINT adapter;
        D3DDEVTYPE type;
        DWORD flags;
    };
    const std::vector<Creation>& Creations() const { return m_creations; }

private:
    ~FakeDirect3D9() override;
    const FakeAdapter* Adapter(UINT adapter) const;
    const FakeDeviceType* Device(UINT adapter, D3DDEVTYPE type) const;

    std::vector<FakeAdapter> m_adapters;
    std::vector<Creation> m_creations;
    IDirect3D9* m_real = nullptr;
};
