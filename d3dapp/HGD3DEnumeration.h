// What the machine's Direct3D adapters can do within the limits the application sets: for
// each adapter its display modes, and for each of its device types every usable combination
// of adapter format, back-buffer format and window or full screen (a device combo), with the
// depth/stencil formats, multisample types, vertex processing and presentation intervals that
// combination supports. The application object chooses its device from these lists and the
// device settings dialog offers them.
#pragma once

#include "d3dapp/HGArrayList.h"
#include "platform/d3d9/D3D9.h"

// How a device processes vertices.
enum HGVertexProcessingType : int {
    SOFTWARE_VP = 0,
    MIXED_VP = 1,
    HARDWARE_VP = 2,
    PURE_HARDWARE_VP = 3,
};

// The device-creation flags of a vertex-processing type (D3DCREATE_SOFTWARE_..., _MIXED_...,
// _HARDWARE_... and, for pure hardware, with D3DCREATE_PUREDEVICE); 0 for any other type.
DWORD VertexProcessingBehavior(int vertexProcessingType);

// A depth/stencil format that cannot be combined with a multisample type.
struct HGDSMSConflict {
    D3DFORMAT m_DSFormat;
    D3DMULTISAMPLE_TYPE m_MSType;
};

struct HGDeviceCombo {
    HGDeviceCombo(UINT adapterOrdinal, D3DDEVTYPE devType, D3DFORMAT adapterFormat,
                  D3DFORMAT backBufferFormat, bool isWindowed);

    UINT m_AdapterOrdinal;
    D3DDEVTYPE m_DevType;
    D3DFORMAT m_AdapterFormat;
    D3DFORMAT m_BackBufferFormat;
    bool m_IsWindowed;
    HGArrayList m_DepthStencilFormatList;   // D3DFORMAT
    HGArrayList m_MultiSampleTypeList;      // D3DMULTISAMPLE_TYPE
    HGArrayList m_MultiSampleQualityList;   // DWORD quality count, one per multisample type
    HGArrayList m_DSMSConflictList;         // HGDSMSConflict
    HGArrayList m_VertexProcessingTypeList; // int (HGVertexProcessingType)
    HGArrayList m_PresentIntervalList;      // UINT
};

struct HGDeviceInfo {
    HGDeviceInfo(UINT adapterOrdinal, D3DDEVTYPE devType);
    ~HGDeviceInfo();
    HGDeviceInfo(const HGDeviceInfo&) = delete;
    HGDeviceInfo& operator=(const HGDeviceInfo&) = delete;

    UINT m_AdapterOrdinal;
    D3DDEVTYPE m_DevType;
    D3DCAPS9 m_Caps{};
    HGArrayList m_DeviceComboList; // HGDeviceCombo*, owned
};

struct HGAdapterInfo {
    explicit HGAdapterInfo(UINT adapterOrdinal);
    ~HGAdapterInfo();
    HGAdapterInfo(const HGAdapterInfo&) = delete;
    HGAdapterInfo& operator=(const HGAdapterInfo&) = delete;

    UINT m_AdapterOrdinal;
    D3DADAPTER_IDENTIFIER9 m_AdapterIdentifier{};
    HGArrayList m_DisplayModeList; // D3DDISPLAYMODE, sorted by width, height, format, refresh
    HGArrayList m_DeviceInfoList;  // HGDeviceInfo*, owned
};

// Whether the application accepts a vertex-processing type for a back-buffer format on a
// device with these caps.
using HGConfirmDeviceCallback = bool (*)(const D3DCAPS9& caps, int vertexProcessingType,
                                         D3DFORMAT backBufferFormat);

class HGD3DEnumeration {
public:
    HGD3DEnumeration();
    ~HGD3DEnumeration();
    HGD3DEnumeration(const HGD3DEnumeration&) = delete;
    HGD3DEnumeration& operator=(const HGD3DEnumeration&) = delete;

    // Lists the adapters of m_pD3D anew. Adapters and device types that offer nothing usable
    // are left out. E_FAIL without a Direct3D object, E_OUTOFMEMORY when a list cannot grow.
    HRESULT Enumerate();
    // Deletes every adapter info with its device infos and combos.
    void ClearAdapterInfoList();

    HGAdapterInfo* GetAdapterInfo(uint32_t index) const {
        return m_AdapterInfoList.GetAs<HGAdapterInfo>(index);
    }
    uint32_t GetAdapterCount() const { return m_AdapterInfoList.Count(); }

    IDirect3D9* m_pD3D = nullptr;
    HGConfirmDeviceCallback m_ConfirmDeviceCallback = nullptr;
    UINT m_AppMinFullscreenWidth = 640;
    UINT m_AppMinFullscreenHeight = 480;
    UINT m_AppMinColorChannelBits = 5;
    UINT m_AppMinAlphaChannelBits = 0;
    UINT m_AppMinDepthBits = 15;
    UINT m_AppMinStencilBits = 0;
    bool m_AppUsesDepthBuffer = false;
    bool m_AppUsesMixedVP = false;
    bool m_AppRequiresWindowed = false;
    bool m_AppRequiresFullscreen = false;

private:
    HRESULT EnumerateDevices(HGAdapterInfo& adapter, const HGArrayList& adapterFormats);
    HRESULT EnumerateDeviceCombos(HGDeviceInfo& device, const HGArrayList& adapterFormats);
    HRESULT BuildDepthStencilFormatList(HGDeviceCombo& combo);
    HRESULT BuildMultiSampleTypeList(HGDeviceCombo& combo);
    HRESULT BuildDSMSConflictList(HGDeviceCombo& combo);
    HRESULT BuildVertexProcessingTypeList(const HGDeviceInfo& device, HGDeviceCombo& combo);
    HRESULT BuildPresentIntervalList(const HGDeviceInfo& device, HGDeviceCombo& combo);

    HGArrayList m_AdapterInfoList; // HGAdapterInfo*, owned
};
