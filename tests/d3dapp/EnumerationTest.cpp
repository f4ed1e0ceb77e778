/*
 * Checks HGD3DEnumeration against FakeDirect3D9 adapters, and once against the real runtime. The
 * tests cover which display modes it keeps and their order, and which device combos it builds
 * under each adapter and device. They check each combo's vertex processing types, present
 * intervals, depth formats, multisample types and conflicts, and which adapters and devices it
 * leaves out. Enumerated creates the fake, lets a test set the enumeration's limits, then runs
 * Enumerate and keeps its result. Values and Pointers copy an HGArrayList into a vector so whole
 * lists can be compared in one expectation.
 */
#include "FakeDirect3D9.h"
#include "d3dapp/HGD3DEnumeration.h"
#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "DisplayModeCompare.h"

namespace {

using Modes = std::vector<D3DDISPLAYMODE>;

// Copies each element, read through GetAs<T>, in list order.
template <class T>
std::vector<T> Values(const HGArrayList& list) {
    std::vector<T> values;
    for (uint32_t i = 0; i < list.Count(); ++i)
        values.push_back(*list.GetAs<T>(i));
    return values;
}

// Collects element pointers in list order, for walking nested lists such as devices and their
// combos without copying them.
template <class T>
std::vector<T*> Pointers(const HGArrayList& list) {
    std::vector<T*> pointers;
    for (uint32_t i = 0; i < list.Count(); ++i)
        pointers.push_back(list.GetAs<T>(i));
    return pointers;
}

// An enumeration of a fake Direct3D object, after `configure` has set its options.
struct Enumerated {
    // The order matters: the fake is attached as m_pD3D, then `configure` sets limits, then
    // Enumerate runs, because the limits must be in place before the enumeration reads them.
    Enumerated(std::vector<FakeAdapter> adapters,
               const std::function<void(HGD3DEnumeration&)>& configure = {}) {
        d3d = new FakeDirect3D9(std::move(adapters));
        enumeration.m_pD3D = d3d;
        if (configure)
            configure(enumeration);
        result = enumeration.Enumerate();
    }
    // Releases the fake created in the constructor.
    ~Enumerated() { d3d->Release(); }

    // `adapter` and `device` index the enumeration's kept lists, not adapter ordinals, because
    // left-out adapters shift later ones down.
    std::vector<HGDeviceCombo*> Combos(uint32_t adapter = 0, uint32_t device = 0) const {
        return Pointers<HGDeviceCombo>(enumeration.GetAdapterInfo(adapter)
                                           ->m_DeviceInfoList.GetAs<HGDeviceInfo>(device)
                                           ->m_DeviceComboList);
    }

    FakeDirect3D9* d3d;
    HGD3DEnumeration enumeration;
    // The HRESULT of the constructor's Enumerate call.
    HRESULT result;
};

} // namespace

// Modes below the minimum width or height, or below the minimum bits per colour channel, are
// dropped. A8R8G8B8 never appears because it is not among the adapter formats. The rest are sorted
// by width, then height, then format and rate as the expected lists show. With 6 bits, R5G6B5 and
// X1R5G5B5 go; a minimum height of 384 lets 640x400 and 512x384 in; a minimum width of 801 leaves
// only 1024x768.
TEST(EnumerationTest, DisplayModesAreFilteredByTheLimitsAndSorted) {
    FakeAdapter adapter;
    adapter.adapterFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
    adapter.modes = {{800, 600, 60, D3DFMT_X8R8G8B8},  {640, 400, 60, D3DFMT_X8R8G8B8},
                     {512, 384, 60, D3DFMT_X8R8G8B8},  {640, 480, 75, D3DFMT_X8R8G8B8},
                     {1024, 768, 60, D3DFMT_X1R5G5B5}, {640, 480, 60, D3DFMT_R5G6B5},
                     {640, 480, 60, D3DFMT_X8R8G8B8},  {640, 480, 60, D3DFMT_A8R8G8B8}};
    const struct {
        UINT minWidth, minHeight, minColorBits;
        Modes expected;
    } cases[] = {
        {640,
         480,
         5,
         {{640, 480, 60, D3DFMT_X8R8G8B8},
          {640, 480, 75, D3DFMT_X8R8G8B8},
          {640, 480, 60, D3DFMT_R5G6B5},
          {800, 600, 60, D3DFMT_X8R8G8B8},
          {1024, 768, 60, D3DFMT_X1R5G5B5}}},
        {640,
         480,
         6,
         {{640, 480, 60, D3DFMT_X8R8G8B8},
          {640, 480, 75, D3DFMT_X8R8G8B8},
          {800, 600, 60, D3DFMT_X8R8G8B8}}},
        {512,
         384,
         8,
         {{512, 384, 60, D3DFMT_X8R8G8B8},
          {640, 400, 60, D3DFMT_X8R8G8B8},
          {640, 480, 60, D3DFMT_X8R8G8B8},
          {640, 480, 75, D3DFMT_X8R8G8B8},
          {800, 600, 60, D3DFMT_X8R8G8B8}}},
        {801, 480, 5, {{1024, 768, 60, D3DFMT_X1R5G5B5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minWidth << "x" << c.minHeight << ", "
                                        << c.minColorBits << " colour bits");
        // Runs before Enumerate, so each case's limits apply to its own enumeration.
        Enumerated e({adapter}, [&](HGD3DEnumeration& en) {
            en.m_AppMinFullscreenWidth = c.minWidth;
            en.m_AppMinFullscreenHeight = c.minHeight;
            en.m_AppMinColorChannelBits = c.minColorBits;
        });
        ASSERT_EQ(e.result, S_OK);
        ASSERT_EQ(e.enumeration.GetAdapterCount(), 1u);
        EXPECT_EQ(Values<D3DDISPLAYMODE>(e.enumeration.GetAdapterInfo(0)->m_DisplayModeList),
                  c.expected);
    }
}

// Combos come out ordered A8R8G8B8, X8R8G8B8, R5G6B5 whatever order the adapter lists back buffers
// in, with the full-screen combo before the windowed one for each format. Asking for alpha leaves
// only the format with alpha bits. The window and full-screen requirements each drop the other
// kind of combo.
TEST(EnumerationTest, CombosFollowTheFormatOrderAndTheWindowRequirements) {
    FakeAdapter adapter;
    adapter.backBufferFormats = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
    using Combo = std::tuple<D3DFORMAT, bool>; // back-buffer format, windowed
    const struct {
        const char* what;
        std::function<void(HGD3DEnumeration&)> configure;
        std::vector<Combo> expected;
    } cases[] = {
        {"everything",
         {},
         {{D3DFMT_A8R8G8B8, false},
          {D3DFMT_A8R8G8B8, true},
          {D3DFMT_X8R8G8B8, false},
          {D3DFMT_X8R8G8B8, true},
          {D3DFMT_R5G6B5, false},
          {D3DFMT_R5G6B5, true}}},
        {"alpha wanted",
         [](HGD3DEnumeration& e) { e.m_AppMinAlphaChannelBits = 1; },
         {{D3DFMT_A8R8G8B8, false}, {D3DFMT_A8R8G8B8, true}}},
        {"window required",
         [](HGD3DEnumeration& e) { e.m_AppRequiresWindowed = true; },
         {{D3DFMT_A8R8G8B8, true}, {D3DFMT_X8R8G8B8, true}, {D3DFMT_R5G6B5, true}}},
        {"full screen required",
         [](HGD3DEnumeration& e) { e.m_AppRequiresFullscreen = true; },
         {{D3DFMT_A8R8G8B8, false}, {D3DFMT_X8R8G8B8, false}, {D3DFMT_R5G6B5, false}}},
        {"the game's rule: X8R8G8B8 with software processing",
         [](HGD3DEnumeration& e) {
             // The adapter format is X8R8G8B8 for every combo here, so keeping only X8R8G8B8
             // combos shows that `format` is the back-buffer format. A combo whose types the
             // callback all rejects is left out.
             e.m_ConfirmDeviceCallback = [](const D3DCAPS9&, int vp, D3DFORMAT format) {
                 return vp == SOFTWARE_VP && format == D3DFMT_X8R8G8B8;
             };
         },
         {{D3DFMT_X8R8G8B8, false}, {D3DFMT_X8R8G8B8, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Enumerated e({adapter}, c.configure);
        ASSERT_EQ(e.result, S_OK);
        std::vector<Combo> combos;
        for (const HGDeviceCombo* combo : e.Combos()) {
            combos.emplace_back(combo->m_BackBufferFormat, combo->m_IsWindowed);
            // The default adapter shows a single adapter format and a hardware device.
            EXPECT_EQ(combo->m_AdapterFormat, D3DFMT_X8R8G8B8);
            EXPECT_EQ(combo->m_DevType, D3DDEVTYPE_HAL);
        }
        EXPECT_EQ(combos, c.expected);
    }
}

// Without hardware transform and lighting only software processing is offered, and the pure-device
// cap alone adds nothing. Hardware T&L adds hardware processing. Mixed processing appears only
// when the app uses it, and pure hardware processing needs both caps. The order is pure, hardware,
// mixed, software, and a callback drops just the types it rejects.
TEST(EnumerationTest, VertexProcessingFollowsTheCapsAndTheCallback) {
    using Types = std::vector<int>;
    const struct {
        DWORD devCaps;
        bool mixed;
        HGConfirmDeviceCallback callback;
        Types expected;
    } cases[] = {
        {0, false, nullptr, {SOFTWARE_VP}},
        {0, true, nullptr, {SOFTWARE_VP}},
        {D3DDEVCAPS_PUREDEVICE, false, nullptr, {SOFTWARE_VP}},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, false, nullptr, {HARDWARE_VP, SOFTWARE_VP}},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, true, nullptr, {HARDWARE_VP, MIXED_VP, SOFTWARE_VP}},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
         false,
         nullptr,
         {PURE_HARDWARE_VP, HARDWARE_VP, SOFTWARE_VP}},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
         true,
         [](const D3DCAPS9&, int vp, D3DFORMAT) { return vp != HARDWARE_VP; },
         {PURE_HARDWARE_VP, MIXED_VP, SOFTWARE_VP}},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
         true,
         [](const D3DCAPS9& caps, int vp, D3DFORMAT) {
             // Accepts only software processing, and only when the caps it is given carry the
             // pure-device bit. This shows the callback receives the device's own caps.
             return vp == SOFTWARE_VP && (caps.DevCaps & D3DDEVCAPS_PUREDEVICE);
         },
         {SOFTWARE_VP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.devCaps << " mixed " << c.mixed);
        FakeAdapter adapter;
        // Changes only the first device of the default adapter, the device whose combos Combos()
        // returns.
        adapter.devices[0].devCaps = c.devCaps;
        Enumerated e({adapter}, [&](HGD3DEnumeration& en) {
            en.m_AppUsesMixedVP = c.mixed;
            en.m_ConfirmDeviceCallback = c.callback;
        });
        ASSERT_EQ(e.result, S_OK);
        for (const HGDeviceCombo* combo : e.Combos())
            EXPECT_EQ(Values<int>(combo->m_VertexProcessingTypeList), c.expected);
    }

    // A callback that accepts nothing leaves no combo, no device and no adapter.
    Enumerated none({FakeAdapter{}}, [](HGD3DEnumeration& en) {
        // Rejecting every combo is not an error: Enumerate still returns S_OK, with no adapters
        // kept.
        en.m_ConfirmDeviceCallback = [](const D3DCAPS9&, int, D3DFORMAT) { return false; };
    });
    EXPECT_EQ(none.result, S_OK);
    EXPECT_EQ(none.enumeration.GetAdapterCount(), 0u);
}

// Full-screen combos list every interval the caps offer. Windowed combos keep only immediate,
// default and one. Default is always present, after immediate when immediate is offered. With caps
// TWO|FOUR, full screen gets {DEFAULT, TWO, FOUR} and windowed gets only {DEFAULT}. With no caps,
// both get {DEFAULT}.
TEST(EnumerationTest, WindowedCombosNeverWaitForSeveralRefreshes) {
    using Intervals = std::vector<UINT>;
    // Every interval from immediate to four.
    const UINT every = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE |
                       D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_THREE |
                       D3DPRESENT_INTERVAL_FOUR;
    const struct {
        DWORD caps;
        Intervals fullscreen, windowed;
    } cases[] = {
        {every,
         {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE,
          D3DPRESENT_INTERVAL_TWO, D3DPRESENT_INTERVAL_THREE, D3DPRESENT_INTERVAL_FOUR},
         {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE}},
        {D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_FOUR,
         {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_TWO, D3DPRESENT_INTERVAL_FOUR},
         {D3DPRESENT_INTERVAL_DEFAULT}},
        {0, {D3DPRESENT_INTERVAL_DEFAULT}, {D3DPRESENT_INTERVAL_DEFAULT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.caps);
        FakeAdapter adapter;
        adapter.devices[0].presentationIntervals = c.caps;
        Enumerated e({adapter});
        ASSERT_EQ(e.result, S_OK);
        for (const HGDeviceCombo* combo : e.Combos())
            EXPECT_EQ(Values<UINT>(combo->m_PresentIntervalList),
                      combo->m_IsWindowed ? c.windowed : c.fullscreen);
    }
}

// Depth formats are filtered by the minimum depth and stencil bits and ordered D16, D15S1, D24X8,
// D24S8, D32 whatever order the adapter lists them in. Needing 16 bits drops D15S1; needing a
// stencil bit leaves D15S1 and D24S8; 24 depth and 4 stencil bits leave D24S8. Conflicts list only
// the kept depth formats the adapter rejects with a sample type. With depth off there are no
// formats and no conflicts.
TEST(EnumerationTest, DepthFormatsMultisamplingAndTheirConflicts) {
    FakeAdapter adapter;
    adapter.backBufferFormats = {D3DFMT_X8R8G8B8};
    adapter.depthFormats = {D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D15S1, D3DFMT_D16};
    adapter.multisampleTypes = {
        {D3DMULTISAMPLE_NONE, 1}, {D3DMULTISAMPLE_2_SAMPLES, 3}, {D3DMULTISAMPLE_4_SAMPLES, 1}};
    adapter.conflicts = {{D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES},
                         {D3DFMT_D16, D3DMULTISAMPLE_2_SAMPLES}};
    using Formats = std::vector<D3DFORMAT>;
    using Conflicts = std::vector<std::pair<D3DFORMAT, D3DMULTISAMPLE_TYPE>>;
    const struct {
        bool usesDepth;
        UINT minDepth, minStencil;
        Formats depth;
        Conflicts conflicts;
    } cases[] = {
        {true,
         15,
         0,
         {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32},
         {{D3DFMT_D16, D3DMULTISAMPLE_2_SAMPLES}, {D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}}},
        {true,
         16,
         0,
         {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32},
         {{D3DFMT_D16, D3DMULTISAMPLE_2_SAMPLES}, {D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}}},
        {true, 15, 1, {D3DFMT_D15S1, D3DFMT_D24S8}, {{D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}}},
        {true, 24, 4, {D3DFMT_D24S8}, {{D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}}},
        {false, 15, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.usesDepth << ", " << c.minDepth << "/"
                                        << c.minStencil << " bits");
        Enumerated e({adapter}, [&](HGD3DEnumeration& en) {
            en.m_AppUsesDepthBuffer = c.usesDepth;
            en.m_AppMinDepthBits = c.minDepth;
            en.m_AppMinStencilBits = c.minStencil;
        });
        ASSERT_EQ(e.result, S_OK);
        const auto combos = e.Combos();
        // One back-buffer format gives one full-screen and one windowed combo.
        ASSERT_EQ(combos.size(), 2u);
        for (const HGDeviceCombo* combo : combos) {
            EXPECT_EQ(Values<D3DFORMAT>(combo->m_DepthStencilFormatList), c.depth);
            EXPECT_EQ(
                Values<D3DMULTISAMPLE_TYPE>(combo->m_MultiSampleTypeList),
                (std::vector<D3DMULTISAMPLE_TYPE>{D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_2_SAMPLES,
                                                  D3DMULTISAMPLE_4_SAMPLES}));
            // Qualities run in step with the sample types: 1 for none, 3 for 2 samples, 1 for 4
            // samples.
            EXPECT_EQ(Values<DWORD>(combo->m_MultiSampleQualityList),
                      (std::vector<DWORD>{1, 3, 1}));
            Conflicts conflicts;
            for (const HGDSMSConflict& conflict : Values<HGDSMSConflict>(combo->m_DSMSConflictList))
                conflicts.emplace_back(conflict.m_DSFormat, conflict.m_MSType);
            EXPECT_EQ(conflicts, c.conflicts);
        }
    }
}

// Adapters with no usable combo are left out, and the kept ones keep their original ordinals, 1
// and 5. Devices are listed HAL, SW, REF although the adapter offers REF, SW, HAL. The adapters
// without devices, depth formats or multisample types are left out, and so is the adapter whose
// only mode is 640x400.
TEST(EnumerationTest, AdaptersAndDevicesWithoutUsableCombosAreLeftOut) {
    FakeAdapter allTypes;
    allTypes.devices = {{D3DDEVTYPE_REF}, {D3DDEVTYPE_SW}, {D3DDEVTYPE_HAL}};
    FakeAdapter noDevice;
    noDevice.devices.clear();
    FakeAdapter noDepth;
    noDepth.depthFormats.clear();
    FakeAdapter noMultisampling;
    noMultisampling.multisampleTypes.clear();
    FakeAdapter noModes;
    noModes.modes = {{640, 400, 60, D3DFMT_X8R8G8B8}};

    Enumerated e({noDevice, allTypes, noDepth, noMultisampling, noModes, FakeAdapter{}},
                 [](HGD3DEnumeration& en) { en.m_AppUsesDepthBuffer = true; });
    ASSERT_EQ(e.result, S_OK);
    ASSERT_EQ(e.enumeration.GetAdapterCount(), 2u);
    const HGAdapterInfo* first = e.enumeration.GetAdapterInfo(0);
    EXPECT_EQ(first->m_AdapterOrdinal, 1u);
    // The identifier is kept from the adapter with ordinal 1.
    EXPECT_STREQ(first->m_AdapterIdentifier.Description, "Fake adapter 1");
    std::vector<D3DDEVTYPE> types;
    for (const HGDeviceInfo* device : Pointers<HGDeviceInfo>(first->m_DeviceInfoList)) {
        types.push_back(device->m_DevType);
        // The caps stored with each device report that device's own type.
        EXPECT_EQ(device->m_Caps.DeviceType, device->m_DevType);
        for (const HGDeviceCombo* combo : Pointers<HGDeviceCombo>(device->m_DeviceComboList))
            EXPECT_EQ(combo->m_DevType, device->m_DevType);
    }
    EXPECT_EQ(types, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF}));
    EXPECT_EQ(e.enumeration.GetAdapterInfo(1)->m_AdapterOrdinal, 5u);

    // Enumerating again starts from an empty list.
    EXPECT_EQ(e.enumeration.Enumerate(), S_OK);
    // Still two, not four, so the second Enumerate rebuilt the lists instead of appending to them.
    EXPECT_EQ(e.enumeration.GetAdapterCount(), 2u);

    // With no m_pD3D set, Enumerate fails with E_FAIL.
    HGD3DEnumeration withoutDirect3D;
    EXPECT_EQ(withoutDirect3D.Enumerate(), E_FAIL);
}

// Both adapters offer both display formats, but each one's combos use only the format its modes
// show: X8R8G8B8 on the first, R5G6B5 on the second. Two back-buffer formats, each full screen and
// windowed, give 4 combos.
TEST(EnumerationTest, EachAdapterCombinesOnlyTheFormatsItShows) {
    FakeAdapter truecolor;
    truecolor.adapterFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    truecolor.backBufferFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    FakeAdapter highcolor = truecolor;
    highcolor.modes = {{800, 600, 60, D3DFMT_R5G6B5}};
    Enumerated e({truecolor, highcolor});
    ASSERT_EQ(e.result, S_OK);
    ASSERT_EQ(e.enumeration.GetAdapterCount(), 2u);
    const D3DFORMAT shown[] = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    for (uint32_t a = 0; a < 2; ++a) {
        SCOPED_TRACE(a);
        const auto combos = e.Combos(a);
        EXPECT_EQ(combos.size(), 4u);
        for (const HGDeviceCombo* combo : combos)
            EXPECT_EQ(combo->m_AdapterFormat, shown[a]);
    }
}

// Runs against the real runtime once KeepVideoRunning succeeds. It expects 640x480 in X8R8G8B8 at
// the desktop's rate, sorted modes, and an X8R8G8B8 back buffer both windowed and full screen.
// Each combo should have at least one depth format, no multisampling, software vertex processing
// only, and the default interval.
TEST(EnumerationTest, TheRuntimeOffersAWindowedAndAFullScreen640x480Device) {
    ASSERT_TRUE(KeepVideoRunning());
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    {
        HGD3DEnumeration enumeration;
        enumeration.m_pD3D = d3d;
        enumeration.m_AppUsesDepthBuffer = true;
        ASSERT_EQ(enumeration.Enumerate(), S_OK);
        ASSERT_GE(enumeration.GetAdapterCount(), 1u);
        const HGAdapterInfo* adapter = enumeration.GetAdapterInfo(0);
        const Modes modes = Values<D3DDISPLAYMODE>(adapter->m_DisplayModeList);
        // Built with the desktop's refresh rate, the rate FindBestFullscreenMode prefers for
        // 640x480.
        const D3DDISPLAYMODE wanted{640, 480, desktop.RefreshRate, D3DFMT_X8R8G8B8};
        EXPECT_NE(std::find(modes.begin(), modes.end(), wanted), modes.end());
        // The same sort key as the fake-adapter test: width, height, format, then refresh rate.
        EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
            return std::tie(a.Width, a.Height, a.Format, a.RefreshRate) <
                   std::tie(b.Width, b.Height, b.Format, b.RefreshRate);
        }));

        ASSERT_EQ(adapter->m_DeviceInfoList.Count(), 1u); // only the hardware device exists
        const HGDeviceInfo* device = adapter->m_DeviceInfoList.GetAs<HGDeviceInfo>(0);
        EXPECT_EQ(device->m_DevType, D3DDEVTYPE_HAL);
        bool windowed = false, fullscreen = false;
        for (const HGDeviceCombo* combo : Pointers<HGDeviceCombo>(device->m_DeviceComboList)) {
            SCOPED_TRACE(testing::Message()
                         << combo->m_BackBufferFormat << " windowed " << combo->m_IsWindowed);
            EXPECT_EQ(combo->m_AdapterFormat, D3DFMT_X8R8G8B8);
            if (combo->m_BackBufferFormat == D3DFMT_X8R8G8B8)
                (combo->m_IsWindowed ? windowed : fullscreen) = true;
            EXPECT_GE(combo->m_DepthStencilFormatList.Count(), 1u);
            EXPECT_EQ(Values<D3DMULTISAMPLE_TYPE>(combo->m_MultiSampleTypeList),
                      std::vector<D3DMULTISAMPLE_TYPE>{D3DMULTISAMPLE_NONE});
            EXPECT_EQ(Values<int>(combo->m_VertexProcessingTypeList),
                      std::vector<int>{SOFTWARE_VP});
            const auto intervals = Values<UINT>(combo->m_PresentIntervalList);
            EXPECT_NE(std::find(intervals.begin(), intervals.end(), D3DPRESENT_INTERVAL_DEFAULT),
                      intervals.end());
        }
        EXPECT_TRUE(windowed);
        EXPECT_TRUE(fullscreen);
    }
    // The enumeration was destroyed when its block ended, so a count of 0 shows it kept no
    // reference of its own on d3d.
    EXPECT_EQ(d3d->Release(), 0u);
}
