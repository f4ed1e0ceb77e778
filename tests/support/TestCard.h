// A picture whose every edge shows on a screenshot: a 640 by 480 grey card with a marker of its
// own colour in each corner, so that a picture cut, moved, scaled wrongly or turned over is
// seen; and the check of a screenshot (XServer.h) against it.
#pragma once

#include "platform/d3d9/D3D9.h"
#include "tests/support/XServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace test_card {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kMarkerSize = 64;
constexpr D3DCOLOR kGrey = 0xFF808080;

struct Marker {
    int x, y;
    D3DCOLOR color;
};
constexpr Marker kMarkers[] = {
    {0, 0, 0xFFFF0000},
    {kWidth - kMarkerSize, 0, 0xFF00FF00},
    {0, kHeight - kMarkerSize, 0xFF0000FF},
    {kWidth - kMarkerSize, kHeight - kMarkerSize, 0xFFFFFF00},
};

inline bool Near(uint32_t shown, D3DCOLOR wanted) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((shown >> shift) & 0xFF) -
                     static_cast<int>((wanted >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

} // namespace test_card

// Draws the card into the device's render target (640 by 480).
inline void DrawTestCard(IDirect3DDevice9* device) {
    using namespace test_card;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kGrey, 1.0f, 0);
    for (const Marker& marker : kMarkers) {
        const D3DRECT rect{marker.x, marker.y, marker.x + kMarkerSize, marker.y + kMarkerSize};
        device->Clear(1, &rect, D3DCLEAR_TARGET, marker.color, 1.0f, 0);
    }
}

inline std::string Describe(const ScreenRect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d at (%d, %d)", rect.width, rect.height, rect.x, rect.y);
    return text;
}

// Where the whole card belongs on a screen of that size in full screen: as large as fits,
// keeping its aspect, in the middle.
inline ScreenRect Letterbox(int width, int height) {
    using namespace test_card;
    const int shownWidth = std::min(width, height * kWidth / kHeight);
    const int shownHeight = std::min(height, width * kHeight / kWidth);
    return {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

// What is wrong with the card as the screenshot shows it in `rect`, or "" when nothing: its
// middle and every corner are there, scaled into the rectangle; with `blackAround`, nothing
// else is on the screen.
inline std::string CheckTestCard(const Screenshot& shot, const ScreenRect& rect, bool blackAround) {
    using namespace test_card;
    const std::string where = "the picture " + Describe(rect);
    if (shot.pixels.empty())
        return "no screenshot";
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > shot.width || rect.y + rect.height > shot.height)
        return where + " does not lie on the screen";
    // A point of the card, as the screen shows it.
    const auto shown = [&](double x, double y) {
        return shot.At(rect.x + static_cast<int>(x * rect.width / kWidth),
                       rect.y + static_cast<int>(y * rect.height / kHeight));
    };
    if (!Near(shown(kWidth / 2, kHeight / 2), kGrey))
        return where + ": its middle is not shown";
    char text[96];
    for (const Marker& marker : kMarkers) {
        // The corner pixel and the marker's middle.
        const double cornerX = marker.x == 0 ? 0 : kWidth - 0.5;
        const double cornerY = marker.y == 0 ? 0 : kHeight - 0.5;
        const double middle = kMarkerSize / 2.0;
        if (!Near(shown(cornerX, cornerY), marker.color) ||
            !Near(shown(marker.x + middle, marker.y + middle), marker.color)) {
            std::snprintf(text, sizeof text, ": its corner at (%d, %d) is not shown", marker.x,
                          marker.y);
            return where + text;
        }
    }
    if (blackAround)
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                    y < rect.y + rect.height;
                if (!inside && shot.At(x, y) != 0) {
                    std::snprintf(text, sizeof text, ": (%d, %d) beside it is not black", x, y);
                    return where + text;
                }
            }
    return "";
}
