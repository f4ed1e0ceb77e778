// A camera on the device's back buffer ("SYSTEM"), with the surfaces the test obtains, and the
// box of the pixels a drawing lit.
#pragma once

#include "tests/engine/render/BackBufferCamera.h"
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

// Inclusive pixel bounds; empty when nothing matched.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;

    bool Empty() const { return right < left; }
    bool operator==(const PixelBox&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
        return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom
                   << ")";
    }
};

inline constexpr PixelBox kWholeScreen{0, 0, 639, 479};

// The box of every pixel of a 640x480 picture that is not black (or, given a colour, of that
// colour), within the area.
inline PixelBox LitBox(const std::vector<uint32_t>& pixels, uint32_t rgb = 0,
                       const PixelBox& area = kWholeScreen) {
    PixelBox box{640, 480, -1, -1};
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const uint32_t pixel = pixels.at(static_cast<size_t>(y) * 640 + x) & 0xFFFFFF;
            if (rgb ? pixel == rgb : pixel != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box.Empty() ? PixelBox{} : box;
}

class BackBufferCameraTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(m_camera.Attach(Device()));
    }

    // Submits the drawables to the camera, which draws them (clearing to black first), and
    // reads the picture back.
    void Render(std::initializer_list<HGDrawable*> drawables) {
        g_pCurrentCamera = &m_camera;
        for (HGDrawable* drawable : drawables)
            drawable->Submit();
        m_camera.Render();
        g_pCurrentCamera = nullptr;
        ReadBack();
    }

    PixelBox Lit(uint32_t rgb = 0, const PixelBox& area = kWholeScreen) const {
        return LitBox(m_pixels, rgb, area);
    }

    BackBufferCamera m_camera;
};
