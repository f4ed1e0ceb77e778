#include "platform/d3d9/DeviceCursor.h"
#include "d3dapp/SetDeviceCursor.h"
#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD kClear = 0x00000000;
constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kWhite = 0xFFFFFFFF;

// A monochrome bitmap of rows given as bits, the leftmost pixel in the top bit of a 16-bit row.
HBITMAP Monochrome(int width, const std::vector<WORD>& rows) {
    std::vector<BYTE> bits;
    for (WORD row : rows) {
        bits.push_back(BYTE(row >> 8));
        bits.push_back(BYTE(row & 0xFF));
    }
    return CreateBitmap(width, int(rows.size()), 1, 1, bits.data());
}

HCURSOR MakeCursor(DWORD hotX, DWORD hotY, HBITMAP mask, HBITMAP color) {
    ICONINFO info{FALSE, hotX, hotY, mask, color};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(mask);
    if (color)
        DeleteObject(color);
    return cursor;
}

} // namespace

class DeviceCursorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_device.Device(), nullptr); }

    // The pixels the device took for its cursor.
    const std::vector<DWORD>& Taken() const { return CursorOf(m_device.Device()).Pixels(); }

    OffscreenDevice m_device;
};

// Where the AND mask is set the cursor is transparent; elsewhere it has the colour bitmap's
// colour (a monochrome cursor's XOR mask: black or white), opaque. The hot spot goes along.
TEST_F(DeviceCursorTest, MasksBecomeTransparencyAndColoursBecomeOpaque) {
    const DWORD colours[] = {0x00123456, 0x00ABCDEF, 0x00000000, 0x00FFFFFF};
    HCURSOR colour =
        MakeCursor(1, 0, Monochrome(2, {0x4000, 0x0000}), CreateBitmap(2, 2, 1, 32, colours));
    ASSERT_EQ(SetDeviceCursor(m_device.Device(), colour, false), D3D_OK);
    EXPECT_EQ(Taken(), (std::vector<DWORD>{0xFF123456, kClear, kBlack, kWhite}));
    EXPECT_EQ(CursorOf(m_device.Device()).HotX(), 1u);
    EXPECT_EQ(CursorOf(m_device.Device()).HotY(), 0u);
    DestroyCursor(colour);

    // AND rows, then XOR rows.
    HCURSOR mono = MakeCursor(0, 1, Monochrome(3, {0x2000, 0x8000, 0xA000, 0x6000}), nullptr);
    ASSERT_EQ(SetDeviceCursor(m_device.Device(), mono, false), D3D_OK);
    EXPECT_EQ(Taken(), (std::vector<DWORD>{kWhite, kBlack, kClear, kClear, kWhite, kWhite}));
    EXPECT_EQ(CursorOf(m_device.Device()).Width(), 3u);
    EXPECT_EQ(CursorOf(m_device.Device()).Height(), 2u);
    EXPECT_EQ(CursorOf(m_device.Device()).HotY(), 1u);
    DestroyCursor(mono);

    EXPECT_EQ(SetDeviceCursor(m_device.Device(), nullptr, false), E_FAIL);
}

// The watermark lightens the top left 12 by 5 pixels in its pattern and nothing else.
TEST_F(DeviceCursorTest, TheWatermarkMarksItsPatternOnly) {
    const WORD pattern[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};
    HCURSOR black = MakeCursor(0, 0, Monochrome(16, std::vector<WORD>(16, 0)), nullptr);
    ASSERT_EQ(SetDeviceCursor(m_device.Device(), black, true), D3D_OK);
    const std::vector<DWORD>& pixels = Taken();
    ASSERT_EQ(pixels.size(), 16u * 8u);
    for (DWORD y = 0; y < 8; ++y)
        for (DWORD x = 0; x < 16; ++x) {
            const bool marked = y < 5 && (pattern[y] & (0x8000 >> x));
            EXPECT_EQ(pixels[y * 16 + x], marked ? 0xFF808080 : kBlack) << x << ", " << y;
        }
    DestroyCursor(black);
}
