#include "d3dapp/BoundedCopy.h"
#include "d3dapp/D3DNames.h"
#include "d3dapp/FrameStatsText.h"
#include "d3dapp/HGArrayList.h"
#include "d3dapp/InitMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

TEST(BoundedCopyTest, NeverWritesPastTheCount) {
    const struct {
        const char* src;
        int count;
        HRESULT result;
        const char* copied;
    } cases[] = {
        {"abc", 8, S_OK, "abc"},
        {"abcdefgh", 8, S_OK, "abcdefg"},
        {"abcdefg", 8, S_OK, "abcdefg"},
        {"abc", 1, S_OK, ""},
        {"", 8, S_OK, ""},
        {"abc", 0, E_INVALIDARG, "#"},
        {"abc", -5, E_INVALIDARG, "#"},
        {nullptr, 8, E_INVALIDARG, "#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.src ? c.src : "(null)") << " " << c.count);
        char buffer[10];
        std::memset(buffer, '#', sizeof buffer);
        buffer[1] = '\0';
        EXPECT_EQ(BoundedCopy(buffer, c.src, c.count), c.result);
        EXPECT_STREQ(buffer, c.copied);
        for (size_t i = std::max(c.count, 2); i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << i;
    }
    EXPECT_EQ(BoundedCopy(nullptr, "abc", 4), E_INVALIDARG);

    // A source with no zero within reach is read only as far as the copy needs.
    const char unterminated[3] = {'x', 'y', 'z'};
    char small[3];
    EXPECT_EQ(BoundedCopy(small, unterminated, 3), S_OK);
    EXPECT_STREQ(small, "xy");
}

TEST(ArrayListTest, ValueEntriesAreCopiedAndGrowByDoubling) {
    HGArrayList list(HGArrayList::BY_VALUE, sizeof(int) * 2);
    EXPECT_EQ(list.Capacity(), 0u);
    for (int i = 0; i < 17; ++i) {
        int entry[2] = {i, -i};
        ASSERT_EQ(list.Add(entry), S_OK);
        EXPECT_EQ(list.Capacity(), i < 16 ? 16u : 32u);
    }
    EXPECT_EQ(list.Count(), 17u);
    for (int i = 0; i < 17; ++i) {
        const int* stored = static_cast<const int*>(list.Get(i));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored[0], i);
        EXPECT_EQ(stored[1], -i);
    }
    const int present[2] = {16, -16}, absent[2] = {16, 16};
    EXPECT_TRUE(list.Contains(present));
    EXPECT_FALSE(list.Contains(absent));
    EXPECT_EQ(list.Get(17), nullptr);
    EXPECT_EQ(list.Get(0xFFFFFFFF), nullptr);
    EXPECT_EQ(list.Add(nullptr), E_INVALIDARG);

    list.Free();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 0u);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_FALSE(list.Contains(present));
}

TEST(ArrayListTest, PointerEntriesCompareByIdentity) {
    HGArrayList list(HGArrayList::BY_POINTER, 4);
    int a = 1, b = 1;
    EXPECT_EQ(list.Add(&a), S_OK);
    EXPECT_EQ(list.Add(nullptr), S_OK);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_EQ(list.Get(1), nullptr);
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_FALSE(list.Contains(&b)); // equal contents, another object
    EXPECT_TRUE(list.Contains(nullptr));

    HGArrayList empty(HGArrayList::BY_VALUE, 0);
    EXPECT_EQ(empty.Add(&a), E_FAIL);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(InitMaterialTest, OnlyDiffuseAndAmbientAreSet) {
    D3DMATERIAL9 m;
    std::memset(&m, 0x7F, sizeof m);
    InitMaterial(m, 1.0f, 0.0f, 0.5f, 1.0f);
    const float expected[] = {1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static_assert(sizeof expected == sizeof m);
    const float* actual = reinterpret_cast<const float*>(&m);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
}

TEST(D3DNamesTest, EveryFormatHasItsConstantsName) {
    const std::pair<DWORD, const char*> formats[] = {
        {0, "UNKNOWN"},
        {20, "R8G8B8"},
        {21, "A8R8G8B8"},
        {22, "X8R8G8B8"},
        {23, "R5G6B5"},
        {24, "X1R5G5B5"},
        {25, "A1R5G5B5"},
        {26, "A4R4G4B4"},
        {27, "R3G3B2"},
        {28, "A8"},
        {29, "A8R3G3B2"},
        {30, "X4R4G4B4"},
        {31, "A2B10G10R10"},
        {32, "A8B8G8R8"},
        {33, "X8B8G8R8"},
        {34, "G16R16"},
        {35, "A2R10G10B10"},
        {36, "A16B16G16R16"},
        {40, "A8P8"},
        {41, "P8"},
        {50, "L8"},
        {51, "A8L8"},
        {52, "A4L4"},
        {60, "V8U8"},
        {61, "L6V5U5"},
        {62, "X8L8V8U8"},
        {63, "Q8W8V8U8"},
        {64, "V16U16"},
        {67, "A2W10V10U10"},
        {0x59565955, "UYVY"},
        {0x32595559, "YUY2"},
        {0x31545844, "DXT1"},
        {0x32545844, "DXT2"},
        {0x33545844, "DXT3"},
        {0x34545844, "DXT4"},
        {0x35545844, "DXT5"},
        {70, "D16_LOCKABLE"},
        {71, "D32"},
        {73, "D15S1"},
        {75, "D24S8"},
        {77, "D24X8"},
        {79, "D24X4S4"},
        {80, "D16"},
        {81, "L16"},
        {100, "VERTEXDATA"},
        {101, "INDEX16"},
        {102, "INDEX32"},
        {110, "Q16W16V16U16"},
        {0x3154454D, "MULTI2_ARGB8"},
        {111, "R16F"},
        {112, "G16R16F"},
        {113, "A16B16G16R16F"},
        {114, "R32F"},
        {115, "G32R32F"},
        {116, "A32B32G32R32F"},
    };
    static_assert(std::size(formats) == 55);
    for (const auto& [value, name] : formats) {
        SCOPED_TRACE(name);
        const auto format = static_cast<D3DFORMAT>(value);
        EXPECT_EQ(GetFormatName(format, true), std::string("D3DFMT_") + name);
        EXPECT_STREQ(GetFormatName(format, false), name);
    }
    for (DWORD unknown : {1u, 37u, 72u, 117u, 0x7FFFFFFFu}) {
        EXPECT_STREQ(GetFormatName(static_cast<D3DFORMAT>(unknown), true), "Unknown format");
        EXPECT_STREQ(GetFormatName(static_cast<D3DFORMAT>(unknown), false), "Unknown format");
    }
}

TEST(D3DNamesTest, DeviceSettingNames) {
    EXPECT_STREQ(GetDevTypeName(1), "D3DDEVTYPE_HAL");
    EXPECT_STREQ(GetDevTypeName(2), "D3DDEVTYPE_REF");
    EXPECT_STREQ(GetDevTypeName(3), "D3DDEVTYPE_SW");
    EXPECT_STREQ(GetDevTypeName(0), "Unknown devType");
    EXPECT_STREQ(GetDevTypeName(4), "Unknown devType");

    EXPECT_STREQ(GetMultisampleName(0), "D3DMULTISAMPLE_NONE");
    EXPECT_STREQ(GetMultisampleName(1), "D3DMULTISAMPLE_NONMASKABLE");
    for (UINT n = 2; n <= 16; ++n)
        EXPECT_EQ(GetMultisampleName(n), "D3DMULTISAMPLE_" + std::to_string(n) + "_SAMPLES");
    EXPECT_STREQ(GetMultisampleName(17), "Unknown Multisample Type");

    const char* vp[] = {"SOFTWARE_VP", "MIXED_VP", "HARDWARE_VP", "PURE_HARDWARE_VP"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(GetVertexProcessingName(i), vp[i]);
    EXPECT_STREQ(GetVertexProcessingName(4), "Unknown VertexProcessingType");
    EXPECT_STREQ(GetVertexProcessingName(-1), "Unknown VertexProcessingType");

    const std::pair<UINT, const char*> intervals[] = {
        {0x80000000u, "D3DPRESENT_INTERVAL_IMMEDIATE"},
        {0, "D3DPRESENT_INTERVAL_DEFAULT"},
        {1, "D3DPRESENT_INTERVAL_ONE"},
        {2, "D3DPRESENT_INTERVAL_TWO"},
        {4, "D3DPRESENT_INTERVAL_THREE"},
        {8, "D3DPRESENT_INTERVAL_FOUR"},
        {3, "Unknown PresentInterval"},
        {16, "Unknown PresentInterval"},
    };
    for (const auto& [value, name] : intervals)
        EXPECT_STREQ(GetPresentIntervalName(value), name);
}

TEST(FrameStatsTextTest, DescribesTheBackBuffer) {
    const struct {
        FrameStatsInfo info;
        const char* text;
    } cases[] = {
        {{59.8765f, 640, 480, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true, D3DFMT_D16, 0},
         "59.88 fps (640x480), X8R8G8B8 (D16)"},
        {{60.0f, 640, 480, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false, D3DFMT_D16, 1},
         "60.00 fps (640x480), X8R8G8B8 (Nonmaskable Multisample)"},
        {{1234.5f, 1920, 1080, D3DFMT_A2R10G10B10, D3DFMT_X8R8G8B8, true, D3DFMT_D24X4S4, 16},
         "1234.50 fps (1920x1080), backbuf A2R10G10B10, adapter X8R8G8B8 (D24X4S4) "
         "(16x Multisample)"},
        {{0.0f, 1, 1, static_cast<D3DFORMAT>(5), D3DFMT_R5G6B5, true, static_cast<D3DFORMAT>(9),
          17},
         "0.00 fps (1x1), backbuf Unknown format, adapter R5G6B5 (Unknown format)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameStatsText(c.info), c.text);
}

} // namespace
