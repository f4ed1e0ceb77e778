/*
 * Checks that ReadRenderTarget returns the 640x480 target row by row from the top, as AARRGGBB
 * words. It does so by clearing the whole target blue, then a 3x2 rectangle at the top-left
 * corner.
 */
#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

TEST(ClearAndReadBack, RowZeroIsTheTopAndWordsAreAARRGGBB) {
    OffscreenDevice device;
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
    // Right and bottom are exclusive, so only x 0 to 2 of rows 0 and 1 change; pixels[3] and row 2
    // stay blue.
    const D3DRECT topLeft{0, 0, 3, 2};
    ASSERT_EQ(device->Clear(1, &topLeft, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    const auto pixels = ReadRenderTarget(device.Device());
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(pixels[0], 0xFF102030u);
    EXPECT_EQ(pixels[2], 0xFF102030u);
    EXPECT_EQ(pixels[3], 0xFF0000FFu);
    EXPECT_EQ(pixels[640 + 2], 0xFF102030u);
    EXPECT_EQ(pixels[2 * 640], 0xFF0000FFu);
    EXPECT_EQ(pixels.back(), 0xFF0000FFu);
}
