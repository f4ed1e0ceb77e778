#include "d3dapp/HGD3DEnumeration.h"

#include "d3dapp/FormatBits.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// The display formats looked for, in this order.
constexpr D3DFORMAT kAdapterFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,
                                         D3DFMT_A2R10G10B10};
constexpr D3DFORMAT kBackBufferFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                            D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};
constexpr D3DFORMAT kDepthStencilFormats[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                                              D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
constexpr D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};
constexpr UINT kPresentIntervals[] = {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                                      D3DPRESENT_INTERVAL_ONE,       D3DPRESENT_INTERVAL_TWO,
                                      D3DPRESENT_INTERVAL_THREE,     D3DPRESENT_INTERVAL_FOUR};

bool ModeLess(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    return std::tie(a.Width, a.Height, a.Format, a.RefreshRate) <
           std::tie(b.Width, b.Height, b.Format, b.RefreshRate);
}

template <class T>
void DeletePointers(HGArrayList& list) {
    for (uint32_t i = 0; i < list.Count(); ++i)
        delete list.GetAs<T>(i);
    list.Free();
}

// Hands an owned object to a pointer list, which then owns it.
template <class T>
HRESULT AddOwned(HGArrayList& list, std::unique_ptr<T>& object) {
    const HRESULT hr = list.Add(object.get());
    if (SUCCEEDED(hr))
        object.release();
    return hr;
}

} // namespace

DWORD VertexProcessingBehavior(int vertexProcessingType) {
    switch (vertexProcessingType) {
    case SOFTWARE_VP:
        return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    case MIXED_VP:
        return D3DCREATE_MIXED_VERTEXPROCESSING;
    case HARDWARE_VP:
        return D3DCREATE_HARDWARE_VERTEXPROCESSING;
    case PURE_HARDWARE_VP:
        return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
    default:
        return 0;
    }
}

HGDeviceCombo::HGDeviceCombo(UINT adapterOrdinal, D3DDEVTYPE devType, D3DFORMAT adapterFormat,
                             D3DFORMAT backBufferFormat, bool isWindowed)
    : m_AdapterOrdinal(adapterOrdinal), m_DevType(devType), m_AdapterFormat(adapterFormat),
      m_BackBufferFormat(backBufferFormat), m_IsWindowed(isWindowed),
      m_DepthStencilFormatList(HGArrayList::BY_VALUE, sizeof(D3DFORMAT)),
      m_MultiSampleTypeList(HGArrayList::BY_VALUE, sizeof(D3DMULTISAMPLE_TYPE)),
      m_MultiSampleQualityList(HGArrayList::BY_VALUE, sizeof(DWORD)),
      m_DSMSConflictList(HGArrayList::BY_VALUE, sizeof(HGDSMSConflict)),
      m_VertexProcessingTypeList(HGArrayList::BY_VALUE, sizeof(int)),
      m_PresentIntervalList(HGArrayList::BY_VALUE, sizeof(UINT)) {}

HGDeviceInfo::HGDeviceInfo(UINT adapterOrdinal, D3DDEVTYPE devType)
    : m_AdapterOrdinal(adapterOrdinal), m_DevType(devType),
      m_DeviceComboList(HGArrayList::BY_POINTER, 0) {}

HGDeviceInfo::~HGDeviceInfo() {
    DeletePointers<HGDeviceCombo>(m_DeviceComboList);
}

HGAdapterInfo::HGAdapterInfo(UINT adapterOrdinal)
    : m_AdapterOrdinal(adapterOrdinal),
      m_DisplayModeList(HGArrayList::BY_VALUE, sizeof(D3DDISPLAYMODE)),
      m_DeviceInfoList(HGArrayList::BY_POINTER, 0) {}

HGAdapterInfo::~HGAdapterInfo() {
    DeletePointers<HGDeviceInfo>(m_DeviceInfoList);
}

HGD3DEnumeration::HGD3DEnumeration() : m_AdapterInfoList(HGArrayList::BY_POINTER, 0) {}

HGD3DEnumeration::~HGD3DEnumeration() {
    ClearAdapterInfoList();
}

void HGD3DEnumeration::ClearAdapterInfoList() {
    DeletePointers<HGAdapterInfo>(m_AdapterInfoList);
}

HRESULT HGD3DEnumeration::Enumerate() {
    if (!m_pD3D)
        return E_FAIL;
    ClearAdapterInfoList();
    const UINT adapterCount = m_pD3D->GetAdapterCount();
    for (UINT ordinal = 0; ordinal < adapterCount; ++ordinal) {
        auto adapter = std::make_unique<HGAdapterInfo>(ordinal);
        m_pD3D->GetAdapterIdentifier(ordinal, 0, &adapter->m_AdapterIdentifier);

        // The display formats of this adapter's own modes: a format only another adapter
        // shows would give this one full-screen combos without a mode to run them in.
        HGArrayList adapterFormats(HGArrayList::BY_VALUE, sizeof(D3DFORMAT));
        for (D3DFORMAT format : kAdapterFormats) {
            const UINT modeCount = m_pD3D->GetAdapterModeCount(ordinal, format);
            for (UINT i = 0; i < modeCount; ++i) {
                D3DDISPLAYMODE mode;
                if (FAILED(m_pD3D->EnumAdapterModes(ordinal, format, i, &mode)))
                    continue;
                if (mode.Width < m_AppMinFullscreenWidth ||
                    mode.Height < m_AppMinFullscreenHeight ||
                    ColorChannelBits(mode.Format) < m_AppMinColorChannelBits)
                    continue;
                HRESULT hr = adapter->m_DisplayModeList.Add(&mode);
                if (SUCCEEDED(hr) && !adapterFormats.Contains(&mode.Format))
                    hr = adapterFormats.Add(&mode.Format);
                if (FAILED(hr))
                    return hr;
            }
        }
        if (const uint32_t count = adapter->m_DisplayModeList.Count()) {
            D3DDISPLAYMODE* modes = adapter->m_DisplayModeList.GetAs<D3DDISPLAYMODE>(0);
            std::sort(modes, modes + count, ModeLess);
        }

        if (const HRESULT hr = EnumerateDevices(*adapter, adapterFormats); FAILED(hr))
            return hr;
        if (adapter->m_DeviceInfoList.Count() > 0) {
            if (const HRESULT hr = AddOwned(m_AdapterInfoList, adapter); FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::EnumerateDevices(HGAdapterInfo& adapter,
                                           const HGArrayList& adapterFormats) {
    for (D3DDEVTYPE type : kDeviceTypes) {
        auto device = std::make_unique<HGDeviceInfo>(adapter.m_AdapterOrdinal, type);
        if (FAILED(m_pD3D->GetDeviceCaps(adapter.m_AdapterOrdinal, type, &device->m_Caps)))
            continue;
        if (const HRESULT hr = EnumerateDeviceCombos(*device, adapterFormats); FAILED(hr))
            return hr;
        if (device->m_DeviceComboList.Count() > 0) {
            if (const HRESULT hr = AddOwned(adapter.m_DeviceInfoList, device); FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::EnumerateDeviceCombos(HGDeviceInfo& device,
                                                const HGArrayList& adapterFormats) {
    for (uint32_t i = 0; i < adapterFormats.Count(); ++i) {
        const D3DFORMAT adapterFormat = *adapterFormats.GetAs<D3DFORMAT>(i);
        for (D3DFORMAT backBufferFormat : kBackBufferFormats) {
            if (AlphaChannelBits(backBufferFormat) < m_AppMinAlphaChannelBits)
                continue;
            for (bool windowed : {false, true}) {
                if ((!windowed && m_AppRequiresWindowed) || (windowed && m_AppRequiresFullscreen))
                    continue;
                if (FAILED(m_pD3D->CheckDeviceType(device.m_AdapterOrdinal, device.m_DevType,
                                                   adapterFormat, backBufferFormat, windowed)))
                    continue;
                auto combo =
                    std::make_unique<HGDeviceCombo>(device.m_AdapterOrdinal, device.m_DevType,
                                                    adapterFormat, backBufferFormat, windowed);
                HRESULT hr = S_OK;
                if (m_AppUsesDepthBuffer) {
                    if (FAILED(hr = BuildDepthStencilFormatList(*combo)))
                        return hr;
                    if (combo->m_DepthStencilFormatList.Count() == 0)
                        continue;
                }
                if (FAILED(hr = BuildMultiSampleTypeList(*combo)))
                    return hr;
                if (combo->m_MultiSampleTypeList.Count() == 0)
                    continue;
                if (FAILED(hr = BuildDSMSConflictList(*combo)) ||
                    FAILED(hr = BuildVertexProcessingTypeList(device, *combo)))
                    return hr;
                if (combo->m_VertexProcessingTypeList.Count() == 0)
                    continue;
                if (FAILED(hr = BuildPresentIntervalList(device, *combo)) ||
                    FAILED(hr = AddOwned(device.m_DeviceComboList, combo)))
                    return hr;
            }
        }
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::BuildDepthStencilFormatList(HGDeviceCombo& combo) {
    for (D3DFORMAT format : kDepthStencilFormats) {
        if (DepthBits(format) < m_AppMinDepthBits || StencilBits(format) < m_AppMinStencilBits)
            continue;
        if (FAILED(m_pD3D->CheckDeviceFormat(combo.m_AdapterOrdinal, combo.m_DevType,
                                             combo.m_AdapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                             D3DRTYPE_SURFACE, format)) ||
            FAILED(m_pD3D->CheckDepthStencilMatch(combo.m_AdapterOrdinal, combo.m_DevType,
                                                  combo.m_AdapterFormat, combo.m_BackBufferFormat,
                                                  format)))
            continue;
        if (const HRESULT hr = combo.m_DepthStencilFormatList.Add(&format); FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::BuildMultiSampleTypeList(HGDeviceCombo& combo) {
    for (DWORD type = D3DMULTISAMPLE_NONE; type <= D3DMULTISAMPLE_16_SAMPLES; ++type) {
        const auto msType = static_cast<D3DMULTISAMPLE_TYPE>(type);
        DWORD qualities = 0;
        if (FAILED(m_pD3D->CheckDeviceMultiSampleType(combo.m_AdapterOrdinal, combo.m_DevType,
                                                      combo.m_BackBufferFormat, combo.m_IsWindowed,
                                                      msType, &qualities)))
            continue;
        HRESULT hr = combo.m_MultiSampleTypeList.Add(&msType);
        if (SUCCEEDED(hr))
            hr = combo.m_MultiSampleQualityList.Add(&qualities);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::BuildDSMSConflictList(HGDeviceCombo& combo) {
    for (uint32_t d = 0; d < combo.m_DepthStencilFormatList.Count(); ++d) {
        const D3DFORMAT format = *combo.m_DepthStencilFormatList.GetAs<D3DFORMAT>(d);
        for (uint32_t m = 0; m < combo.m_MultiSampleTypeList.Count(); ++m) {
            const D3DMULTISAMPLE_TYPE type =
                *combo.m_MultiSampleTypeList.GetAs<D3DMULTISAMPLE_TYPE>(m);
            if (SUCCEEDED(m_pD3D->CheckDeviceMultiSampleType(combo.m_AdapterOrdinal,
                                                             combo.m_DevType, format,
                                                             combo.m_IsWindowed, type, nullptr)))
                continue;
            const HGDSMSConflict conflict{format, type};
            if (const HRESULT hr = combo.m_DSMSConflictList.Add(&conflict); FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::BuildVertexProcessingTypeList(const HGDeviceInfo& device,
                                                        HGDeviceCombo& combo) {
    int candidates[4];
    int count = 0;
    if (device.m_Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if (device.m_Caps.DevCaps & D3DDEVCAPS_PUREDEVICE)
            candidates[count++] = PURE_HARDWARE_VP;
        candidates[count++] = HARDWARE_VP;
        if (m_AppUsesMixedVP)
            candidates[count++] = MIXED_VP;
    }
    candidates[count++] = SOFTWARE_VP;
    for (int i = 0; i < count; ++i) {
        if (m_ConfirmDeviceCallback &&
            !m_ConfirmDeviceCallback(device.m_Caps, candidates[i], combo.m_BackBufferFormat))
            continue;
        if (const HRESULT hr = combo.m_VertexProcessingTypeList.Add(&candidates[i]); FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT HGD3DEnumeration::BuildPresentIntervalList(const HGDeviceInfo& device,
                                                   HGDeviceCombo& combo) {
    for (UINT interval : kPresentIntervals) {
        const bool waitsSeveralRefreshes = interval == D3DPRESENT_INTERVAL_TWO ||
                                           interval == D3DPRESENT_INTERVAL_THREE ||
                                           interval == D3DPRESENT_INTERVAL_FOUR;
        if (interval != D3DPRESENT_INTERVAL_DEFAULT &&
            ((combo.m_IsWindowed && waitsSeveralRefreshes) ||
             (device.m_Caps.PresentationIntervals & interval) == 0))
            continue;
        if (const HRESULT hr = combo.m_PresentIntervalList.Add(&interval); FAILED(hr))
            return hr;
    }
    return S_OK;
}
