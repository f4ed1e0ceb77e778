/*
 * Runs the device settings dialog over a copy of the settings, offering only what the enumeration
 * found. Each change handler reads its list's selection and stores it in the current mode's record
 * (window or full screen) through Current(). It then empties the next list, refills it from the
 * chosen adapter, device or device combo, and selects the stored value there, else the first item.
 * The chain runs adapter, device, window or full screen, adapter format, then resolution and
 * back-buffer format, then depth/stencil format and multisample type and quality. Each list item
 * carries its value as item data: a pointer into the enumeration for adapters and devices,
 * otherwise a format, type or number.
 */
#include "d3dapp/HGD3DSettingsDialog.h"

#include "d3dapp/BoundedCopy.h"
#include "d3dapp/D3DNames.h"
#include "platform/dialog/ModalDialog.h"

#include <cstdio>

namespace {

// Group boxes take IDC_STATIC because no handler looks them up; the other IDs are the ones
// OnCommand dispatches on and the handlers pass to GetComboBox and GetButton.
const DialogTemplate kTemplate = {
    "Direct3D Settings",
    {
        {DialogItemKind::GroupBox, IDC_STATIC, "Adapter and device"},
        {DialogItemKind::DropDownList, IDC_ADAPTER, "Display &Adapter:"},
        {DialogItemKind::DropDownList, IDC_DEVICE, "Render &Device:"},
        {DialogItemKind::GroupBox, IDC_STATIC, "Display mode settings"},
        {DialogItemKind::RadioButton, IDC_WINDOWED, "&Windowed"},
        {DialogItemKind::RadioButton, IDC_FULLSCREEN, "&Fullscreen"},
        {DialogItemKind::DropDownList, IDC_ADAPTER_FORMAT, "Adapter F&ormat:"},
        {DialogItemKind::DropDownList, IDC_RESOLUTION, "&Resolution:"},
        {DialogItemKind::DropDownList, IDC_REFRESH_RATE, "R&efresh Rate:"},
        {DialogItemKind::GroupBox, IDC_STATIC, "Device settings"},
        {DialogItemKind::DropDownList, IDC_BACK_BUFFER_FORMAT, "&Back Buffer Format:"},
        {DialogItemKind::DropDownList, IDC_DEPTH_STENCIL_FORMAT, "De&pth/Stencil Buffer Format:"},
        {DialogItemKind::DropDownList, IDC_MULTISAMPLE_TYPE, "&Multisample Type:"},
        {DialogItemKind::DropDownList, IDC_MULTISAMPLE_QUALITY, "Multisample &Quality:"},
        {DialogItemKind::DropDownList, IDC_VERTEX_PROCESSING, "&Vertex Processing:"},
        {DialogItemKind::DropDownList, IDC_PRESENT_INTERVAL, "Present &Interval:"},
        {DialogItemKind::DefPushButton, IDOK, "OK"},
        {DialogItemKind::PushButton, IDCANCEL, "Cancel"},
    }};

// What the depth/stencil list shows when the application uses no depth buffer.
constexpr const char* kNotUsed = "(not used)";

// Selects the item with that data, else the first item.
void SelectValue(CComboBox* list, DWORD_PTR data) {
    // Falls back to item 0 when no item carries the data: a stored refresh rate of 75 after a
    // resolution change that offers only 60 and 85 selects 60.
    if (!list->SelectItemData(data))
        list->SelectItem(0);
}

// Adds the item unless one with its text is there.
void AddDistinct(CComboBox* list, const char* text, DWORD_PTR data) {
    // Items are compared by text, not by data, so one format reached from several device combos
    // shows once.
    if (!list->ContainsText(text))
        list->AddItem(text, data);
}

// Packs the size into one item datum, width in the low word and height in the high word: 1024 by
// 768 becomes 0x03000400, which ResolutionChanged unpacks with LOWORD and HIWORD. Each side must
// fit in 16 bits.
void AddResolution(CComboBox* list, UINT width, UINT height) {
    char text[32];
    std::snprintf(text, sizeof text, "%u by %u", width, height);
    AddDistinct(list, text, MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}

void AddRefreshRate(CComboBox* list, UINT refreshRate) {
    char text[32];
    if (refreshRate == 0)
        std::snprintf(text, sizeof text, "Default Rate");
    else
        std::snprintf(text, sizeof text, "%u Hz", refreshRate);
    AddDistinct(list, text, refreshRate);
}

void AddFormat(CComboBox* list, D3DFORMAT format) {
    AddDistinct(list, GetFormatName(format, true), format);
}

// Casts the item data back to the value type it was stored from; callers check HasSelection first.
template <class T>
T Selected(const CComboBox* list) {
    return static_cast<T>(list->GetSelectedItemData());
}

// Reads back the adapter or device pointer stored as item data; callers treat a null result as no
// choice and return.
template <class T>
T* SelectedPointer(const CComboBox* list) {
    return reinterpret_cast<T*>(list->GetSelectedItemData());
}

// Calls `f` with each entry of an enumeration list (the entries or what they point to).
template <class T, class F>
void ForEach(const HGArrayList& list, F f) {
    // GetAs<T>(i) yields a pointer to the entry, which is dereferenced here, so f receives the
    // entry itself.
    for (uint32_t i = 0; i < list.Count(); ++i)
        f(*list.GetAs<T>(i));
}

// Fills the list with the named values of an enumeration list and selects `selected`, else the
// first item.
template <class T, class Name>
void FillList(CComboBox* list, const HGArrayList& values, Name name, DWORD_PTR selected) {
    // Clears the list first so it holds only the current combo's values. Values become item data
    // through a cast to DWORD_PTR, so the selected value must be cast the same way for SelectValue
    // to find it.
    list->ResetContent();
    ForEach<T>(values,
               [&](T value) { AddDistinct(list, name(value), static_cast<DWORD_PTR>(value)); });
    SelectValue(list, selected);
}

// Stores the list's selection, when it has one.
template <class T>
void StoreSelected(const CComboBox* list, T& field) {
    // Leaves the field unchanged when the list has no selection, so a stored value survives an
    // emptied list.
    if (list->HasSelection())
        field = Selected<T>(list);
}

} // namespace

// The settings are held by value, so Cancel leaves the caller's settings untouched. The
// enumeration is only pointed to, and the adapter, device and combo pointers in the copy point
// into it.
HGD3DSettingsDialog::HGD3DSettingsDialog(const HGD3DEnumeration* enumeration,
                                         const HGD3DSettings& settings)
    : CDialog(kTemplate), m_pEnumeration(enumeration), m_d3dSettings(settings) {}

int HGD3DSettingsDialog::ShowDialog(HWND owner) {
    return RunModalDialog(*this, owner);
}

BOOL HGD3DSettingsDialog::OnInitDialog() {
    CComboBox* adapters = GetComboBox(IDC_ADAPTER);
    // Each item's data is the adapter's pointer, which SelectValue below and AdapterChanged read
    // back.
    for (uint32_t i = 0; i < m_pEnumeration->GetAdapterCount(); ++i) {
        HGAdapterInfo* adapter = m_pEnumeration->GetAdapterInfo(i);
        char description[512];
        BoundedCopy(description, adapter->m_AdapterIdentifier.Description, sizeof description);
        adapters->AddItem(description, reinterpret_cast<DWORD_PTR>(adapter));
    }
    // Matches the current record's adapter by pointer; when the record has none, the first adapter
    // is selected.
    SelectValue(adapters, reinterpret_cast<DWORD_PTR>(Current().m_pAdapterInfo));
    return TRUE;
}

BOOL HGD3DSettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // For WM_COMMAND, the low word of wParam is the control ID and the high word is the
    // notification code.
    const int id = LOWORD(static_cast<DWORD>(wParam));
    // The radio buttons are handled on any notification, before the notification code is checked.
    if (id == IDC_WINDOWED || id == IDC_FULLSCREEN) {
        WindowedFullscreenChanged();
        return TRUE;
    }
    // Only selection changes of the lists are handled here; other notifications, OK and Cancel go
    // to CDialog::OnCommand.
    if (HIWORD(static_cast<DWORD>(wParam)) == CBN_SELCHANGE) {
        switch (id) {
        case IDC_ADAPTER:
            AdapterChanged();
            return TRUE;
        case IDC_DEVICE:
            DeviceChanged();
            return TRUE;
        case IDC_ADAPTER_FORMAT:
            AdapterFormatChanged();
            return TRUE;
        case IDC_RESOLUTION:
            ResolutionChanged();
            return TRUE;
        case IDC_REFRESH_RATE:
            // The window's refresh is the desktop's.
            if (!m_d3dSettings.m_IsWindowed)
                StoreSelected(GetComboBox(id), Current().m_DisplayMode.RefreshRate);
            return TRUE;
        case IDC_BACK_BUFFER_FORMAT:
            BackBufferFormatChanged();
            return TRUE;
        case IDC_DEPTH_STENCIL_FORMAT:
            DepthStencilFormatChanged();
            return TRUE;
        case IDC_MULTISAMPLE_TYPE:
            MultisampleTypeChanged();
            return TRUE;
        case IDC_MULTISAMPLE_QUALITY:
            StoreSelected(GetComboBox(id), Current().m_MultisampleQuality);
            return TRUE;
        case IDC_VERTEX_PROCESSING:
            StoreSelected(GetComboBox(id), Current().m_VertexProcessingType);
            return TRUE;
        case IDC_PRESENT_INTERVAL:
            StoreSelected(GetComboBox(id), Current().m_PresentInterval);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void HGD3DSettingsDialog::AdapterChanged() {
    HGAdapterInfo* adapter = SelectedPointer<HGAdapterInfo>(GetComboBox(IDC_ADAPTER));
    if (!adapter)
        return;
    Current().m_pAdapterInfo = adapter;
    // The previous device is kept so the new adapter gets a device of the same type: a HAL device
    // stays HAL when the adapter changes. With no previous device, wanted stays 0 and the first
    // device is chosen.
    const HGDeviceInfo* current = Current().m_pDeviceInfo;
    CComboBox* devices = GetComboBox(IDC_DEVICE);
    devices->ResetContent();
    DWORD_PTR wanted = 0;
    ForEach<HGDeviceInfo>(adapter->m_DeviceInfoList, [&](HGDeviceInfo& device) {
        devices->AddItem(GetDevTypeName(device.m_DevType), reinterpret_cast<DWORD_PTR>(&device));
        // When several devices share that type, the last one listed wins.
        if (current && device.m_DevType == current->m_DevType)
            wanted = reinterpret_cast<DWORD_PTR>(&device);
    });
    SelectValue(devices, wanted);
}

void HGD3DSettingsDialog::DeviceChanged() {
    HGDeviceInfo* device = SelectedPointer<HGDeviceInfo>(GetComboBox(IDC_DEVICE));
    if (!device)
        return;
    Current().m_pDeviceInfo = device;
    bool windowed = false, fullscreen = false;
    // A combo counts toward the window when its m_IsWindowed is set, otherwise toward full screen;
    // each button is enabled only if some combo counts for it.
    ForEach<HGDeviceCombo>(device->m_DeviceComboList, [&](const HGDeviceCombo& combo) {
        (combo.m_IsWindowed ? windowed : fullscreen) = true;
    });
    CButton* windowedButton = GetButton(IDC_WINDOWED);
    CButton* fullscreenButton = GetButton(IDC_FULLSCREEN);
    windowedButton->EnableWindow(windowed);
    fullscreenButton->EnableWindow(fullscreen);
    // A device that only runs in a window stays there, whatever the choice was.
    const bool checkWindowed = windowed && (m_d3dSettings.m_IsWindowed || !fullscreen);
    // Window-only device: window. Full-screen-only device: full screen. A device with both keeps
    // m_IsWindowed. With neither, full screen is checked, though both buttons are disabled.
    windowedButton->SetCheck(checkWindowed ? BST_CHECKED : BST_UNCHECKED);
    fullscreenButton->SetCheck(checkWindowed ? BST_UNCHECKED : BST_CHECKED);
    // Called directly so the mode lists follow the new device and buttons at once.
    WindowedFullscreenChanged();
}

void HGD3DSettingsDialog::WindowedFullscreenChanged() {
    // Adapter and device are read from the lists rather than the record, because the current
    // record may switch below.
    HGAdapterInfo* adapter = SelectedPointer<HGAdapterInfo>(GetComboBox(IDC_ADAPTER));
    HGDeviceInfo* device = SelectedPointer<HGDeviceInfo>(GetComboBox(IDC_DEVICE));
    if (!adapter || !device)
        return;
    // The checked button decides which record Current() returns from here on. That record receives
    // the adapter and device, so the window and full-screen records each keep their own mode and
    // options.
    m_d3dSettings.m_IsWindowed = GetButton(IDC_WINDOWED)->GetCheck() == BST_CHECKED;
    HGD3DModeSettings& mode = Current();
    mode.m_pAdapterInfo = adapter;
    mode.m_pDeviceInfo = device;

    CComboBox* formats = GetComboBox(IDC_ADAPTER_FORMAT);
    CComboBox* resolutions = GetComboBox(IDC_RESOLUTION);
    CComboBox* refreshRates = GetComboBox(IDC_REFRESH_RATE);
    formats->ResetContent();
    resolutions->ResetContent();
    refreshRates->ResetContent();
    const bool windowed = m_d3dSettings.m_IsWindowed;
    // Format, resolution and refresh rate can only be chosen in full screen.
    for (CComboBox* list : {formats, resolutions, refreshRates})
        list->EnableWindow(!windowed);
    if (windowed) {
        // The window shows on the desktop as it is.
        const D3DDISPLAYMODE& desktop = mode.m_DisplayMode;
        // Each of the three lists gets the desktop's single value, then item 0 is selected in
        // each.
        AddFormat(formats, desktop.Format);
        AddResolution(resolutions, desktop.Width, desktop.Height);
        AddRefreshRate(refreshRates, desktop.RefreshRate);
        for (CComboBox* list : {formats, resolutions, refreshRates})
            list->SelectItem(0);
        return;
    }
    // Each of the device's combos adds its adapter format; repeats are shown once.
    ForEach<HGDeviceCombo>(device->m_DeviceComboList, [&](const HGDeviceCombo& combo) {
        AddFormat(formats, combo.m_AdapterFormat);
    });
    // Selects the record's display format, else the first format.
    SelectValue(formats, mode.m_DisplayMode.Format);
}

void HGD3DSettingsDialog::AdapterFormatChanged() {
    const CComboBox* formats = GetComboBox(IDC_ADAPTER_FORMAT);
    HGD3DModeSettings& mode = Current();
    // The record's adapter and device are set by WindowedFullscreenChanged; without them there is
    // nothing to list.
    if (!formats->HasSelection() || !mode.m_pAdapterInfo || !mode.m_pDeviceInfo)
        return;
    const D3DFORMAT format = Selected<D3DFORMAT>(formats);
    const bool windowed = m_d3dSettings.m_IsWindowed;
    // Only full screen stores a display format and rebuilds the resolutions; the window keeps the
    // desktop's.
    if (!windowed) {
        mode.m_DisplayMode.Format = format;
        CComboBox* resolutions = GetComboBox(IDC_RESOLUTION);
        resolutions->ResetContent();
        // Lists each size the adapter has a display mode for in this format; modes that differ
        // only in refresh rate give one entry.
        ForEach<D3DDISPLAYMODE>(
            mode.m_pAdapterInfo->m_DisplayModeList, [&](const D3DDISPLAYMODE& displayMode) {
                if (displayMode.Format == format)
                    AddResolution(resolutions, displayMode.Width, displayMode.Height);
            });
        // The key is built as in AddResolution, so a stored 1024 by 768 matches item data
        // 0x03000400.
        SelectValue(resolutions, MAKELONG(static_cast<WORD>(mode.m_DisplayMode.Width),
                                          static_cast<WORD>(mode.m_DisplayMode.Height)));
    }
    CComboBox* backBufferFormats = GetComboBox(IDC_BACK_BUFFER_FORMAT);
    backBufferFormats->ResetContent();
    // Back-buffer formats come from the combos that match both the current mode (window or full
    // screen) and the chosen adapter format.
    ForEach<HGDeviceCombo>(mode.m_pDeviceInfo->m_DeviceComboList, [&](const HGDeviceCombo& combo) {
        if (combo.m_IsWindowed == windowed && combo.m_AdapterFormat == format)
            AddFormat(backBufferFormats, combo.m_BackBufferFormat);
    });
    // Keeps the back-buffer format of the record's combo when it is offered, else selects the
    // first item.
    SelectValue(backBufferFormats,
                mode.m_pDeviceCombo ? mode.m_pDeviceCombo->m_BackBufferFormat : D3DFMT_UNKNOWN);
}

void HGD3DSettingsDialog::ResolutionChanged() {
    const CComboBox* resolutions = GetComboBox(IDC_RESOLUTION);
    HGD3DModeSettings& mode = Current();
    // Resolution is not chosen for the window, so the handler returns at once.
    if (m_d3dSettings.m_IsWindowed || !resolutions->HasSelection() || !mode.m_pAdapterInfo)
        return;
    // Unpacks the key made by AddResolution: low word is the width, high word the height.
    const DWORD size = Selected<DWORD>(resolutions);
    mode.m_DisplayMode.Width = LOWORD(size);
    mode.m_DisplayMode.Height = HIWORD(size);
    CComboBox* refreshRates = GetComboBox(IDC_REFRESH_RATE);
    refreshRates->ResetContent();
    ForEach<D3DDISPLAYMODE>(mode.m_pAdapterInfo->m_DisplayModeList,
                            [&](const D3DDISPLAYMODE& displayMode) {
                                // Offers the refresh rates of the adapter's modes that have the
                                // stored format and this size.
                                if (displayMode.Format == mode.m_DisplayMode.Format &&
                                    displayMode.Width == mode.m_DisplayMode.Width &&
                                    displayMode.Height == mode.m_DisplayMode.Height)
                                    AddRefreshRate(refreshRates, displayMode.RefreshRate);
                            });
    SelectValue(refreshRates, mode.m_DisplayMode.RefreshRate);
}

void HGD3DSettingsDialog::BackBufferFormatChanged() {
    const CComboBox* backBufferFormats = GetComboBox(IDC_BACK_BUFFER_FORMAT);
    const CComboBox* formats = GetComboBox(IDC_ADAPTER_FORMAT);
    HGD3DModeSettings& mode = Current();
    if (!backBufferFormats->HasSelection() || !formats->HasSelection() || !mode.m_pDeviceInfo)
        return;
    const D3DFORMAT backBufferFormat = Selected<D3DFORMAT>(backBufferFormats);
    // The adapter format is read from its list, which in the window holds only the desktop's
    // format.
    const D3DFORMAT adapterFormat = Selected<D3DFORMAT>(formats);
    HGDeviceCombo* found = nullptr;
    // Takes the first matching combo; later matches are ignored.
    ForEach<HGDeviceCombo>(mode.m_pDeviceInfo->m_DeviceComboList, [&](HGDeviceCombo& combo) {
        if (!found && combo.m_IsWindowed == m_d3dSettings.m_IsWindowed &&
            combo.m_AdapterFormat == adapterFormat && combo.m_BackBufferFormat == backBufferFormat)
            found = &combo;
    });
    // With no match, the record keeps its previous combo and the lists that depend on it stay as
    // they are.
    if (!found)
        return;
    mode.m_pDeviceCombo = found;

    CComboBox* depthFormats = GetComboBox(IDC_DEPTH_STENCIL_FORMAT);
    depthFormats->EnableWindow(m_pEnumeration->m_AppUsesDepthBuffer);
    // Without a depth buffer the list shows one disabled item whose data is D3DFMT_UNKNOWN, and
    // DepthStencilFormatChanged does not store it.
    if (m_pEnumeration->m_AppUsesDepthBuffer) {
        FillList<D3DFORMAT>(
            depthFormats, found->m_DepthStencilFormatList,
            [](D3DFORMAT format) { return GetFormatName(format, true); },
            mode.m_DepthStencilBufferFormat);
    } else {
        depthFormats->ResetContent();
        depthFormats->AddItem(kNotUsed, D3DFMT_UNKNOWN);
        depthFormats->SelectItem(0);
    }
    // Vertex processing types are ints, cast to item data the same way as the stored value so
    // SelectValue can match it.
    FillList<int>(GetComboBox(IDC_VERTEX_PROCESSING), found->m_VertexProcessingTypeList,
                  GetVertexProcessingName, static_cast<DWORD_PTR>(mode.m_VertexProcessingType));
    FillList<UINT>(GetComboBox(IDC_PRESENT_INTERVAL), found->m_PresentIntervalList,
                   GetPresentIntervalName, mode.m_PresentInterval);
}

void HGD3DSettingsDialog::DepthStencilFormatChanged() {
    const CComboBox* depthFormats = GetComboBox(IDC_DEPTH_STENCIL_FORMAT);
    HGD3DModeSettings& mode = Current();
    const HGDeviceCombo* combo = mode.m_pDeviceCombo;
    if (!depthFormats->HasSelection() || !combo)
        return;
    const D3DFORMAT depthFormat = Selected<D3DFORMAT>(depthFormats);
    // The record keeps its format when no depth buffer is used. The multisample list is still
    // rebuilt, checking conflicts against the selected item's format.
    if (m_pEnumeration->m_AppUsesDepthBuffer)
        mode.m_DepthStencilBufferFormat = depthFormat;
    CComboBox* types = GetComboBox(IDC_MULTISAMPLE_TYPE);
    types->ResetContent();
    // A type is left out when any conflict of the combo pairs it with the selected depth/stencil
    // format. A conflict between that format and four samples drops only the four-sample type.
    ForEach<D3DMULTISAMPLE_TYPE>(combo->m_MultiSampleTypeList, [&](D3DMULTISAMPLE_TYPE type) {
        bool conflicts = false;
        ForEach<HGDSMSConflict>(combo->m_DSMSConflictList, [&](const HGDSMSConflict& conflict) {
            conflicts =
                conflicts || (conflict.m_DSFormat == depthFormat && conflict.m_MSType == type);
        });
        if (!conflicts)
            types->AddItem(GetMultisampleName(type), type);
    });
    SelectValue(types, mode.m_MultisampleType);
}

void HGD3DSettingsDialog::MultisampleTypeChanged() {
    const CComboBox* types = GetComboBox(IDC_MULTISAMPLE_TYPE);
    HGD3DModeSettings& mode = Current();
    const HGDeviceCombo* combo = mode.m_pDeviceCombo;
    if (!types->HasSelection() || !combo)
        return;
    mode.m_MultisampleType = Selected<D3DMULTISAMPLE_TYPE>(types);
    DWORD qualities = 0;
    // The type and quality lists of a combo run in parallel: the quality count sits at the same
    // index as its type.
    for (uint32_t i = 0; i < combo->m_MultiSampleTypeList.Count(); ++i)
        if (*combo->m_MultiSampleTypeList.GetAs<D3DMULTISAMPLE_TYPE>(i) == mode.m_MultisampleType)
            qualities = *combo->m_MultiSampleQualityList.GetAs<DWORD>(i);
    CComboBox* list = GetComboBox(IDC_MULTISAMPLE_QUALITY);
    list->ResetContent();
    // Qualities run from 0 to the count minus 1, so a count of 3 lists 0, 1 and 2; a count of 0
    // leaves the list empty.
    for (DWORD quality = 0; quality < qualities; ++quality) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", quality);
        list->AddItem(text, quality);
    }
    // Keeps the stored quality while it is below the new count, else item 0.
    SelectValue(list, mode.m_MultisampleQuality);
}
