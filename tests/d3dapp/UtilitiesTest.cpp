/*
 * Table-driven tests of small helpers: BoundedCopy's truncation and refusals, HGArrayList's two
 * storage modes and its growth, InitMaterial, the Direct3D name functions and the frame-statistics
 * line. Each row runs under SCOPED_TRACE so that a failure names its input.
 */
#include "d3dapp/BoundedCopy.h"
#include "d3dapp/D3DNames.h"
#include "d3dapp/FrameStatsText.h"
#include "d3dapp/HGArrayList.h"
#include "d3dapp/InitMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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
    // A count of 8 holds at most 7 characters and the zero, so "abcdefgh" loses its h; a count of
    // 1 gives "". Zero or negative counts and a null source are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.src ? c.src : "(null)") << " " << c.count);
        char buffer[10];
        std::memset(buffer, '#', sizeof buffer);
        // The buffer is "#" followed by a zero and then more '#', so a refused call still reads
        // "#" and unwritten bytes stay visible.
        buffer[1] = '\0';
        EXPECT_EQ(BoundedCopy(buffer, c.src, c.count), c.result);
        EXPECT_STREQ(buffer, c.copied);
        // Checking starts at index 2 at least, since bytes 0 and 1 are the prefilled "#" and zero;
        // for count 8, bytes 8 and 9 must still be '#'.
        for (size_t i = std::max(c.count, 2); i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << i;
    }
    // A null destination is refused as well.
    EXPECT_EQ(BoundedCopy(nullptr, "abc", 4), E_INVALIDARG);

    // A source with no zero within reach is read only as far as the copy needs.
    const char unterminated[3] = {'x', 'y', 'z'};
    char small[3];
    EXPECT_EQ(BoundedCopy(small, unterminated, 3), S_OK);
    // Count 3 leaves room for only two characters before the zero.
    EXPECT_STREQ(small, "xy");
}

TEST(ArrayListTest, ValueEntriesAreCopiedAndGrowByDoubling) {
    // Entries of two ints, copied into the list's storage.
    HGArrayList list(HGArrayList::BY_VALUE, sizeof(int) * 2);
    EXPECT_EQ(list.Capacity(), 0u);
    for (int i = 0; i < 17; ++i) {
        int entry[2] = {i, -i};
        ASSERT_EQ(list.Add(entry), S_OK);
        // Capacity goes from 0 to 16 on the first add and doubles to 32 on the 17th.
        EXPECT_EQ(list.Capacity(), i < 16 ? 16u : 32u);
    }
    EXPECT_EQ(list.Count(), 17u);
    for (int i = 0; i < 17; ++i) {
        const int* stored = static_cast<const int*>(list.Get(i));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored[0], i);
        EXPECT_EQ(stored[1], -i);
    }
    // For value lists Contains compares contents: {16,-16} matches the last entry and {16,16}
    // matches none.
    const int present[2] = {16, -16}, absent[2] = {16, 16};
    EXPECT_TRUE(list.Contains(present));
    EXPECT_FALSE(list.Contains(absent));
    EXPECT_EQ(list.Get(17), nullptr);
    // An index far past the end returns null.
    EXPECT_EQ(list.Get(0xFFFFFFFF), nullptr);
    EXPECT_EQ(list.Add(nullptr), E_INVALIDARG);

    list.Free();
    // After Free, the count and capacity are back to zero and lookups find nothing.
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 0u);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_FALSE(list.Contains(present));
}

TEST(ArrayListTest, PointerEntriesCompareByIdentity) {
    // A by-pointer list stores the pointer itself, so null is a valid entry and Get returns the
    // stored pointer.
    HGArrayList list(HGArrayList::BY_POINTER, 4);
    int a = 1, b = 1;
    EXPECT_EQ(list.Add(&a), S_OK);
    EXPECT_EQ(list.Add(nullptr), S_OK);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_EQ(list.Get(1), nullptr);
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_FALSE(list.Contains(&b)); // equal contents, another object
    EXPECT_TRUE(list.Contains(nullptr));

    // A by-value list with an entry size of zero refuses every add with E_FAIL.
    HGArrayList empty(HGArrayList::BY_VALUE, 0);
    EXPECT_EQ(empty.Add(&a), E_FAIL);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(InitMaterialTest, OnlyDiffuseAndAmbientAreSet) {
    D3DMATERIAL9 m;
    // Every byte is set first so that untouched fields show; 0x7F bytes do not form 0.0f.
    std::memset(&m, 0x7F, sizeof m);
    InitMaterial(m, 1.0f, 0.0f, 0.5f, 1.0f);
    // D3DMATERIAL9 read as 17 floats: diffuse RGBA, ambient RGBA, then specular, emissive and
    // power, all of which must be zero.
    const float expected[] = {1, 0, 0.5f, 1, 1, 0, 0.5f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static_assert(sizeof expected == sizeof m);
    const float* actual = reinterpret_cast<const float*>(&m);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
}

TEST(D3DNamesTest, EachFormatIsNamedAfterItsConstant) {
    // A format of each family.
    const std::pair<D3DFORMAT, const char*> samples[] = {
        {D3DFMT_UNKNOWN, "UNKNOWN"},
        {D3DFMT_X8R8G8B8, "X8R8G8B8"},
        {D3DFMT_R5G6B5, "R5G6B5"},
        {D3DFMT_P8, "P8"},
        {D3DFMT_L8, "L8"},
        {D3DFMT_V8U8, "V8U8"},
        {D3DFMT_DXT1, "DXT1"},
        {D3DFMT_YUY2, "YUY2"},
        {D3DFMT_D24S8, "D24S8"},
        {D3DFMT_INDEX16, "INDEX16"},
        {D3DFMT_MULTI2_ARGB8, "MULTI2_ARGB8"},
        {D3DFMT_A32B32G32R32F, "A32B32G32R32F"},
    };
    for (const auto& [format, name] : samples) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetFormatName(format, true), std::string("D3DFMT_") + name);
        EXPECT_STREQ(GetFormatName(format, false), name);
    }
    // Every named format, the plain values and the four-character codes alike: the prefixed
    // name is "D3DFMT_" and the plain one, and no two formats share a name.
    std::vector<DWORD> values;
    // All values below 256 plus the four-character-code formats, built low byte first from their
    // letters.
    for (DWORD value = 0; value < 256; ++value)
        values.push_back(value);
    for (const char* code : {"UYVY", "YUY2", "DXT1", "DXT2", "DXT3", "DXT4", "DXT5", "MET1"})
        values.push_back(DWORD(uint8_t(code[0])) | DWORD(uint8_t(code[1])) << 8 |
                         DWORD(uint8_t(code[2])) << 16 | DWORD(uint8_t(code[3])) << 24);
    std::set<std::string> names;
    for (DWORD value : values) {
        const auto format = static_cast<D3DFORMAT>(value);
        const std::string plain = GetFormatName(format, false);
        // A value with no name must say so in both spellings and is left out of the uniqueness
        // check.
        if (plain == "Unknown format") {
            EXPECT_STREQ(GetFormatName(format, true), "Unknown format") << value;
            continue;
        }
        EXPECT_EQ(GetFormatName(format, true), "D3DFMT_" + plain) << value;
        // insert returns false for a name already present, so two values sharing a name fail.
        EXPECT_TRUE(names.insert(plain).second) << plain << " twice";
    }
    for (DWORD unknown : {1u, 37u, 72u, 117u, 0x7FFFFFFFu})
        EXPECT_STREQ(GetFormatName(static_cast<D3DFORMAT>(unknown), true), "Unknown format");
}

TEST(D3DNamesTest, DeviceSettingNames) {
    EXPECT_STREQ(GetDevTypeName(1), "D3DDEVTYPE_HAL");
    EXPECT_STREQ(GetDevTypeName(2), "D3DDEVTYPE_REF");
    EXPECT_STREQ(GetDevTypeName(3), "D3DDEVTYPE_SW");
    EXPECT_STREQ(GetDevTypeName(0), "Unknown devType");
    EXPECT_STREQ(GetDevTypeName(4), "Unknown devType");

    EXPECT_STREQ(GetMultisampleName(0), "D3DMULTISAMPLE_NONE");
    EXPECT_STREQ(GetMultisampleName(1), "D3DMULTISAMPLE_NONMASKABLE");
    // Counts 2 to 16 are named by their number.
    for (UINT n = 2; n <= 16; ++n)
        EXPECT_EQ(GetMultisampleName(n), "D3DMULTISAMPLE_" + std::to_string(n) + "_SAMPLES");
    EXPECT_STREQ(GetMultisampleName(17), "Unknown Multisample Type");

    const char* vp[] = {"SOFTWARE_VP", "MIXED_VP", "HARDWARE_VP", "PURE_HARDWARE_VP"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(GetVertexProcessingName(i), vp[i]);
    // Out of range on both sides of 0 to 3.
    EXPECT_STREQ(GetVertexProcessingName(4), "Unknown VertexProcessingType");
    EXPECT_STREQ(GetVertexProcessingName(-1), "Unknown VertexProcessingType");

    // Present intervals are flags: IMMEDIATE is the top bit, DEFAULT is zero, and TWO to FOUR are
    // 2, 4 and 8, so a mix such as 3 or a higher bit such as 16 has no name.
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
    // Rows cover these rules. Frames per second is shown with two decimals. A single format is
    // shown when the back buffer and adapter match, otherwise both are shown. The depth format
    // appears only when its flag is set. Multisample 1 reads Nonmaskable and 16 reads 16x, while 0
    // and the unknown 17 add nothing.
    for (const auto& c : cases)
        EXPECT_EQ(FrameStatsText(c.info), c.text);
}

} // namespace
