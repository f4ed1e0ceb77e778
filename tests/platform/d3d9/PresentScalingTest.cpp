// The picture Present shows in a window larger or smaller than the back buffer, read back from
// the window.
#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/Letterbox.h"
#include "platform/d3d9/testing/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// One row of the window, left to right, as 0xAARRGGBB; row 0 is the window's top.
std::vector<uint32_t> ReadWindowRow(int width, int height, int row) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, height - 1 - row, width, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pixels.data());
    return pixels;
}

// Whatever the window showed before: white, for the bars to cover.
void PaintWindowWhite() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

// The back buffer holds black and white columns of one pixel each. Shown a whole number of
// times as large (or as it is), each column stays black or white, as wide as that number;
// at any other size the picture is filtered and greys appear. Bars beside the picture, wide
// or narrow, are black.
TEST(PresentScaling, WholeMultiplesShowSharpPixelsOtherSizesAreFiltered) {
    struct Case {
        UINT windowWidth, windowHeight;
        bool sharp;
    };
    const Case cases[] = {
        {640, 480, true},    // as it is
        {1280, 960, true},   // twice
        {1920, 1440, true},  // three times
        {1280, 1000, true},  // twice, with narrow bars above and below
        {1282, 960, true},   // twice, with bars one pixel wide
        {1500, 960, true},   // twice, with wide bars left and right
        {1024, 768, false},  // 1.6 times
        {1600, 1200, false}, // 2.5 times
        {960, 720, false},   // 1.5 times
        {1920, 1080, false}, // full screen on a wide display: 2.25 times, wide bars
        {320, 240, false},   // half: every pixel grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        OffscreenDeviceOptions options;
        options.windowWidth = c.windowWidth;
        options.windowHeight = c.windowHeight;
        OffscreenDevice device(options);
        ASSERT_EQ(device.CreateResult(), D3D_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
        std::vector<D3DRECT> whiteColumns;
        for (LONG x = 1; x < 640; x += 2)
            whiteColumns.push_back({x, 0, x + 1, 480});
        ASSERT_EQ(device->Clear(static_cast<DWORD>(whiteColumns.size()), whiteColumns.data(),
                                D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0),
                  D3D_OK);
        PaintWindowWhite();
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

        const int width = static_cast<int>(c.windowWidth),
                  height = static_cast<int>(c.windowHeight);
        const LetterboxRect shown = FitKeepingAspect(width, height, 640, 480);
        if (shown.y > 0) {
            const std::vector<uint32_t> top = ReadWindowRow(width, height, 0);
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(top[static_cast<size_t>(x)] & 0xFFFFFF, 0u) << "top bar at " << x;
        }
        const std::vector<uint32_t> row = ReadWindowRow(width, height, shown.y + shown.height / 2);
        for (int x = 0; x < shown.x; ++x)
            ASSERT_EQ(row[static_cast<size_t>(x)] & 0xFFFFFF, 0u) << "left bar at " << x;
        for (int x = shown.x + shown.width; x < width; ++x)
            ASSERT_EQ(row[static_cast<size_t>(x)] & 0xFFFFFF, 0u) << "right bar at " << x;
        std::set<uint32_t> colors;
        for (int x = shown.x; x < shown.x + shown.width; ++x)
            colors.insert(row[static_cast<size_t>(x)] & 0xFFFFFF);
        if (c.sharp) {
            EXPECT_EQ(colors, (std::set<uint32_t>{0x000000, 0xFFFFFF}));
            const int scale = shown.width / 640;
            for (int x = shown.x; x < shown.x + shown.width; ++x) {
                const bool white = ((x - shown.x) / scale) % 2 == 1;
                ASSERT_EQ(row[static_cast<size_t>(x)] & 0xFFFFFF, white ? 0xFFFFFFu : 0u)
                    << "at " << x;
            }
        } else {
            colors.erase(0x000000);
            colors.erase(0xFFFFFF);
            EXPECT_FALSE(colors.empty());
        }
    }
}
